/*
 * Builds asset descriptions either from separate names or from a live object, and derives paths
 * from them. The object path is PackageName, a dot, then AssetName. That object path drives both
 * the search for a loaded object and loading from disk.
 */
#include "AssetRegistry/AssetData.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

FAssetData::FAssetData(
	FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPathName)
	: PackageName(InPackageName)
	, PackagePath(InPackagePath)
	, AssetName(InAssetName)
	, AssetClassPath(InAssetClassPathName)
{
}

FAssetData::FAssetData(const UObject* InAsset, bool bAllowBlueprintClass)
{
	(void)bAllowBlueprintClass;
	// A null asset leaves every field at its default.
	if (InAsset == nullptr)
	{
		return;
	}
	const UPackage* Package = InAsset->GetPackage();
	PackageName = Package->GetFName();
	// For example, package /Game/Maps/Level gives the path /Game/Maps.
	PackagePath = FName(FPackageName::GetLongPackagePath(Package->GetName()));
	AssetName = InAsset->GetFName();
	AssetClassPath = InAsset->GetClass()->GetClassPathName();
	PackageFlags = Package->GetPackageFlags();
}

FString FAssetData::GetObjectPathString() const
{
	// For example, /Game/Maps/Level and Level give /Game/Maps/Level.Level.
	return IsValid() ? PackageName.ToString() + TEXT(".") + AssetName.ToString() : FString();
}

FSoftObjectPath FAssetData::GetSoftObjectPath() const
{
	return IsValid() ? FSoftObjectPath(FTopLevelAssetPath(PackageName, AssetName)) : FSoftObjectPath();
}

FString FAssetData::GetFullName() const
{
	// The class's short name, a space, then the object path, for example StaticMesh
	// /Game/Props/Rock.Rock.
	return AssetClassPath.GetAssetName().ToString() + TEXT(" ") + GetObjectPathString();
}

UClass* FAssetData::GetClass() const
{
	// Searches only among objects already in memory; it does not load the class.
	return AssetClassPath.IsValid() ? FindObject<UClass>(nullptr, *AssetClassPath.ToString()) : nullptr;
}

bool FAssetData::IsInstanceOf(const UClass* BaseClass) const
{
	const UClass* Class = GetClass();
	return Class && Class->IsChildOf(BaseClass);
}

bool FAssetData::IsAssetLoaded() const
{
	return IsValid() && StaticFindObject(nullptr, nullptr, *GetObjectPathString()) != nullptr;
}

UObject* FAssetData::GetAsset() const
{
	if (!IsValid())
	{
		return nullptr;
	}
	UObject* Found = StaticFindObject(nullptr, nullptr, *GetObjectPathString());
	// Looks in memory first and loads only when the object is not there.
	return Found ? Found : StaticLoadObject(UObject::StaticClass(), nullptr, *GetObjectPathString());
}
