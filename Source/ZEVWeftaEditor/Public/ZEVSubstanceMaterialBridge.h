// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UMaterialInstance;

/**
 * What the editor module asks of the Substance material bridge, the module "ZEVWeftaMisc". The
 * editor module never links against the bridge (which links against the Substance plug-in): it
 * loads the module by name and calls this operation through the module object, so the bridge's
 * module class implements this interface, and its one operation of its own comes after those of
 * IModuleInterface.
 */
class IZEVSubstanceMaterialBridge : public IModuleInterface
{
public:
	/** The name the bridge's module registers under. */
	static constexpr const TCHAR* ModuleName = TEXT("ZEVWeftaMisc");

	/**
	 * Builds the Substance assets of one archive under PackagePath, named after MaterialName, and
	 * hands back the material instance of the first graph. PresetXml is empty for no preset;
	 * UVTransform carries the tiling (scale), offset (translation) and rotation about Z. True when
	 * the archive held at least one graph.
	 */
	virtual bool CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
		FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial) = 0;
};
