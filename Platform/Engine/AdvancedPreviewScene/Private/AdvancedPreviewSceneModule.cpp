// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewSceneModule.h"

#include "SAdvancedPreviewDetailsTab.h"
#include "Modules/ModuleManager.h"

// The detail and property-type customisations are accepted and dropped. Only the scene, the
// additional settings object and the scene-changed delegates reach the panel.
TSharedRef<SWidget> FAdvancedPreviewSceneModule::CreateAdvancedPreviewSceneSettingsWidget(
	const TSharedRef<FAdvancedPreviewScene>& PreviewScene, UObject* AdditionalSettings,
	const TArray<FDetailCustomizationInfo>& DetailCustomizations,
	const TArray<FPropertyTypeCustomizationInfo>& PropertyTypeCustomizations, const TArray<FDetailDelegates>& Delegates)
{
	(void)DetailCustomizations;
	(void)PropertyTypeCustomizations;
	return SNew(SAdvancedPreviewDetailsTab, PreviewScene).AdditionalSettings(AdditionalSettings).Delegates(Delegates);
}

// Registers this class as the module named AdvancedPreviewScene.
IMPLEMENT_MODULE(FAdvancedPreviewSceneModule, AdvancedPreviewScene)
