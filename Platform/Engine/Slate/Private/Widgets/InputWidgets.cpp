// Copyright ZEV. All Rights Reserved.

#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
bool IsActivationKey(const FKeyEvent& InKeyEvent)
{
	// Enter and space activate buttons and combo buttons, while check boxes react to space only.
	return InKeyEvent.GetKey() == EKeys::Enter || InKeyEvent.GetKey() == EKeys::SpaceBar;
}
}

void SButton::Construct(const FArguments& InArgs)
{
	OnClicked = InArgs._OnClicked;
	bIsFocusable = InArgs._IsFocusable;
	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	// The text argument becomes the content only when no content widget was given; an explicit
	// widget wins.
	if (Content == SNullWidget::NullWidget && InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text);
	}
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._ContentPadding.Get(FMargin()))[Content];
}

FReply SButton::ExecuteOnClick()
{
	// A disabled button still reports the event as handled, so the key or click does not pass to
	// its parents.
	if (!IsEnabled())
	{
		return FReply::Handled();
	}
	return OnClicked.IsBound() ? OnClicked.Execute() : FReply::Handled();
}

FReply SButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (IsActivationKey(InKeyEvent))
	{
		return ExecuteOnClick();
	}
	return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SButton::OnMouseButtonDown(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// A press is remembered only for the left button on an enabled button. Other presses go
	// unhandled and reach the parents.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	return FReply::Handled();
}

FReply SButton::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// A click needs a remembered press and a left release on this button, and it fires on the
	// release. A release without a press is unhandled.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || !bIsPressed)
	{
		return FReply::Unhandled();
	}
	bIsPressed = false;
	return ExecuteOnClick();
}

void SCheckBox::Construct(const FArguments& InArgs)
{
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	ChildSlot[InArgs._Content.Widget];
}

ECheckBoxState SCheckBox::GetCheckedState() const
{
	// An unset attribute reads as Unchecked.
	return IsCheckboxChecked.Get(ECheckBoxState::Unchecked);
}

void SCheckBox::ToggleCheckedState()
{
	// Any state other than Checked, including Undetermined, toggles to Checked. When the state is
	// bound to a getter, the box stores nothing, so the handler must change whatever the getter
	// reads.
	const ECheckBoxState NewState =
		GetCheckedState() == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

FReply SCheckBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::SpaceBar && IsEnabled())
	{
		ToggleCheckedState();
		return FReply::Handled();
	}
	return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	// A left release is consumed even while the box is disabled; only the toggle is skipped.
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	if (IsEnabled())
	{
		ToggleCheckedState();
	}
	return FReply::Handled();
}

bool SCheckBox::GetReadableCheckState(ECheckBoxState& OutState) const
{
	OutState = GetCheckedState();
	return true;
}

SMenuAnchor::SMenuAnchor()
	: MenuContent(SNullWidget::NullWidget)
	, OpenMenuSlot(*this)
	, AnchorChildren(*this)
{
}

void SMenuAnchor::Construct(const FArguments& InArgs)
{
	ConstructAnchor(
		InArgs._Content.Widget, InArgs._OnGetMenuContent, InArgs._MenuContent.Widget, InArgs._OnMenuOpenChanged);
}

void SMenuAnchor::ConstructAnchor(const TSharedRef<SWidget>& InContent, const FOnGetContent& InOnGetMenuContent,
	const TSharedRef<SWidget>& InMenuContent, const FOnIsOpenChanged& InOnMenuOpenChanged)
{
	ChildSlot[InContent];
	OnGetMenuContent = InOnGetMenuContent;
	MenuContent = InMenuContent;
	OnMenuOpenChanged = InOnMenuOpenChanged;
}

void SMenuAnchor::SetIsOpen(bool InIsOpen, const bool bFocusMenu)
{
	(void)bFocusMenu;
	// Repeated calls with the same state return early, so OnMenuOpenChanged fires only on a real
	// change.
	if (InIsOpen == bIsOpen)
	{
		return;
	}
	bIsOpen = InIsOpen;
	if (bIsOpen)
	{
		// Menu content is generated anew on each opening. The fixed MenuContent is used only when
		// no generator is bound, and closing puts the null widget back.
		OpenMenuSlot[OnGetMenuContent.IsBound() ? OnGetMenuContent.Execute() : MenuContent];
	}
	else
	{
		OpenMenuSlot[SNullWidget::NullWidget];
	}
	OnMenuOpenChanged.ExecuteIfBound(bIsOpen);
}

TSharedRef<SWidget> SMenuAnchor::GetMenuWidget() const
{
	return OpenMenuSlot.GetWidget();
}

int32 SMenuAnchor::FAnchorChildren::Num() const
{
	// The open menu is counted as a second child only while open, so GetChildAt index 1 is valid
	// only then.
	return Anchor.bIsOpen ? 2 : 1;
}

TSharedRef<SWidget> SMenuAnchor::FAnchorChildren::GetChildAt(int32 Index) const
{
	checkf(Index >= 0 && Index < Num(), TEXT("A menu anchor has no child %d"), Index);
	// Index 0 is the anchor's own content and index 1 the open menu.
	return Index == 0 ? Anchor.ChildSlot.GetWidget() : Anchor.OpenMenuSlot.GetWidget();
}

void SComboButton::Construct(const FArguments& InArgs)
{
	OnComboBoxOpened = InArgs._OnComboBoxOpened;
	ConstructAnchor(
		InArgs._ButtonContent.Widget, InArgs._OnGetMenuContent, InArgs._MenuContent.Widget, InArgs._OnMenuOpenChanged);
}

void SComboButton::Toggle()
{
	// OnComboBoxOpened runs before SetIsOpen, and so before the menu content is generated.
	const bool bOpening = !IsOpen();
	if (bOpening)
	{
		OnComboBoxOpened.ExecuteIfBound();
	}
	SetIsOpen(bOpening);
}

FReply SComboButton::OnMouseButtonUp(const FGeometry&, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	// As with check boxes, a left release is consumed while disabled, but the menu does not
	// toggle.
	if (IsEnabled())
	{
		Toggle();
	}
	return FReply::Handled();
}

FReply SComboButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (IsActivationKey(InKeyEvent) && IsEnabled())
	{
		Toggle();
		return FReply::Handled();
	}
	return SMenuAnchor::OnKeyDown(MyGeometry, InKeyEvent);
}
