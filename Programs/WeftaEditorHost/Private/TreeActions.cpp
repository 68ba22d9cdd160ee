// Copyright ZEV. All Rights Reserved.

// The tree tab as the user works it: clicking rows, the search box, the object filter and Delete.

#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "InputCoreTypes.h"
#include "WindowActions.h"
#include "Widgets/Input/SMenuAnchor.h"

namespace
{
// The search box and the object filter button are found by these tags within the tree tab's
// widgets.
const TCHAR* const SearchTag = TEXT("Wefta.Search");
const TCHAR* const FilterTag = TEXT("Wefta.Bones");

void PrintRows(const FEditorHostWindowView& View)
{
	const TArray<FString> Rows = View.DescribeTreeRows();
	HostPrint(Rows.IsEmpty() ? TEXT("  tree: no rows") : TEXT("  tree:"));
	for (const FString& Row : Rows)
	{
		HostPrint(TEXT("    ") + Row);
	}
}

/** The open window with its tree tab, or null after saying what is missing. */
TSharedPtr<FZEVWeftaEditor> RequireTree(const FString& Action, TSharedPtr<SWidget>& OutTree)
{
	// RequireWindow reports a missing window itself. Only the case of an open window with a closed
	// tree tab is reported here.
	TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
	if (Window)
	{
		OutTree = FEditorHostWindowView(Window.ToSharedRef()).GetTreeWidget();
		if (!OutTree)
		{
			HostError(FString::Printf(TEXT("%s needs the window's tree tab, which is closed"), *Action));
			return nullptr;
		}
	}
	return Window;
}

bool SelectRow(FEditorHostSession& Session, int32 ObjectType)
{
	TSharedPtr<SWidget> Tree;
	const TSharedPtr<FZEVWeftaEditor> Window = RequireTree(TEXT("select"), Tree);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	const FString Name = FEditorHostWindowView::GetObjectTypeName(ObjectType);
	const TSharedPtr<SWidget> Row = View.FindRowOf(ObjectType);
	if (!Row)
	{
		HostError(FString::Printf(TEXT("the tree shows no %s row"), *Name));
		return false;
	}
	// The click goes to the row, and a zero-length run lets the selection reach the viewport
	// before it is read back.
	FHeadlessUI::Click(Row.ToSharedRef());
	Session.RunFor(0.0);
	const TArray<USceneComponent*> Selected = Window->GetSelectedComponents();
	HostPrint(FString::Printf(
		TEXT("Tree: clicked the %s row; the viewport's selection is %s"), *Name, *View.DescribeComponents(Selected)));
	// Array equality compares the count and each element in order. The selection must match the
	// type's components exactly, in the same order.
	if (Selected != Window->GetComponentsOfType(ObjectType))
	{
		HostError(FString::Printf(TEXT("the viewport's selection did not follow the tree to the %s"), *Name));
		return false;
	}
	return true;
}

bool Search(FEditorHostSession& Session, const FString& Text)
{
	TSharedPtr<SWidget> Tree;
	const TSharedPtr<FZEVWeftaEditor> Window = RequireTree(TEXT("search"), Tree);
	if (!Window)
	{
		return false;
	}
	const TArray<TSharedRef<SWidget>> Boxes = FHeadlessUI::FindByTag(Tree.ToSharedRef(), SearchTag);
	// Exactly one tagged box must exist, so that the typing goes into a single known field.
	if (Boxes.Num() != 1)
	{
		HostError(TEXT("the tree has no search box"));
		return false;
	}
	// What the box holds goes first, a character at a time, as a person clears a field.
	FHeadlessUI::TypeText(Boxes[0], FString());
	// One BackSpace is pressed for each character the box held before clearing. For example, "gar"
	// takes three presses.
	for (int32 Count = Boxes[0]->GetReadableText().Len(); Count > 0; --Count)
	{
		FHeadlessUI::PressKey(EKeys::BackSpace);
	}
	// When Text is empty nothing more is typed, and the box stays cleared, which the message below
	// reports as such.
	FHeadlessUI::TypeText(Boxes[0], Text);
	// The tree makes its rows anew when it next ticks, as before the engine paints it.
	Session.RunFor(0.0);
	HostPrint(Text.IsEmpty() ? FString(TEXT("Tree: cleared the search box"))
							 : FString::Printf(TEXT("Tree: typed \"%s\" into the search box"), *Text));
	PrintRows(FEditorHostWindowView(Window.ToSharedRef()));
	return true;
}

bool Filter(FEditorHostSession& Session, const FString& Label)
{
	TSharedPtr<SWidget> Tree;
	const TSharedPtr<FZEVWeftaEditor> Window = RequireTree(TEXT("filter"), Tree);
	if (!Window)
	{
		return false;
	}
	const TArray<TSharedRef<SWidget>> Buttons = FHeadlessUI::FindByTag(Tree.ToSharedRef(), FilterTag);
	// The button has to be unique and must open its menu on click. Otherwise the filter's entries
	// cannot be searched.
	if (Buttons.Num() != 1 || !FHeadlessUI::Click(Buttons[0]))
	{
		HostError(TEXT("the tree has no object filter button"));
		return false;
	}
	// The entry is looked up under the button by its label, and exactly one match is required
	// before it is clicked.
	const TArray<TSharedRef<SWidget>> Entries = FHeadlessUI::FindByText(Buttons[0], Label);
	const bool bChosen = Entries.Num() == 1 && FHeadlessUI::Click(Entries[0]);
	// The menu is closed if choosing did not close it, before any error is reported, so a later
	// step does not find it still open.
	if (StaticCastSharedRef<SMenuAnchor>(Buttons[0])->IsOpen())
	{
		FHeadlessUI::Click(Buttons[0]);
	}
	if (!bChosen)
	{
		HostError(FString::Printf(TEXT("the object filter offers no \"%s\""), *Label));
		return false;
	}
	Session.RunFor(0.0);
	HostPrint(FString::Printf(TEXT("Tree: chose \"%s\" in the object filter"), *Label));
	PrintRows(FEditorHostWindowView(Window.ToSharedRef()));
	return true;
}

bool DeleteRows(FEditorHostSession& Session)
{
	TSharedPtr<SWidget> Tree;
	const TSharedPtr<FZEVWeftaEditor> Window = RequireTree(TEXT("delete-row"), Tree);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	// The selection is described before Delete is pressed, because the key may remove the
	// components being named.
	const FString Selected = View.DescribeComponents(Window->GetSelectedComponents());
	// The user's click went into the tree's rows, which take the key.
	const TArray<TSharedRef<SWidget>> Views = FHeadlessUI::FindAll(Tree.ToSharedRef(), [](const SWidget& Widget) {
		// The tree view is matched by its widget type name prefix, and there must be exactly one.
		return Widget.GetTypeAsString().StartsWith(TEXT("SZEVWeftaTreeView"));
	});
	// The Delete key goes to the widget with keyboard focus, so focus is put on the rows first, as
	// the user's click would do.
	if (Views.Num() != 1 || !FSlateApplication::Get().SetKeyboardFocus(Views[0]))
	{
		HostError(TEXT("the tree's rows take no keyboard focus"));
		return false;
	}
	FHeadlessUI::PressKey(EKeys::Delete);
	// A zero-length run lets the tree rebuild its rows before they are printed.
	Session.RunFor(0.0);
	HostPrint(FString::Printf(TEXT("Tree: pressed Delete with %s selected"), *Selected));
	PrintRows(View);
	return true;
}
} // namespace

