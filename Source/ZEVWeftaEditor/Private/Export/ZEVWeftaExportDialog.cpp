// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaExportDialog.h"

#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Styling/AppStyle.h"
#include "UObject/Object.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SUniformGridPanel.h"
#include "Widgets/SBoxPanel.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaExportDialog"

namespace
{
// The object is released only while it still exists and is rooted. Both the close callback and the
// destructor call this, and only the first call removes it from the root.
void ReleaseFromRoot(const TWeakObjectPtr<UObject>& Options)
{
	if (UObject* Object = Options.Get(); Object && Object->IsRooted())
	{
		Object->RemoveFromRoot();
	}
}
}

ZEVWeftaExportDialog::~ZEVWeftaExportDialog()
{
	// A dialog whose window never opened still holds its options in the root set.
	ReleaseFromRoot(RootedOptions);
	OptionsBox.Reset();
	ExportButton.Reset();
	CancelButton.Reset();
}

void ZEVWeftaExportDialog::Construct(const FArguments& InArgs)
{
	// The base class creates the window and ContentBox, so this call must come before the AddSlot
	// calls below.
	ZEVWeftaDialog::Construct(ZEVWeftaDialog::FArguments().Title(InArgs._Title));

	const ISlateStyle& Style = FAppStyle::Get();
	// OptionsBox starts empty and only ShowOptions fills it, so ShowOptions needs Construct to
	// have run first.
	ContentBox->AddSlot()[SNew(SBorder).BorderImage(
		Style.GetBrush(TEXT("ToolPanel.GroupBorder")))[SAssignNew(OptionsBox, SVerticalBox)]];
	// The buttons go through the virtual table, so each dialog decides what they do.
	ContentBox->AddSlot()
		.AutoHeight()
		.HAlign(HAlign_Right)
		.VAlign(VAlign_Bottom)[SNew(SUniformGridPanel)
								   .SlotPadding(Style.GetMargin(TEXT("StandardDialog.SlotPadding")))
								   .MinDesiredSlotWidth(Style.GetFloat(TEXT("StandardDialog.MinDesiredSlotWidth")))
								   .MinDesiredSlotHeight(Style.GetFloat(TEXT("StandardDialog.MinDesiredSlotHeight"))) +
			SUniformGridPanel::Slot(0, 0)[SAssignNew(ExportButton, SButton)
											  .Text(LOCTEXT("Export", "Export"))
											  .ContentPadding(Style.GetMargin(TEXT("StandardDialog.ContentPadding")))
											  .OnClicked_Lambda([this]() {
												  // The lambda captures this, so a click calls the
												  // dialog's own OnButtonClick with Ok.
												  return OnButtonClick(EAppReturnType::Ok);
											  })] +
			SUniformGridPanel::Slot(1, 0)[SAssignNew(CancelButton, SButton)
											  .Text(LOCTEXT("Cancel", "Cancel"))
											  .ContentPadding(Style.GetMargin(TEXT("StandardDialog.ContentPadding")))
											  .OnClicked_Lambda([this]() {
												  // Cancel follows the same path with
												  // EAppReturnType::Cancel.
												  return OnButtonClick(EAppReturnType::Cancel);
											  })]];
}

// Options must not be null, since it is rooted and shown without a check.
void ZEVWeftaExportDialog::ShowOptions(UObject* Options)
{
	// Rooting keeps the options object from garbage collection while the details view edits it.
	// Closing the window or destroying the dialog undoes this.
	Options->AddToRoot();
	RootedOptions = Options;
	// The lambda captures a copy of the weak pointer rather than this, so it still works if the
	// dialog is destroyed before the window closes.
	SetOnWindowClosed(FOnWindowClosed::CreateLambda([Rooted = RootedOptions](const TSharedRef<SWindow>&) {
		ReleaseFromRoot(Rooted);
	}));

	FPropertyEditorModule& PropertyEditor =
		FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	FDetailsViewArgs DetailsViewArgs;
	DetailsViewArgs.bAllowSearch = false;
	DetailsViewArgs.bHideSelectionTip = true;
	const TSharedRef<IDetailsView> DetailsView = PropertyEditor.CreateDetailView(DetailsViewArgs);
	DetailsView->SetObject(Options);
	OptionsBox->AddSlot()[DetailsView];
	// Autosizing lets the window grow to fit the details panel instead of keeping the 450 by 450
	// size set by the base class.
	SetSizingRule(ESizingRule::Autosized);
}

#undef LOCTEXT_NAMESPACE
