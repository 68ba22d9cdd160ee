// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// A tool tip with a text, or with content of its own.
class SLATE_API SToolTip : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SToolTip) {}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	FText GetTextTooltip() const { return TextContent.Get(FText::GetEmpty()); }
	FString GetReadableText() const override { return GetTextTooltip().ToString(); }

private:
	TAttribute<FText> TextContent;
};
