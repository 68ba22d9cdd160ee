// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "ZEVSubstanceMaterialBridge.h"

/**
 * The Substance material bridge. It is its own module because it links against the Substance
 * plug-in: the editor module loads it by name only when that plug-in is installed and enabled,
 * and reaches CreateSubstanceMaterial through the module object.
 */
class ZEVWEFTAMISC_API FZEVWeftaMiscModule : public IZEVSubstanceMaterialBridge
{
public:
	virtual void StartupModule() override {}
	virtual void PreUnloadCallback() override {}
	virtual void PostLoadCallback() override {}
	virtual void ShutdownModule() override {}
	virtual bool SupportsDynamicReloading() override { return true; }
	virtual bool SupportsAutomaticShutdown() override { return true; }
	virtual bool IsGameModule() const override { return false; }

	/**
	 * Makes the Substance assets of the archive at SbsarFilePath under PackagePath, named after
	 * MaterialName: an instance factory, and per graph a graph instance with its rendered outputs
	 * and a material instance whose "Tiling" parameters carry UVTransform. PresetXml (empty for
	 * none) is applied to every graph instance. OutMaterial receives the last graph's material,
	 * or a dynamic instance of the default material when no graph made one. False when the
	 * archive cannot be read or holds no graph.
	 */
	virtual bool CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
		FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial) override;
};
