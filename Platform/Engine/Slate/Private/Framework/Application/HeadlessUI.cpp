// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/HeadlessUI.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/SWidget.h"

namespace
{
// Walks the tree depth first, testing a widget before its children and the children in index
// order, so parents come before their descendants in OutFound and the root itself is included when
// it matches.
void Collect(const TSharedRef<SWidget>& Widget, TFunctionRef<bool(const SWidget&)> Predicate,
	TArray<TSharedRef<SWidget>>& OutFound)
{
	if (Predicate(*Widget))
	{
		OutFound.Add(Widget);
	}
	FChildren* Children = Widget->GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		Collect(Children->GetChildAt(Index), Predicate, OutFound);
	}
}

// Halts with the criterion, its value and the match count when zero or several widgets match, so
// callers may treat the result as the single widget they asked for.
TSharedRef<SWidget> ExactlyOne(const TArray<TSharedRef<SWidget>>& Found, const TCHAR* What, const FString& Value)
{
	checkf(Found.Num() == 1, TEXT("Expected one widget with %s '%s', found %d"), What, *Value, Found.Num());
	return Found[0];
}

// Any state that is neither checked nor unchecked prints as "undetermined".
const TCHAR* CheckStateName(ECheckBoxState State)
{
	switch (State)
	{
		case ECheckBoxState::Checked:
			return TEXT("checked");
		case ECheckBoxState::Unchecked:
			return TEXT("unchecked");
		default:
			return TEXT("undetermined");
	}
}

// Writes one line per widget, indented two spaces per level, in the form Type [Tag] "text"
// (state)...; a widget at depth 2 under a root starts with four spaces. Children follow their
// parent one level deeper.
void DumpWidget(const TSharedRef<SWidget>& Widget, int32 Depth, FString& Out)
{
	Out += FString::ChrN(Depth * 2, TEXT(' ')) + Widget->GetTypeAsString();
	// The bracketed tag appears only for widgets that carry one.
	if (!Widget->GetTag().IsNone())
	{
		Out += TEXT(" [") + Widget->GetTag().ToString() + TEXT("]");
	}
	const FString Text = Widget->GetReadableText();
	if (!Text.IsEmpty())
	{
		Out += TEXT(" \"") + Text + TEXT("\"");
	}
	ECheckBoxState State;
	// Widgets without a check state report false here, so nothing is appended for them.
	if (Widget->GetReadableCheckState(State))
	{
		Out += FString(TEXT(" (")) + CheckStateName(State) + TEXT(")");
	}
	for (const FString& ReadableState : Widget->GetReadableStates())
	{
		Out += TEXT(" (") + ReadableState + TEXT(")");
	}
	if (!Widget->IsEnabled())
	{
		Out += TEXT(" (disabled)");
	}
	if (!Widget->GetVisibility().IsVisible())
	{
		Out += TEXT(" (hidden)");
	}
	Out += TEXT("\n");
	FChildren* Children = Widget->GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		DumpWidget(Children->GetChildAt(Index), Depth + 1, Out);
	}
}
}

TArray<TSharedRef<SWidget>> FHeadlessUI::FindAll(
	const TSharedRef<SWidget>& Root, TFunctionRef<bool(const SWidget&)> Predicate)
{
	TArray<TSharedRef<SWidget>> Found;
	Collect(Root, Predicate, Found);
	return Found;
}

TArray<TSharedRef<SWidget>> FHeadlessUI::FindByType(const TSharedRef<SWidget>& Root, FName Type)
{
	return FindAll(Root, [Type](const SWidget& Widget) {
		return Widget.GetType() == Type;
	});
}

// A None tag matches nothing; without the guard, every untagged widget would match, since their
// tag is None too.
TArray<TSharedRef<SWidget>> FHeadlessUI::FindByTag(const TSharedRef<SWidget>& Root, FName Tag)
{
	return FindAll(Root, [Tag](const SWidget& Widget) {
		return !Tag.IsNone() && Widget.GetTag() == Tag;
	});
}

