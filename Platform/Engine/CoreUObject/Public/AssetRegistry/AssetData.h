#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

// What the asset registry knows of one asset: where it lives and its class.
struct COREUOBJECT_API FAssetData
{
	FAssetData() = default;
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPathName);
	explicit FAssetData(const UObject* InAsset, bool bAllowBlueprintClass = false);

	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	// "/Game/Folder/Package.Asset".
	FString GetObjectPathString() const;
	FSoftObjectPath GetSoftObjectPath() const;
	// "Class /Game/Folder/Package.Asset".
	FString GetFullName() const;
	UClass* GetClass() const;
	bool IsInstanceOf(const UClass* BaseClass) const;

	bool IsAssetLoaded() const;
	// The asset in memory, or loaded when it is not.
	UObject* GetAsset() const;
	template <class T>
	T* GetAsset() const
	{
		UObject* Asset = GetAsset();
		return Asset && Asset->IsA(T::StaticClass()) ? static_cast<T*>(Asset) : nullptr;
	}

	bool operator==(const FAssetData& Other) const
	{
		return PackageName == Other.PackageName && AssetName == Other.AssetName;
	}
	friend uint32 GetTypeHash(const FAssetData& Data)
	{
		return HashCombineFast(GetTypeHash(Data.PackageName), GetTypeHash(Data.AssetName));
	}

	FName PackageName;
	FName PackagePath;
	FName AssetName;
	FTopLevelAssetPath AssetClassPath;
	uint32 PackageFlags = 0;
};
