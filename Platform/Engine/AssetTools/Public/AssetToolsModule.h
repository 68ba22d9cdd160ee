/*
 * Declares the AssetTools module: Get returns its asset tools, and the static GetModule loads the
 * module by name first.
 */
#pragma once

#include "CoreMinimal.h"
#include "IAssetTools.h"
#include "Modules/ModuleInterface.h"

// The module "AssetTools": reached with
// FModuleManager::LoadModuleChecked<FAssetToolsModule>("AssetTools").Get().
class ASSETTOOLS_API FAssetToolsModule : public IModuleInterface
{
public:
	virtual IAssetTools& Get() const;
	static IAssetTools& GetModule();
};
