// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ToolMenuMisc.h"

namespace UE::ToolMenus::Private
{
// Orders items by their insert positions: items at the default position keep their order;
// "First" items go to the front in their order; "Before"/"After" items go next to the item
// they name once it is placed, and at the end when it never is.
template <typename ItemType>
void SortByInsertPosition(TArray<ItemType>& Items)
{
	TArray<ItemType> Placed;
	TArray<ItemType> Pending;
	int32 FirstCount = 0;
	for (ItemType& Item : Items)
	{
		if (Item.InsertPosition.Position == EToolMenuInsertType::First)
		{
			Placed.Insert(MoveTemp(Item), FirstCount++);
		}
		else if (Item.InsertPosition.IsDefault())
		{
			Placed.Add(MoveTemp(Item));
		}
		else
		{
			Pending.Add(MoveTemp(Item));
		}
	}
	for (bool bProgress = true; bProgress && Pending.Num() > 0;)
	{
		bProgress = false;
		for (int32 PendingIndex = 0; PendingIndex < Pending.Num(); ++PendingIndex)
		{
			const FToolMenuInsert& Position = Pending[PendingIndex].InsertPosition;
			const int32 Anchor = Placed.IndexOfByPredicate([&Position](const ItemType& Candidate) {
				return !Candidate.Name.IsNone() && Candidate.Name == Position.Name;
			});
			if (Anchor == INDEX_NONE)
			{
				continue;
			}
			const int32 At = Position.Position == EToolMenuInsertType::Before ? Anchor : Anchor + 1;
			Placed.Insert(MoveTemp(Pending[PendingIndex]), At);
			Pending.RemoveAt(PendingIndex);
			bProgress = true;
			break;
		}
	}
	for (ItemType& Item : Pending)
	{
		Placed.Add(MoveTemp(Item));
	}
	Items = MoveTemp(Placed);
}
}
