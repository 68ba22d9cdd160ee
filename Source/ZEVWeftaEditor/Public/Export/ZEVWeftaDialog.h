// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/MessageDialog.h"
#include "Widgets/SWindow.h"

class SVerticalBox;

// A window of the export to the design application: a title and a column of content, shown
// modally by its subclasses.
class ZEVWEFTAEDITOR_API ZEVWeftaDialog : public SWindow
{
public:
	SLATE_BEGIN_ARGS(ZEVWeftaDialog) {}
	SLATE_ARGUMENT(FText, Title)
	SLATE_END_ARGS()

	ZEVWeftaDialog() = default;
	~ZEVWeftaDialog() override;

	void Construct(const FArguments& InArgs);

	// Shows the window modally and returns once it has closed.
	virtual EAppReturnType::Type ShowModal() = 0;

protected:
	TSharedPtr<SVerticalBox> ContentBox;
};
