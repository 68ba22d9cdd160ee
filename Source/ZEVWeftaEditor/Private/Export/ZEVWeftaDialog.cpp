// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaDialog.h"

#include "Widgets/SBoxPanel.h"

ZEVWeftaDialog::~ZEVWeftaDialog()
{
	ContentBox.Reset();
}

// Makes a fixed 450 by 450 window whose only content is an empty vertical box. ContentBox keeps
// that box so that derived dialogs can add slots to it.
void ZEVWeftaDialog::Construct(const FArguments& InArgs)
{
	SWindow::Construct(SWindow::FArguments()
						   .Title(InArgs._Title)
						   .SupportsMaximize(false)
						   .SupportsMinimize(false)
						   .ClientSize(FVector2D(450.0, 450.0))[SAssignNew(ContentBox, SVerticalBox)]);
}