TUniquePtr<IEditorHostAction> MakeSelectRowAction(const FString& Argument, FString& OutError)
{
	const int32 ObjectType = ParseObjectTypeWord(Argument);
	// A negative value means the word names no object type, so the action is refused when it is
	// made.
	if (ObjectType < 0)
	{
		OutError = TEXT("the argument is garment or avatar");
		return nullptr;
	}
	return MakeUnique<FEditorHostStep>(TEXT("select=") + Argument, [ObjectType](FEditorHostSession& Session) {
		return SelectRow(Session, ObjectType);
	});
}

TUniquePtr<IEditorHostAction> MakeSearchAction(const FString& Argument, FString&)
{
	// Any text is accepted, and an empty argument clears the search box, so this factory never
	// sets an error.
	return MakeUnique<FEditorHostStep>(TEXT("search=") + Argument, [Argument](FEditorHostSession& Session) {
		return Search(Session, Argument);
	});
}

TUniquePtr<IEditorHostAction> MakeFilterAction(const FString& Argument, FString& OutError)
{
	FString Label;
	// Each argument maps to the label of one filter menu entry. The label is what the step clicks
	// later.
	if (Argument == TEXT("all"))
	{
		Label = TEXT("Show All Objects");
	}
	else if (Argument == TEXT("garment"))
	{
		Label = TEXT("Show Garment Only");
	}
	else if (Argument == TEXT("avatar"))
	{
		Label = TEXT("Show Avatar Only");
	}
	else
	{
		OutError = TEXT("the argument is all, garment or avatar");
		return nullptr;
	}
	return MakeUnique<FEditorHostStep>(TEXT("filter=") + Argument, [Label](FEditorHostSession& Session) {
		return Filter(Session, Label);
	});
}

TUniquePtr<IEditorHostAction> MakeDeleteRowAction(const FString&, FString&)
{
	// The argument is ignored. Delete acts on whatever the tree has selected when the step runs.
	return MakeUnique<FEditorHostStep>(TEXT("delete-row"), [](FEditorHostSession& Session) {
		return DeleteRows(Session);
	});
}
