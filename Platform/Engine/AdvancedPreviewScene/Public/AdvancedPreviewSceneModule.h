// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FAdvancedPreviewScene;
class SWidget;
class UObject;
class UStruct;

// The module "AdvancedPreviewScene": makes the settings panel of an asset editor's preview scene.
class ADVANCEDPREVIEWSCENE_API FAdvancedPreviewSceneModule : public IModuleInterface
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPreviewSceneChanged, TSharedRef<FAdvancedPreviewScene>);

	// Customisations of the panel's details; headless they are kept but change nothing shown.
	struct FDetailCustomizationInfo
	{
		UStruct* Struct = nullptr;
	};
	struct FPropertyTypeCustomizationInfo
	{
		FName StructName;
	};
	// An event the panel follows: when it is told a new preview scene, the panel shows that one.
	struct FDetailDelegates
	{
		FOnPreviewSceneChanged* OnPreviewSceneChangedDelegate = nullptr;
	};

	// The settings panel of the preview scene (widget type "SAdvancedPreviewDetailsTab"): the
	// scene's current profile and floor offset, and the additional settings object's name when
	// one is given. The panel holds the scene weakly.
	TSharedRef<SWidget> CreateAdvancedPreviewSceneSettingsWidget(const TSharedRef<FAdvancedPreviewScene>& PreviewScene,
		UObject* AdditionalSettings = nullptr,
		const TArray<FDetailCustomizationInfo>& DetailCustomizations = TArray<FDetailCustomizationInfo>(),
		const TArray<FPropertyTypeCustomizationInfo>& PropertyTypeCustomizations =
			TArray<FPropertyTypeCustomizationInfo>(),
		const TArray<FDetailDelegates>& Delegates = TArray<FDetailDelegates>());
};
