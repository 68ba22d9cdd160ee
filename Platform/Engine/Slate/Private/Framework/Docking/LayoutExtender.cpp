// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/LayoutExtender.h"

void FLayoutExtender::ExtendLayout(FTabId PredicateTabId, ELayoutExtensionPosition Position, FTabManager::FTab TabToAdd)
{
	// Only Before and After are accepted; any other value of the enum fails this check.
	checkf(Position == ELayoutExtensionPosition::Before || Position == ELayoutExtensionPosition::After,
		TEXT("A layout is extended only before or after a tab"));
	// Extensions are kept in call order and duplicates are kept; ProcessExtensions later skips any
	// tab id that is already present.
	TabExtensions.Add(FExtendedTab{PredicateTabId, Position, TabToAdd});
}

// Appends to OutValues without clearing it first. It adds every extension whose predicate id and
// position both match, in the order they were registered.
void FLayoutExtender::FindTabExtensions(
	FTabId TabId, ELayoutExtensionPosition Position, TArray<FTabManager::FTab>& OutValues) const
{
	for (const FExtendedTab& Extension : TabExtensions)
	{
		if (Extension.PredicateTabId == TabId && Extension.Position == Position)
		{
			OutValues.Add(Extension.TabToAdd);
		}
	}
}

namespace
{
// Walks the description tree depth first and collects stacks in child order. Nodes that are
// neither stacks nor splitters are ignored.
void CollectStacks(const TSharedRef<FTabManager::FLayoutNode>& Node, TArray<TSharedRef<FTabManager::FStack>>& OutStacks)
{
	if (TSharedPtr<FTabManager::FStack> Stack = Node->AsStack())
	{
		OutStacks.Add(Stack.ToSharedRef());
	}
	else if (TSharedPtr<FTabManager::FSplitter> Splitter = Node->AsSplitter())
	{
		for (const TSharedRef<FTabManager::FLayoutNode>& Child : Splitter->GetChildNodes())
		{
			CollectStacks(Child, OutStacks);
		}
	}
}
}

void FTabManager::FLayout::ProcessExtensions(const FLayoutExtender& Extender)
{
	TArray<TSharedRef<FStack>> Stacks;
	for (const TSharedRef<FArea>& Area : Areas)
	{
		CollectStacks(Area, Stacks);
	}
	// Ids of every tab already in the layout, gathered before any insertion, so an extension
	// naming a tab the layout already holds is never added twice.
	TArray<FTabId> PresentTabs;
	for (const TSharedRef<FStack>& Stack : Stacks)
	{
		for (const FTab& Tab : Stack->Tabs)
		{
			PresentTabs.Add(Tab.TabId);
		}
	}

	// Adds an extension only if its id is not yet present, then records that id. An extension
	// registered for several tabs therefore lands once, at the first place reached. Example: X
	// after A and X after B, on a stack A,B, gives A,X,B.
	const auto AddMissing = [&PresentTabs](const TArray<FTab>& Extensions, TArray<FTab>& OutTabs) {
		for (const FTab& Extension : Extensions)
		{
			if (!PresentTabs.Contains(Extension.TabId))
			{
				PresentTabs.Add(Extension.TabId);
				OutTabs.Add(Extension);
			}
		}
	};
	for (const TSharedRef<FStack>& Stack : Stacks)
	{
		TArray<FTab> ExtendedTabs;
		// Iterates the original tabs while building a new array, so inserted tabs never act as
		// predicates themselves.
		for (const FTab& Tab : Stack->Tabs)
		{
			TArray<FTab> Before;
			TArray<FTab> After;
			Extender.FindTabExtensions(Tab.TabId, ELayoutExtensionPosition::Before, Before);
			Extender.FindTabExtensions(Tab.TabId, ELayoutExtensionPosition::After, After);
			AddMissing(Before, ExtendedTabs);
			ExtendedTabs.Add(Tab);
			AddMissing(After, ExtendedTabs);
		}
		// Replaces the stack's tab list as a whole.
		Stack->Tabs = MoveTemp(ExtendedTabs);
	}
}
