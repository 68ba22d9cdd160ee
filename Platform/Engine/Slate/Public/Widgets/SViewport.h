// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// The widget a rendered viewport shows in. Headless it draws nothing; the scene viewport that
// renders into it keeps the pixels.
class SLATE_API SViewport : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SViewport) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) { (void)InArgs; }
	FString GetReadableText() const override { return FString(); }
};
