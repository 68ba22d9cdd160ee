// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Export/ZEVWeftaDialog.h"
#include "Input/Reply.h"
#include "UObject/WeakObjectPtrTemplates.h"

class SButton;

// An export dialog: a bordered area for the options and an "Export" and a "Cancel" button, which
// both go to OnButtonClick (with Ok and Cancel).
class ZEVWEFTAEDITOR_API ZEVWeftaExportDialog : public ZEVWeftaDialog
{
public:
	SLATE_BEGIN_ARGS(ZEVWeftaExportDialog) {}
	SLATE_ARGUMENT(FText, Title)
	SLATE_END_ARGS()

	ZEVWeftaExportDialog() = default;
	~ZEVWeftaExportDialog() override;

	void Construct(const FArguments& InArgs);

protected:
	// Whether what the dialog holds can be exported; tells the user why not.
	virtual bool ValidatePackage() = 0;
	virtual FReply OnButtonClick(EAppReturnType::Type ButtonID) = 0;

	// Shows the options in a details view in the options area and sizes the window to it. The
	// options stay in the root set while the window is open (the view holds them only weakly)
	// and leave it when the window closes, however it closes.
	void ShowOptions(UObject* Options);

	TSharedPtr<SVerticalBox> OptionsBox;
	TSharedPtr<SButton> ExportButton;
	TSharedPtr<SButton> CancelButton;

private:
	TWeakObjectPtr<UObject> RootedOptions;
};
