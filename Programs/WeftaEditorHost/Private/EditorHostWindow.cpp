// Copyright ZEV. All Rights Reserved.

#include "EditorHostWindow.h"

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Docking/TabManager.h"
#include "Modules/ModuleManager.h"
#include "Slate/SceneViewport.h"
#include "WeftaTypes.h"
#include "Widgets/Docking/SDockTab.h"

using namespace ZevWeftaCore;

TSharedPtr<FZEVWeftaEditor> FindWeftaEditorWindow()
{
	FZEVWeftaEditorModule* Module = FModuleManager::GetModulePtr<FZEVWeftaEditorModule>(TEXT("ZEVWeftaEditor"));
	// The result is null when the ZEVWeftaEditor module is not loaded or its weak editor pointer
	// has expired.
	return Module ? Module->GetWeftaEditor().Pin() : TSharedPtr<FZEVWeftaEditor>();
}

void CloseWeftaEditorWindow()
{
	TSharedPtr<SDockTab> MajorTab;
	if (const TSharedPtr<FZEVWeftaEditor> Window = FindWeftaEditorWindow())
	{
		// Only the owner tab is kept from the window, so the window's shared pointer is released
		// at the end of the if, before the close request.
		MajorTab = Window->GetTabManager()->GetOwnerTab();
	}
	// The window goes with its tab: nothing but the toolkit manager holds it once this scope holds nothing.
	if (MajorTab)
	{
		MajorTab->RequestCloseTab();
	}
}

int32 ParseObjectTypeWord(const FString& Word)
{
	// The comparison ignores case, so "GARMENT" works too. Outfit and prop, which
	// GetObjectTypeName can name, give -1 here.
	if (Word.Equals(TEXT("garment"), ESearchCase::IgnoreCase))
	{
		return int32(WeftaObjectType::Garment);
	}
	if (Word.Equals(TEXT("avatar"), ESearchCase::IgnoreCase))
	{
		return int32(WeftaObjectType::Avatar);
	}
	return -1;
}

FEditorHostWindowView::FEditorHostWindowView(TSharedRef<FZEVWeftaEditor> InWindow)
	: Window(MoveTemp(InWindow))
{
}

TSharedRef<SWidget> FEditorHostWindowView::GetContent() const
{
	// The owner tab is dereferenced, so the window's tab manager must have one.
	return Window->GetTabManager()->GetOwnerTab()->GetContent();
}

TSharedPtr<SWidget> FEditorHostWindowView::FindByToolTip(const FString& ToolTip) const
{
	const TArray<TSharedRef<SWidget>> Found = FHeadlessUI::FindAll(GetContent(), [&ToolTip](const SWidget& Widget) {
		return Widget.GetToolTipText().ToString() == ToolTip;
	});
	// Several matches count as none, so a caller never acts on the wrong one of two widgets with
	// the same tooltip.
	return Found.Num() == 1 ? TSharedPtr<SWidget>(Found[0]) : TSharedPtr<SWidget>();
}

TSharedPtr<SWidget> FEditorHostWindowView::GetTreeWidget() const
{
	const TSharedPtr<SDockTab> Tab = Window->GetTabManager()->FindExistingLiveTab(FZEVWeftaEditor::WeftaTreeTabId);
	// The tree widget is returned only while the tab with WeftaTreeTabId is live.
	return Tab ? TSharedPtr<SWidget>(Window->GetWeftaTree()) : TSharedPtr<SWidget>();
}

TSharedPtr<SZEVWeftaEditorViewport> FEditorHostWindowView::GetViewport() const
{
	const TSharedPtr<SDockTab> Tab = Window->GetTabManager()->FindExistingLiveTab(FZEVWeftaEditor::ViewportTabId);
	// The static cast takes the window's preview viewport to be an SZEVWeftaEditorViewport.
	return Tab ? StaticCastSharedPtr<SZEVWeftaEditorViewport>(Window->GetPreviewViewport())
			   : TSharedPtr<SZEVWeftaEditorViewport>();
}

