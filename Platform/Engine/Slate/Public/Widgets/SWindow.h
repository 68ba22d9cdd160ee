// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// A top-level window. Headless it has no frame or position: it exists while something holds it,
// holds one content widget, and notifications can be shown on it. Tabs are never in one, and
// activation and z-order do not exist: asking for them stops.
class SLATE_API SWindow : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWindow) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	bool IsActive() const;
	void BringToFront(bool bForce = false);
};
