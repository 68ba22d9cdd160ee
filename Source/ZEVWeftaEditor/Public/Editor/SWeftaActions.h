// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FUICommandList;

// Wraps a widget and hands every key pressed in it to the module's action list, so that the
// actions mapped there answer their shortcuts wherever the widget is placed. Keys are reported
// as handled whether an action ran or not, so they never reach the widgets around it.
class ZEVWEFTAEDITOR_API SWeftaActions : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SWeftaActions) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	bool SupportsKeyboardFocus() const override { return true; }
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	// The module's action list: made when the module's library loads, released when it unloads.
	static const TSharedRef<FUICommandList>& GetActionList();
};