FString FEditorHostWindowView::DescribeTabs() const
{
	FString Result;
	// Each docking stack becomes one bracketed group, in the order FindByType returns them.
	for (const TSharedRef<SWidget>& Stack : FHeadlessUI::FindByType(GetContent(), TEXT("SDockingTabStack")))
	{
		TArray<FString> Labels;
		for (const TSharedRef<SWidget>& Tab : FHeadlessUI::FindByType(Stack, TEXT("SDockTab")))
		{
			FString Label = StaticCastSharedRef<SDockTab>(Tab)->GetTabLabel().ToString();
			// The viewport's tab has an icon and no label of its own.
			if (Label.IsEmpty())
			{
				// A tab with an empty label is told apart by whether an SZEVWeftaEditorViewport
				// lies inside it.
				Label = FHeadlessUI::FindByType(Tab, TEXT("SZEVWeftaEditorViewport")).IsEmpty()
					? TEXT("(no label)")
					: TEXT("(viewport icon)");
			}
			Labels.Add(Label);
		}
		if (!Labels.IsEmpty())
		{
			// Stacks holding A and B, C give "[A] [B, C]". A stack with no tabs adds nothing.
			Result += (Result.IsEmpty() ? TEXT("[") : TEXT(" [")) + FString::Join(Labels, TEXT(", ")) + TEXT("]");
		}
	}
	return Result;
}

FString FEditorHostWindowView::DescribeToolbar() const
{
	const TArray<TSharedRef<SWidget>> UpdateButtons = FHeadlessUI::FindByTag(GetContent(), TEXT("Update"));
	// The toolbar row is taken to be the parent of the single widget tagged "Update". No such
	// widget, or several, gives "no Update button".
	const TSharedPtr<SWidget> Row = UpdateButtons.Num() == 1 ? UpdateButtons[0]->GetParentWidget() : nullptr;
	if (!Row)
	{
		return TEXT("no Update button");
	}
	TArray<FString> Entries;
	FChildren* Children = Row->GetChildren();
	for (int32 Index = 0; Children && Index < Children->Num(); ++Index)
	{
		const TSharedRef<SWidget> Entry = Children->GetChildAt(Index);
		const TArray<TSharedRef<SWidget>> Texts = FHeadlessUI::FindAll(Entry, [](const SWidget& Widget) {
			return Widget.GetType() == TEXT("STextBlock") && !Widget.GetReadableText().IsEmpty();
		});
		// The label is the first non-empty text block found inside the entry.
		FString Label = Texts.IsEmpty() ? FString() : Texts[0]->GetReadableText();
		const FString ToolTip = Entry->GetToolTipText().ToString();
		// An entry with no text and the tooltip "Options" reads "(Options)". The text "Update"
		// with the tooltip "Rebuild" reads "Update \"Rebuild\"", and a tooltip equal to the label
		// adds nothing.
		if (Label.IsEmpty())
		{
			Label = FString::Printf(TEXT("(%s)"), *ToolTip);
		}
		else if (!ToolTip.IsEmpty() && ToolTip != Label)
		{
			Label += FString::Printf(TEXT(" \"%s\""), *ToolTip);
		}
		if (Entry->GetType() == TEXT("SComboButton"))
		{
			Label += TEXT(" menu");
		}
		Entries.Add(Label);
	}
	return FString::Join(Entries, TEXT(" | "));
}

TArray<FString> FEditorHostWindowView::DescribeTreeRows() const
{
	TArray<FString> Rows;
	const TSharedPtr<SWidget> Tree = GetTreeWidget();
	if (!Tree)
	{
		return Rows;
	}
	for (const TSharedRef<SWidget>& Row : FHeadlessUI::FindByType(Tree.ToSharedRef(), TEXT("SZEVWeftaTreeRow")))
	{
		const TArray<TSharedRef<SWidget>> Texts = FHeadlessUI::FindByType(Row, TEXT("STextBlock"));
		// The row's last text block is its label; "?" stands in when there is none.
		FString Line = Texts.IsEmpty() ? FString(TEXT("?")) : Texts.Last()->GetReadableText();
		int32 Level = 0;
		for (const FString& State : Row->GetReadableStates())
		{
			if (State.StartsWith(TEXT("level "), ESearchCase::CaseSensitive))
			{
				// RightChop(6) drops "level ", so "level 2" indents by four spaces. Any other
				// state is appended, so "level 1" with "selected" gives "  Garment (selected)".
				Level = FCString::Atoi(*State.RightChop(6));
			}
			else
			{
				Line += FString::Printf(TEXT(" (%s)"), *State);
			}
		}
		Rows.Add(FString::ChrN(2 * Level, TEXT(' ')) + Line);
	}
	return Rows;
}

