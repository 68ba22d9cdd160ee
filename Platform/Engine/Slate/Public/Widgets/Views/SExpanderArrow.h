// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

class ITableRow;

// The arrow before a tree row's label: shown only when the row's item has children; a click
// expands or collapses the item, a Shift-click the item and everything below it.
class SLATE_API SExpanderArrow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SExpanderArrow)
		: _IndentAmount(10.0f)
	{
	}
	SLATE_ATTRIBUTE(float, IndentAmount)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedPtr<ITableRow>& TableRow);
	FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	TArray<FString> GetReadableStates() const override;

private:
	TWeakPtr<ITableRow> OwnerRowPtr;
};
