// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"
#include "Widgets/Views/STreeView.h"

// The Wefta tree's view: after a range selection and after every selection change it can drop the
// rows listed only as parents of search matches, when the editor asks to keep them out of the
// selection while filtering.
template <typename ItemType>
class SZEVWeftaTreeView : public STreeView<ItemType>
{
public:
	// Whether parent rows listed only for their descendants stay out of the selection.
	void SetHideParentsWhileFiltering(bool bInHide) { bHideParentsWhileFiltering = bInHide; }

	void Private_SelectRangeFromCurrentTo(ItemType InRangeSelectionEnd) override
	{
		STreeView<ItemType>::Private_SelectRangeFromCurrentTo(InRangeSelectionEnd);
		DropParentsOfMatches();
	}

	void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) override
	{
		STreeView<ItemType>::Private_SignalSelectionChanged(SelectInfo);
		DropParentsOfMatches();
	}

private:
	void DropParentsOfMatches()
	{
		const TArray<ItemType> Selected = this->GetSelectedItems();
		TArray<ItemType> Kept;
		for (const ItemType& Item : Selected)
		{
			if (!bHideParentsWhileFiltering || Item->GetFilterResult() != EZEVWeftaTreeFilterResult::ShownForDescendant)
			{
				Kept.Add(Item);
			}
		}
		if (Kept.Num() == Selected.Num())
		{
			return;
		}
		this->Private_ClearSelection();
		STreeView<ItemType>::Private_SignalSelectionChanged(ESelectInfo::Direct);
		for (const ItemType& Item : Kept)
		{
			this->Private_SetItemSelection(Item, true);
		}
		STreeView<ItemType>::Private_SignalSelectionChanged(ESelectInfo::Direct);
	}

	bool bHideParentsWhileFiltering = false;
};
