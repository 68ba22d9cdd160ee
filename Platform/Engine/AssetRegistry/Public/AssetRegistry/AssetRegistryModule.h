#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

// The module "AssetRegistry": reached with
// FModuleManager::LoadModuleChecked<FAssetRegistryModule>("AssetRegistry").Get().
class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	virtual IAssetRegistry& Get() const;
	static IAssetRegistry& GetRegistry() { return IAssetRegistry::GetChecked(); }

	// Tell the registry about an asset made or deleted in memory.
	static void AssetCreated(UObject* NewAsset);
	static void AssetDeleted(UObject* DeletedAsset);
};