// Only whole, case-sensitive text matches count: "ok" does not find a widget reading "OK".
TArray<TSharedRef<SWidget>> FHeadlessUI::FindByText(const TSharedRef<SWidget>& Root, const FString& Text)
{
	return FindAll(Root, [&Text](const SWidget& Widget) {
		return Widget.GetReadableText().Equals(Text, ESearchCase::CaseSensitive);
	});
}

TSharedRef<SWidget> FHeadlessUI::FindOneByType(const TSharedRef<SWidget>& Root, FName Type)
{
	return ExactlyOne(FindByType(Root, Type), TEXT("type"), Type.ToString());
}

TSharedRef<SWidget> FHeadlessUI::FindOneByTag(const TSharedRef<SWidget>& Root, FName Tag)
{
	return ExactlyOne(FindByTag(Root, Tag), TEXT("tag"), Tag.ToString());
}

TSharedRef<SWidget> FHeadlessUI::FindOneByText(const TSharedRef<SWidget>& Root, const FString& Text)
{
	return ExactlyOne(FindByText(Root, Text), TEXT("text"), Text);
}

// The modifier flags land in the left Shift and left Control slots of the key state; the click
// goes through the application, so focus and bubbling apply as for a real click.
bool FHeadlessUI::Click(const TSharedRef<SWidget>& Widget, bool bControl, bool bShift)
{
	const FModifierKeysState Modifiers(bShift, false, bControl, false, false, false, false, false, false);
	return FSlateApplication::Get().ProcessClick(Widget, EKeys::LeftMouseButton, Modifiers);
}

bool FHeadlessUI::RightClick(const TSharedRef<SWidget>& Widget)
{
	return FSlateApplication::Get().ProcessClick(Widget, EKeys::RightMouseButton, FModifierKeysState());
}

// Climbs from each text match to its nearest ancestor that is a table row; matches outside any row
// are dropped, and AddUnique keeps a row once even when several of its texts match.
TArray<TSharedRef<SWidget>> FHeadlessUI::FindRowsByText(const TSharedRef<SWidget>& Root, const FString& Text)
{
	TArray<TSharedRef<SWidget>> Rows;
	for (const TSharedRef<SWidget>& Found : FindByText(Root, Text))
	{
		for (TSharedPtr<SWidget> Widget = Found; Widget.IsValid(); Widget = Widget->GetParentWidget())
		{
			if (dynamic_cast<ITableRow*>(Widget.Get()) != nullptr)
			{
				Rows.AddUnique(Widget.ToSharedRef());
				break;
			}
		}
	}
	return Rows;
}

TSharedRef<SWidget> FHeadlessUI::FindOneRowByText(const TSharedRef<SWidget>& Root, const FString& Text)
{
	return ExactlyOne(FindRowsByText(Root, Text), TEXT("row text"), Text);
}

// The row must contain exactly one expander arrow, or the lookup halts.
bool FHeadlessUI::ClickExpander(const TSharedRef<SWidget>& Row, bool bShift)
{
	return Click(FindOneByType(Row, TEXT("SExpanderArrow")), false, bShift);
}

bool FHeadlessUI::PressKey(const FKey& Key, bool bControl, bool bShift, bool bAlt)
{
	const FModifierKeysState Modifiers(bShift, false, bControl, false, bAlt, false, false, false, false);
	// Sent as a non-repeat key press to whatever widget has keyboard focus, bubbling to its
	// parents.
	return FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
}

// Focus comes first: a widget that cannot take focus, is hidden or is disabled makes this return
// false with nothing typed. Each character then goes out as its own character event without
// modifiers, and the result is true even if no widget handles them.
bool FHeadlessUI::TypeText(const TSharedRef<SWidget>& Widget, const FString& Text)
{
	if (!FSlateApplication::Get().SetKeyboardFocus(Widget, EFocusCause::SetDirectly))
	{
		return false;
	}
	for (int32 Index = 0; Index < Text.Len(); ++Index)
	{
		FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(Text[Index], FModifierKeysState(), 0, false));
	}
	return true;
}

FString FHeadlessUI::Dump(const TSharedRef<SWidget>& Root)
{
	FString Out;
	DumpWidget(Root, 0, Out);
	return Out;
}
