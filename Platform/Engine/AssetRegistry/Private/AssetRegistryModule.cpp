#include "AssetRegistry/AssetRegistryModule.h"

#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssetRegistry, Log, All);

namespace
{
class FAssetRegistryImpl final : public IAssetRegistry
{
public:
	bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive,
		bool bIncludeOnlyOnDiskAssets) const override
	{
		(void)bIncludeOnlyOnDiskAssets;
		const FString Path = PackagePath.ToString();
		const FString Prefix = Path + TEXT("/");
		for (const TPair<FString, FAssetData>& Entry : Assets)
		{
			const FString AssetPath = Entry.Value.PackagePath.ToString();
			if (AssetPath == Path || (bRecursive && AssetPath.StartsWith(Prefix)))
			{
				OutAssetData.Add(Entry.Value);
			}
		}
		return true;
	}

	bool GetAssetsByClass(
		FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
	{
		const UClass* BaseClass = bSearchSubClasses ? FindObject<UClass>(nullptr, *ClassPathName.ToString()) : nullptr;
		for (const TPair<FString, FAssetData>& Entry : Assets)
		{
			if (Entry.Value.AssetClassPath == ClassPathName || (BaseClass && Entry.Value.IsInstanceOf(BaseClass)))
			{
				OutAssetData.Add(Entry.Value);
			}
		}
		return true;
	}

	bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const override
	{
		(void)bIncludeOnlyOnDiskAssets;
		for (const TPair<FString, FAssetData>& Entry : Assets)
		{
			OutAssetData.Add(Entry.Value);
		}
		return true;
	}

	FAssetData GetAssetByObjectPath(
		const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets, bool bSkipARFilteredAssets) const override
	{
		(void)bIncludeOnlyOnDiskAssets;
		(void)bSkipARFilteredAssets;
		const FAssetData* Found = Assets.Find(ObjectPath.ToString());
		return Found ? *Found : FAssetData();
	}

	void AssetCreated(UObject* NewAsset) override
	{
		if (NewAsset == nullptr || !NewAsset->IsAsset())
		{
			return;
		}
		const FAssetData Data(NewAsset);
		Assets.Add(Data.GetObjectPathString(), Data);
		UE_LOG(LogAssetRegistry, Verbose, TEXT("Asset created: %s"), *Data.GetFullName());
	}

	void AssetDeleted(UObject* DeletedAsset) override
	{
		if (DeletedAsset == nullptr)
		{
			return;
		}
		Assets.Remove(FAssetData(DeletedAsset).GetObjectPathString());
	}

private:
	// Keyed by object path, in the order the assets were reported.
	TMap<FString, FAssetData> Assets;
};
}

IAssetRegistry* IAssetRegistry::Get()
{
	static FAssetRegistryImpl* Registry = new FAssetRegistryImpl();
	return Registry;
}

IAssetRegistry& IAssetRegistry::GetChecked()
{
	IAssetRegistry* Registry = Get();
	checkf(Registry, TEXT("The asset registry is not available"));
	return *Registry;
}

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
