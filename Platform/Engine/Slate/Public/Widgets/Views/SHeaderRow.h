// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// The column headings of a list or tree: one text per column, in order.
class SLATE_API SHeaderRow : public SWidget
{
public:
	// One column: its id (what multi-column rows are asked to fill), its label and its width.
	struct FColumn
	{
		FName ColumnId;
		TAttribute<FText> DefaultLabel;
		float FillWidth = 1.0f;
	};

	struct FColumnArguments
	{
		FColumn Column;

		FColumnArguments& DefaultLabel(const TAttribute<FText>& InLabel)
		{
			Column.DefaultLabel = InLabel;
			return *this;
		}
		FColumnArguments& FillWidth(float InFillWidth)
		{
			Column.FillWidth = InFillWidth;
			return *this;
		}
	};

	static FColumnArguments Column(const FName& InColumnId)
	{
		FColumnArguments Arguments;
		Arguments.Column.ColumnId = InColumnId;
		return Arguments;
	}

	SLATE_BEGIN_ARGS(SHeaderRow) {}
	TArray<FColumnArguments> _Columns;
	FArguments& operator+(const FColumnArguments& InColumn)
	{
		_Columns.Add(InColumn);
		return *this;
	}
	SLATE_END_ARGS()

	SHeaderRow();
	void Construct(const FArguments& InArgs);

	const TArray<FColumn>& GetColumns() const { return Columns; }
	FChildren* GetChildren() override { return &Labels; }

private:
	TArray<FColumn> Columns;
	TPanelChildren<FSlotBase> Labels;
};
