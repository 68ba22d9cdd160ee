#pragma once

#include "CoreMinimal.h"

class UObject;

// The path of an object directly inside a package: "/Package/Name.AssetName".
struct COREUOBJECT_API FTopLevelAssetPath
{
	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName)
		: PackageName(InPackageName)
		, AssetName(InAssetName)
	{
	}
	// Parses "/Package/Name.AssetName"; anything else gives a null path.
	explicit FTopLevelAssetPath(const FString& Path) { TrySetPath(Path); }
	explicit FTopLevelAssetPath(const TCHAR* Path) { TrySetPath(FString(Path)); }
	// The path of an object whose outer is a package; null for other objects.
	explicit FTopLevelAssetPath(const UObject* Object);

	bool TrySetPath(const FString& Path);

	FName GetPackageName() const { return PackageName; }
	FName GetAssetName() const { return AssetName; }
	FString ToString() const;
	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	bool IsNull() const { return PackageName.IsNone() && AssetName.IsNone(); }
	void Reset() { *this = FTopLevelAssetPath(); }

	bool operator==(const FTopLevelAssetPath& Other) const
	{
		return PackageName == Other.PackageName && AssetName == Other.AssetName;
	}
	friend uint32 GetTypeHash(const FTopLevelAssetPath& Path)
	{
		return HashCombineFast(GetTypeHash(Path.PackageName), GetTypeHash(Path.AssetName));
	}

private:
	FName PackageName;
	FName AssetName;
};