TArray<FString> FEditorHostWindowView::DrawAndReadOverlay() const
{
	TArray<FString> Lines;
	const TSharedPtr<SZEVWeftaEditorViewport> Viewport = GetViewport();
	if (!Viewport)
	{
		return Lines;
	}
	// A frame is drawn first, so the texts are read as that frame left them.
	Viewport->GetSceneViewport()->Draw();
	for (const TSharedRef<SWidget>& Widget : FHeadlessUI::FindByType(Viewport.ToSharedRef(), TEXT("STextBlock")))
	{
		const TSharedPtr<SWidget> Parent = Widget->GetParentWidget();
		// A text counts as overlay only when its parent is an SVerticalBox and that box's parent
		// is an SOverlay. Other text blocks in the viewport are skipped.
		if (Parent && Parent->GetType() == FName(TEXT("SVerticalBox")) && Parent->GetParentWidget() &&
			Parent->GetParentWidget()->GetType() == FName(TEXT("SOverlay")))
		{
			Lines.Add(Widget->GetReadableText());
		}
	}
	return Lines;
}

TArray<FString> FEditorHostWindowView::DescribeMenuEntries(const TSharedRef<SWidget>& Menu)
{
	TArray<FString> Lines;
	for (const TSharedRef<SWidget>& Entry : FHeadlessUI::FindAll(Menu, [](const SWidget& Widget) {
			 // Every button and check box anywhere under the menu becomes an entry, including
			 // nested ones.
			 return Widget.GetType() == TEXT("SButton") || Widget.GetType() == TEXT("SCheckBox");
		 }))
	{
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByType(Entry, TEXT("STextBlock"));
		FString Line = Labels.IsEmpty() ? FString(TEXT("?")) : Labels.Last()->GetReadableText();
		ECheckBoxState State = ECheckBoxState::Undetermined;
		if (Entry->GetReadableCheckState(State))
		{
			// Only Checked reads "(checked)"; Unchecked and Undetermined both read "(not
			// checked)".
			Line += State == ECheckBoxState::Checked ? TEXT(" (checked)") : TEXT(" (not checked)");
		}
		if (!Entry->IsEnabled())
		{
			Line += TEXT(" (disabled)");
		}
		Lines.Add(Line);
	}
	return Lines;
}

TSharedPtr<SWidget> FEditorHostWindowView::FindRowOf(int32 ObjectType) const
{
	const TSharedPtr<SWidget> Tree = GetTreeWidget();
	if (!Tree)
	{
		return nullptr;
	}
	const TArray<TSharedRef<SWidget>> Rows =
		FHeadlessUI::FindRowsByText(Tree.ToSharedRef(), GetObjectTypeName(ObjectType));
	return Rows.IsEmpty() ? TSharedPtr<SWidget>() : TSharedPtr<SWidget>(Rows[0]);
}

FString FEditorHostWindowView::GetObjectTypeName(int32 ObjectType)
{
	switch (WeftaObjectType(ObjectType))
	{
		case WeftaObjectType::Garment:
			return TEXT("Garment");
		case WeftaObjectType::Avatar:
			return TEXT("Avatar");
		case WeftaObjectType::Outfit:
			return TEXT("Outfit");
		case WeftaObjectType::Prop:
			return TEXT("Prop");
		default:
			return TEXT("Unknown");
	}
}

FString FEditorHostWindowView::DescribeComponents(const TArray<USceneComponent*>& Components) const
{
	TArray<FString> Names;
	for (USceneComponent* Component : Components)
	{
		FString Type = TEXT("another object");
		// Only garments and avatars are checked. A component in both lists takes the later name,
		// "Avatar", and a null component gives "another object (none)".
		for (const int32 ObjectType : {int32(WeftaObjectType::Garment), int32(WeftaObjectType::Avatar)})
		{
			if (Window->GetComponentsOfType(ObjectType).Contains(Component))
			{
				Type = GetObjectTypeName(ObjectType);
			}
		}
		Names.Add(FString::Printf(TEXT("%s (%s)"), *Type, Component ? *Component->GetName() : TEXT("none")));
	}
	// An empty list is described as "nothing" rather than as an empty string.
	return Names.IsEmpty() ? FString(TEXT("nothing")) : FString::Join(Names, TEXT(", "));
}
