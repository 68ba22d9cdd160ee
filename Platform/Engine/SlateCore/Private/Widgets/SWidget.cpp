// Copyright ZEV. All Rights Reserved.

#include "Widgets/SWidget.h"

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// These numeric values index the Names table in ToString, so the constants and the table must stay
// in the same order.
const EVisibility EVisibility::Visible(0);
const EVisibility EVisibility::Collapsed(1);
const EVisibility EVisibility::Hidden(2);
const EVisibility EVisibility::HitTestInvisible(3);
const EVisibility EVisibility::SelfHitTestInvisible(4);

FString EVisibility::ToString() const
{
	static const TCHAR* const Names[] = {
		TEXT("Visible"), TEXT("Collapsed"), TEXT("Hidden"), TEXT("HitTestInvisible"), TEXT("SelfHitTestInvisible")};
	// Value is only set by the default constructor or the private one, through the five constants,
	// so it stays within 0 to 4.
	return Names[Value];
}

namespace
{
class SNullWidgetContent : public SLeafWidget
{
public:
	SNullWidgetContent() { SetWidgetType(TEXT("SNullWidget")); }
};
}

// One placeholder shared by every empty slot. Because all slots share it, it must never get a
// parent.
TSharedRef<SWidget> SNullWidget::NullWidget = MakeShared<SNullWidgetContent>();

TSharedRef<SWidget> FNoChildren::GetChildAt(int32 Index) const
{
	// Any call is an error, since Num is zero; the null widget is returned only to satisfy the
	// return type.
	checkf(false, TEXT("A widget without children was asked for child %d"), Index);
	return SNullWidget::NullWidget;
}

// Slots start out holding the null widget, so GetWidget always has a widget to return.
FSlotBase::FSlotBase(SWidget& InOwner)
	: Owner(InOwner)
	, Widget(SNullWidget::NullWidget)
{
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	Widget = InWidget;
	// The shared null widget is skipped because AssignParentWidget asserts on it.
	if (Widget != SNullWidget::NullWidget)
	{
		Widget->AssignParentWidget(Owner.AsShared());
	}
}

TSharedRef<SWidget> FSimpleSlot::GetChildAt(int32 Index) const
{
	checkf(Index == 0, TEXT("A single slot has no child %d"), Index);
	return GetWidget();
}

SWidget::SWidget()
	: TypeOfWidget(TEXT("SWidget"))
	, EnabledState(true)
	, Visibility(EVisibility::Visible)
{
}

SWidget::~SWidget() = default;

// Copies the declarative arguments into the widget, replacing the type name set by the
// constructor.
void SWidget::SWidgetConstruct(const ANSICHAR* InType, const FSlateBaseNamedArgs& Args)
{
	TypeOfWidget = FName(UTF8_TO_TCHAR(InType));
	Tag = Args._Tag;
	ToolTipText = Args._ToolTipText;
	EnabledState = Args._IsEnabled;
	Visibility = Args._Visibility;
	MetaData = Args.MetaData;
	// Tag metadata is how the engine's widgets are found by automation; here it names the widget's
	// tag, unless a tag was given directly.
	if (Tag.IsNone())
	{
		if (const TSharedPtr<FTagMetaData> TagMeta = GetMetaData<FTagMetaData>())
		{
			Tag = TagMeta->Tag;
		}
	}
}

bool SWidget::IsEnabled() const
{
	// An unset attribute counts as enabled. Through the recursion up the parent chain, a disabled
	// ancestor disables every descendant.
	if (!EnabledState.Get(true))
	{
		return false;
	}
	TSharedPtr<SWidget> Parent = GetParentWidget();
	return !Parent.IsValid() || Parent->IsEnabled();
}

bool SWidget::IsShown() const
{
	// Collapsed or Hidden on this widget or any ancestor makes it not shown, while the
	// hit-test-invisible kinds still count as shown.
	if (!GetVisibility().IsVisible())
	{
		return false;
	}
	TSharedPtr<SWidget> Parent = GetParentWidget();
	return !Parent.IsValid() || Parent->IsShown();
}

void SWidget::AssignParentWidget(const TSharedPtr<SWidget>& InParent)
{
	checkf(this != &SNullWidget::NullWidget.Get(), TEXT("The null widget has no parent"));
	// Replaces any earlier parent.
	ParentWidgetPtr = InParent;
}

FReply SWidget::OnKeyDown(const FGeometry&, const FKeyEvent&)
{
	// These defaults answer Unhandled, so the event keeps routing to the parent unless a subclass
	// overrides the handler.
	return FReply::Unhandled();
}

FReply SWidget::OnKeyUp(const FGeometry&, const FKeyEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnKeyChar(const FGeometry&, const FCharacterEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonDown(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

FReply SWidget::OnMouseButtonUp(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

// Passes itself as the owner, so content put in ChildSlot gets this widget as its parent.
SCompoundWidget::SCompoundWidget()
	: ChildSlot(*this)
{
}
