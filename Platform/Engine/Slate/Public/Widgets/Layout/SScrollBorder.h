// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/Layout/IScrollableWidget.h"
#include "Widgets/SCompoundWidget.h"

// The shadows around a scrolling widget; headless it only holds its content.
class SLATE_API SScrollBorder : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SScrollBorder) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<IScrollableWidget>& InScrollableWidget);
};
