#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

// What is known of the assets of the session: every asset reported as created
// (and not deleted since), by package path and by class, and the public objects
// directly inside the package files that the last scan of their folder found.
// An asset in memory stands for the file of the same path.
class ASSETREGISTRY_API IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	// The registry of the session (the AssetRegistry module's).
	static IAssetRegistry* Get();
	static IAssetRegistry& GetChecked();

	// Assets whose package is in PackagePath ("/Game/Garments"), or below it when recursive.
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false,
		bool bIncludeOnlyOnDiskAssets = false) const = 0;
	// Assets of a class ("/Script/Engine.Texture2D"), and of its subclasses when asked.
	virtual bool GetAssetsByClass(
		FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	// The asset at that path, or an invalid FAssetData.
	virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets = false,
		bool bSkipARFilteredAssets = true) const = 0;

	// Reads the package files below each long package path ("/Game") as they are on disk now,
	// forgetting packages of those folders whose files are gone. Every scan reads the files again.
	virtual void ScanPathsSynchronous(
		const TArray<FString>& InPaths, bool bForceRescan = false, bool bIgnoreDenyListScanFilters = false) = 0;

	// Objects that are not assets (see UObject::IsAsset) are ignored.
	virtual void AssetCreated(UObject* NewAsset) = 0;
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;
};
