// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "Modules/ModuleInterface.h"

class IDetailsView;

// The module "PropertyEditor": makes details views.
class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);
};
