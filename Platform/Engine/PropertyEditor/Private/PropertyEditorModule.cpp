// Copyright ZEV. All Rights Reserved.

#include "PropertyEditorModule.h"

#include "Modules/ModuleManager.h"
#include "SDetailsView.h"

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs& DetailsViewArgs)
{
	// Each call builds a new view that stays empty until objects are set.
	return SNew(SDetailsView, DetailsViewArgs);
}

// Registers the module class under the name PropertyEditor.
IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)
