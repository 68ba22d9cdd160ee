// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"

// Where an extension places its tab relative to the tab it names.
enum class ELayoutExtensionPosition
{
	Before,
	After,
	// Above and below the named element in its splitter; not supported headless.
	Above,
	Below,
};

// Tabs that others add to a default layout, placed beside a tab the layout already has. A layout
// takes them with FTabManager::FLayout::ProcessExtensions.
class SLATE_API FLayoutExtender : public TSharedFromThis<FLayoutExtender>
{
public:
	// Adds TabToAdd before or after the predicate tab, in the stack that holds the predicate.
	// Extending above or below stops: stack and area extensions are left out.
	void ExtendLayout(FTabId PredicateTabId, ELayoutExtensionPosition Position, FTabManager::FTab TabToAdd);
	// The tabs to add at that position of that tab, in the order they were added.
	void FindTabExtensions(FTabId TabId, ELayoutExtensionPosition Position, TArray<FTabManager::FTab>& OutValues) const;

private:
	struct FExtendedTab
	{
		FTabId PredicateTabId;
		ELayoutExtensionPosition Position;
		FTabManager::FTab TabToAdd;
	};
	TArray<FExtendedTab> TabExtensions;
};
