// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Textures/SlateIcon.h"

// A node of the workspace menu: a group of tab spawners and sub-groups, or (as the base of a tab
// spawner entry) one spawner.
class SLATE_API FWorkspaceItem : public TSharedFromThis<FWorkspaceItem>
{
public:
	virtual ~FWorkspaceItem() = default;

	static TSharedRef<FWorkspaceItem> NewGroup(
		const FText& DisplayName, const FSlateIcon& Icon = FSlateIcon(), const bool bSortChildren = false);

	// A new group added as the last child of this one.
	TSharedRef<FWorkspaceItem> AddGroup(
		const FText& InDisplayName, const FSlateIcon& InIcon = FSlateIcon(), const bool InSortChildren = false);
	void AddItem(const TSharedRef<FWorkspaceItem>& ItemToAdd);
	void RemoveItem(const TSharedRef<FWorkspaceItem>& ItemToRemove);
	void ClearItems();

	const TArray<TSharedRef<FWorkspaceItem>>& GetChildItems() const { return ChildItems; }
	TSharedPtr<FWorkspaceItem> GetParent() const { return ParentItem.Pin(); }
	const FText& GetDisplayName() const { return DisplayName; }
	const FSlateIcon& GetIcon() const { return Icon; }

protected:
	FWorkspaceItem(const FText& InDisplayName, const FSlateIcon& InIcon, const bool bInSortChildren)
		: DisplayName(InDisplayName)
		, Icon(InIcon)
		, bSortChildren(bInSortChildren)
	{
	}

	FText DisplayName;
	FSlateIcon Icon;
	bool bSortChildren = false;
	TArray<TSharedRef<FWorkspaceItem>> ChildItems;
	TWeakPtr<FWorkspaceItem> ParentItem;
};
