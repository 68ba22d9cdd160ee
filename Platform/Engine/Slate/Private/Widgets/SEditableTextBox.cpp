// Copyright ZEV. All Rights Reserved.

#include "Widgets/Input/SEditableTextBox.h"

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	IsReadOnly = InArgs._IsReadOnly;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;
}

FText SEditableTextBox::GetText() const
{
	return bIsEditing ? FText::FromString(EditedText) : BoundText.Get(FText::GetEmpty());
}

void SEditableTextBox::SetText(const TAttribute<FText>& InText)
{
	BoundText = InText;
	bIsEditing = false;
}

void SEditableTextBox::Edit(const FString& NewText)
{
	if (!bIsEditing)
	{
		bIsEditing = true;
	}
	EditedText = NewText;
	OnTextChanged.ExecuteIfBound(FText::FromString(EditedText));
}

void SEditableTextBox::Commit(ETextCommit::Type CommitType)
{
	const FText Committed = GetText();
	bIsEditing = false;
	if (!BoundText.IsBound())
	{
		BoundText.Set(Committed);
	}
	OnTextCommitted.ExecuteIfBound(Committed, CommitType);
}

FReply SEditableTextBox::OnKeyChar(const FGeometry&, const FCharacterEvent& InCharacterEvent)
{
	if (IsReadOnly.Get(false) || !IsEnabled())
	{
		return FReply::Unhandled();
	}
	const TCHAR Character = InCharacterEvent.GetCharacter();
	if (Character < TEXT(' '))
	{
		return FReply::Unhandled();
	}
	Edit(GetText().ToString() + FString::ChrN(1, Character));
	return FReply::Handled();
}

namespace
{
// A letter, digit or space key pressed without Ctrl, Alt or Command types into the field.
bool TypesCharacter(const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.IsControlDown() || InKeyEvent.IsAltDown() || InKeyEvent.IsCommandDown())
	{
		return false;
	}
	static const FKey* const OtherTypingKeys[] = {&EKeys::SpaceBar, &EKeys::Zero, &EKeys::One, &EKeys::Two,
		&EKeys::Three, &EKeys::Four, &EKeys::Five, &EKeys::Six, &EKeys::Seven, &EKeys::Eight, &EKeys::Nine};
	const FKey Key = InKeyEvent.GetKey();
	const FString Name = Key.ToString();
	if (Name.Len() == 1 && FChar::IsAlpha(Name[0]))
	{
		return true;
	}
	for (const FKey* TypingKey : OtherTypingKeys)
	{
		if (Key == *TypingKey)
		{
			return true;
		}
	}
	return false;
}
}

FReply SEditableTextBox::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::Enter)
	{
		Commit(ETextCommit::OnEnter);
		return FReply::Handled();
	}
	if (InKeyEvent.GetKey() == EKeys::BackSpace && !IsReadOnly.Get(false) && IsEnabled())
	{
		const FString Current = GetText().ToString();
		Edit(Current.Left(FMath::Max(Current.Len() - 1, 0)));
		return FReply::Handled();
	}
	// The field keeps the keys it edits with, so they never reach its parents' commands: Delete
	// (the caret is always at the end, so nothing follows it) and the keys that type a character.
	if (InKeyEvent.GetKey() == EKeys::Delete || TypesCharacter(InKeyEvent))
	{
		return FReply::Handled();
	}
	return SLeafWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

FReply SEditableTextBox::OnMouseButtonUp(const FGeometry&, const FPointerEvent&)
{
	return FReply::Handled();
}

void SEditableTextBox::OnFocusLost()
{
	if (bIsEditing)
	{
		Commit(ETextCommit::OnUserMovedFocus);
	}
}
