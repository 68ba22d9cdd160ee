/*
 * Implements the asset registry as one process-wide object with two maps keyed by object path. One
 * map holds assets reported in memory through AssetCreated and AssetDeleted, the other assets read
 * from package files by ScanPathsSynchronous. Queries walk both through ForEachAsset, where an
 * in-memory entry hides an on-disk entry with the same path unless only on-disk assets are asked
 * for. A scan replaces what it recorded earlier for each package it reads, and drops recorded
 * packages under the scanned root whose files it no longer finds. Queries never scan, so on-disk
 * results show the last scan of each path.
 */
#include "AssetRegistry/AssetRegistryModule.h"

#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/PackageFile.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

#include <filesystem>

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
class FAssetRegistryImpl final : public IAssetRegistry
{
public:
	bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive,
		bool bIncludeOnlyOnDiskAssets) const override
	{
		const FString Path = PackagePath.ToString();
		// The trailing slash keeps a recursive search of /Game/Maps from matching /Game/MapsOld.
		const FString Prefix = Path + TEXT("/");
		ForEachAsset(bIncludeOnlyOnDiskAssets, [&](const FAssetData& Asset) {
			const FString AssetPath = Asset.PackagePath.ToString();
			// An asset directly in Path always matches, and one in a deeper path matches only when
			// the search is recursive.
			if (AssetPath == Path || (bRecursive && AssetPath.StartsWith(Prefix)))
			{
				OutAssetData.Add(Asset);
			}
		});
		return true;
	}

	bool GetAssetsByClass(
		FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
	{
		// The class is looked up only for a subclass search. If no UClass with that path is found,
		// only exact class matches are returned.
		const UClass* BaseClass = bSearchSubClasses ? FindObject<UClass>(nullptr, *ClassPathName.ToString()) : nullptr;
		// Passes false, so in-memory assets hide on-disk ones here as well.
		ForEachAsset(false, [&](const FAssetData& Asset) {
			if (Asset.AssetClassPath == ClassPathName || (BaseClass && Asset.IsInstanceOf(BaseClass)))
			{
				OutAssetData.Add(Asset);
			}
		});
		return true;
	}

	bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override
	{
		ForEachAsset(bIncludeOnlyOnDiskAssets, [&](const FAssetData& Asset) {
			OutAssetData.Add(Asset);
		});
		return true;
	}

	FAssetData GetAssetByObjectPath(
		const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets, bool bSkipARFilteredAssets) const override
	{
		(void)bSkipARFilteredAssets;
		const FString Path = ObjectPath.ToString();
		// Memory is searched first and disk second. Asking for on-disk assets only skips the
		// memory map.
		const FAssetData* Found = bIncludeOnlyOnDiskAssets ? nullptr : Assets.Find(Path);
		if (Found == nullptr)
		{
			Found = OnDiskAssets.Find(Path);
		}
		return Found ? *Found : FAssetData();
	}

	void ScanPathsSynchronous(
		const TArray<FString>& InPaths, bool bForceRescan, bool bIgnoreDenyListScanFilters) override
	{
		(void)bForceRescan;
		(void)bIgnoreDenyListScanFilters;
		for (const FString& Path : InPaths)
		{
			// The slash makes Root match only packages below the path, so /Game becomes /Game/.
			const FString Root = Path.EndsWith(TEXT("/")) ? Path : Path + TEXT("/");
			FString Folder;
			if (!FPackageName::TryConvertLongPackageNameToFilename(Root, Folder))
			{
				// A path under no mounted content folder is logged and skipped, and the rest of
				// the list is still scanned.
				UE_LOG(LogAssetRegistry, Warning, TEXT("Not scanned: %s is under no mounted content folder"), *Path);
				continue;
			}
			ScanFolder(Root, Folder);
		}
	}

	void AssetCreated(UObject* NewAsset) override
	{
		if (NewAsset == nullptr || !NewAsset->IsAsset())
		{
			return;
		}
		const FAssetData Data(NewAsset);
		// Adding under an object path that is already present replaces the earlier entry.
		Assets.Add(Data.GetObjectPathString(), Data);
		UE_LOG(LogAssetRegistry, Verbose, TEXT("Asset created: %s"), *Data.GetFullName());
	}

	void AssetDeleted(UObject* DeletedAsset) override
	{
		if (DeletedAsset == nullptr)
		{
			return;
		}
		// Only the in-memory entry is removed. An on-disk entry with the same path becomes visible
		// to queries again.
		Assets.Remove(FAssetData(DeletedAsset).GetObjectPathString());
	}

private:
	// The assets reported in memory, then those found on disk and not in memory.
	template <typename FVisitor>
	void ForEachAsset(bool bOnlyOnDisk, const FVisitor& Visit) const
	{
		if (!bOnlyOnDisk)
		{
			for (const TPair<FString, FAssetData>& Entry : Assets)
			{
				Visit(Entry.Value);
			}
		}
		for (const TPair<FString, FAssetData>& Entry : OnDiskAssets)
		{
			// An in-memory entry with the same key hides this one, unless only disk is wanted.
			if (bOnlyOnDisk || !Assets.Contains(Entry.Key))
			{
				Visit(Entry.Value);
			}
		}
	}

	// Records the public objects directly inside each package file below Folder, the content
	// folder of the long package path Root, as they are on disk now (a package whose file is gone
	// is forgotten).
	void ScanFolder(const FString& Root, const FString& Folder)
	{
		std::error_code Error;
		const std::filesystem::path Directory(TCHAR_TO_UTF8(*Folder));
		const std::string Extension = TCHAR_TO_UTF8(*FPackageName::GetAssetPackageExtension());
		TSet<FString> FoundPackages;
		for (std::filesystem::recursive_directory_iterator It(Directory, Error), End; !Error && It != End;
			 It.increment(Error))
		{
			// Only regular files with the asset package extension are read. Directories and other
			// files are skipped.
			if (!It->is_regular_file() || It->path().extension() != Extension)
			{
				continue;
			}
			FString PackageName;
			if (!FPackageName::TryConvertFilenameToLongPackageName(
					UTF8_TO_TCHAR(It->path().string().c_str()), PackageName))
			{
				continue;
			}
			TArray<UE::CoreUObject::FPackageFileObject> Objects;
			// An unreadable package is logged and left out of FoundPackages, so the clean-up below
			// also drops its earlier entries.
			if (!UE::CoreUObject::ReadPackageFileTopLevelObjects(PackageName, Objects))
			{
				UE_LOG(LogAssetRegistry, Warning, TEXT("Not scanned: %s cannot be read"), *PackageName);
				continue;
			}
			FoundPackages.Add(PackageName);
			// Earlier entries of this package are cleared first, so objects no longer in the file
			// do not remain.
			ForgetPackage(PackageName);
			for (const UE::CoreUObject::FPackageFileObject& Object : Objects)
			{
				// Only public top-level objects are recorded as assets.
				if (Object.Flags & RF_Public)
				{
					const FAssetData Data(FName(*PackageName), FName(*FPackageName::GetLongPackagePath(PackageName)),
						FName(*Object.Name), FTopLevelAssetPath(Object.ClassPath));
					OnDiskAssets.Add(Data.GetObjectPathString(), Data);
				}
			}
		}
		// Keys are gathered first because a TMap must not be changed while it is iterated.
		TArray<FString> Gone;
		for (const TPair<FString, FAssetData>& Entry : OnDiskAssets)
		{
			const FString PackageName = Entry.Value.PackageName.ToString();
			// Only packages under this scan's root can be dropped, so scanning /Game/A leaves the
			// entries of /Game/B alone.
			if (PackageName.StartsWith(Root) && !FoundPackages.Contains(PackageName))
			{
				Gone.Add(Entry.Key);
			}
		}
		for (const FString& Key : Gone)
		{
			OnDiskAssets.Remove(Key);
		}
	}

	// Drops every on-disk entry of one package, gathering the keys before removing them for the
	// same iteration reason.
	void ForgetPackage(const FString& PackageName)
	{
		TArray<FString> Keys;
		for (const TPair<FString, FAssetData>& Entry : OnDiskAssets)
		{
			if (Entry.Value.PackageName.ToString() == PackageName)
			{
				Keys.Add(Entry.Key);
			}
		}
		for (const FString& Key : Keys)
		{
			OnDiskAssets.Remove(Key);
		}
	}

	// Keyed by object path, in the order the assets were reported.
	TMap<FString, FAssetData> Assets;
	// What the last scans found in package files, keyed by object path.
	TMap<FString, FAssetData> OnDiskAssets;
};
}

IAssetRegistry* IAssetRegistry::Get()
{
	// Created on the first call and never deleted. The function-local static makes that first
	// creation thread-safe.
	static FAssetRegistryImpl* Registry = new FAssetRegistryImpl();
	return Registry;
}

IAssetRegistry& IAssetRegistry::GetChecked()
{
	IAssetRegistry* Registry = Get();
	checkf(Registry, TEXT("The asset registry is not available"));
	return *Registry;
}

// The module's methods forward to the single registry object.
IAssetRegistry& FAssetRegistryModule::Get() const
{
	return IAssetRegistry::GetChecked();
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	IAssetRegistry::GetChecked().AssetCreated(NewAsset);
}

void FAssetRegistryModule::AssetDeleted(UObject* DeletedAsset)
{
	IAssetRegistry::GetChecked().AssetDeleted(DeletedAsset);
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
