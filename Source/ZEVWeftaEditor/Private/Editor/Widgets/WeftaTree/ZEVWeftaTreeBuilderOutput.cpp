// Copyright ZEV. All Rights Reserved.

#include "Editor/WeftaTree/ZEVWeftaTreeBuilder.h"

// Holds references to the caller's Items and LinearItems arrays, so it must not outlive them.
FZEVWeftaTreeBuilderOutput::FZEVWeftaTreeBuilderOutput(
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& InItems, TArray<TSharedPtr<IZEVWeftaTreeItem>>& InLinearItems)
	: Items(InItems)
	, LinearItems(InLinearItems)
{
}

// The parent is searched only among the items added so far. If no parent is found, the item
// becomes a root in Items, so parents must be added before their children. Every item is also
// appended to LinearItems in the order it was added. bAddToHead puts the item first among its
// siblings.
void FZEVWeftaTreeBuilderOutput::Add(const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName,
	TArrayView<const FName> ParentTypes, bool bAddToHead)
{
	checkf(Item.IsValid(), TEXT("Item.IsValid()"));
	const TSharedPtr<IZEVWeftaTreeItem> ParentItem = Find(ParentName, ParentTypes);
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& Siblings = ParentItem.IsValid() ? ParentItem->GetChildren() : Items;
	if (ParentItem.IsValid())
	{
		Item->SetParent(ParentItem);
	}
	if (bAddToHead)
	{
		Siblings.Insert(Item, 0);
	}
	else
	{
		Siblings.Add(Item);
	}
	LinearItems.Add(Item);
}

void FZEVWeftaTreeBuilderOutput::Add(
	const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName, const FName& ParentType, bool bAddToHead)
{
	// Wraps the single type as a one-element view, so all three overloads share one lookup.
	Add(Item, ParentName, TArrayView<const FName>(&ParentType, 1), bAddToHead);
}

void FZEVWeftaTreeBuilderOutput::Add(const TSharedPtr<IZEVWeftaTreeItem>& Item, const FName& ParentName,
	std::initializer_list<FName> ParentTypes, bool bAddToHead)
{
	Add(Item, ParentName, TArrayView<const FName>(ParentTypes.begin(), static_cast<int32>(ParentTypes.size())),
		bAddToHead);
}

// A linear search in add order, where the first match wins, so with duplicate names the earlier
// item is the parent. An empty Types list matches items of any type. Items are matched by their
// attach name.
TSharedPtr<IZEVWeftaTreeItem> FZEVWeftaTreeBuilderOutput::Find(const FName& Name, TArrayView<const FName> Types) const
{
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : LinearItems)
	{
		checkf(Item.IsValid(), TEXT("Item.IsValid()"));
		const bool bTypeMatches = Types.Num() == 0 || Types.ContainsByPredicate([&Item](const FName& Type) {
			return Item->IsOfTypeByName(Type);
		});
		if (bTypeMatches && Item->GetAttachName() == Name)
		{
			return Item;
		}
	}
	return nullptr;
}

TSharedPtr<IZEVWeftaTreeItem> FZEVWeftaTreeBuilderOutput::Find(const FName& Name, const FName& Type) const
{
	return Find(Name, TArrayView<const FName>(&Type, 1));
}

TSharedPtr<IZEVWeftaTreeItem> FZEVWeftaTreeBuilderOutput::Find(
	const FName& Name, std::initializer_list<FName> Types) const
{
	return Find(Name, TArrayView<const FName>(Types.begin(), static_cast<int32>(Types.size())));
}
