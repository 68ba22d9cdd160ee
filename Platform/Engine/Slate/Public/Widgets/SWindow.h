// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// A top-level window. Headless it has no frame or position: it exists while something holds it,
// and notifications can be shown on it.
class SLATE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
};
