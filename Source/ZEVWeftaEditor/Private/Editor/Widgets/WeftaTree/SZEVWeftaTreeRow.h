// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"
#include "Widgets/Views/STableRow.h"

// The row of one Wefta tree item: the name column (expander arrow, icon, label) over the item's
// inline editor. The row holds its item weakly and asks for it whenever it makes a cell.
class SZEVWeftaTreeRow : public SMultiColumnTableRow<TSharedPtr<IZEVWeftaTreeItem>>
{
public:
	SLATE_BEGIN_ARGS(SZEVWeftaTreeRow) {}
	SLATE_ARGUMENT(TSharedPtr<IZEVWeftaTreeItem>, Item)
	SLATE_ATTRIBUTE(FText, FilterText)
	SLATE_EVENT(FOnDragDetected, OnDraggingItem)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView);

	void ConstructChildren(ETableViewMode::Type InOwnerTableMode, const TAttribute<FMargin>& InPadding,
		const TSharedRef<SWidget>& InContent) override;
	TSharedRef<SWidget> GenerateWidgetForColumn(const FName& ColumnName) override;

private:
	using FSuperRowType = SMultiColumnTableRow<TSharedPtr<IZEVWeftaTreeItem>>;

	TWeakPtr<IZEVWeftaTreeItem> Item;
	TAttribute<FText> FilterText;
	FOnDragDetected OnDraggingItem;
};
