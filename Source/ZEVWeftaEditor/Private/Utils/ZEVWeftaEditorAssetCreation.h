// Copyright ZEV. All Rights Reserved.

#pragma once

// How every asset of the editor module comes into being: in a package under a sanitised path and
// name, taking the place of an object of the same class already there, or after deleting an object
// of another class that holds the name.

#include "CoreMinimal.h"
#include "Misc/PackageName.h"
#include "ObjectTools.h"
#include "PackageTools.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

class USkeleton;

namespace UE::ZEVWeftaEditor::AssetCreation
{
namespace Private
{
/** The sanitised long package name PackagePath/Name. */
FString MakeAssetPackageName(const FString& PackagePath, const FString& Name);

/**
 * Frees ObjectName in Package for a new object of Class. An object of Class (or of a subclass) is
 * told that it is about to change: the new object takes its place. An object of another class is
 * deleted with the reference check and garbage is collected; Package is then fetched again with
 * GetPackage, since the collection may have taken it too. False, with nothing changed, when that
 * object cannot be deleted.
 */
bool MakeRoomForAsset(
	UPackage*& Package, UClass* Class, const FString& ObjectName, TFunctionRef<UPackage*()> GetPackage);

/**
 * Fetches the package with GetPackage, frees the sanitised Name in it for an object of class T and
 * has MakeObject(Package, ObjectName) create the asset there. Null when the name cannot be freed.
 */
template <typename T, typename MakeObjectType>
T* PlaceAsset(const FString& Name, TFunctionRef<UPackage*()> GetPackage, const MakeObjectType& MakeObject)
{
	UPackage* Package = GetPackage();
	const FString ObjectName = ObjectTools::SanitizeObjectName(Name);
	if (!MakeRoomForAsset(Package, T::StaticClass(), ObjectName, GetPackage))
	{
		return nullptr;
	}
	return MakeObject(Package, FName(*ObjectName));
}

/** PlaceAsset in the package PackagePath/Name (sanitised). */
template <typename T, typename MakeObjectType>
T* PlaceAssetInPackagePath(const FString& PackagePath, const FString& Name, const MakeObjectType& MakeObject)
{
	const FString PackageName = MakeAssetPackageName(PackagePath, Name);
	const auto GetPackage = [&PackageName] {
		return CreatePackage(*PackageName);
	};
	return PlaceAsset<T>(Name, GetPackage, MakeObject);
}

/** Makes the new object of class T in the package under the object name, with Flags and RF_Public. */
template <typename T>
auto MakeNewAsset(EObjectFlags Flags)
{
	return [Flags](UPackage* Package, FName ObjectName) {
		return NewObject<T>(Package, ObjectName, Flags | RF_Public);
	};
}
} // namespace Private

/**
 * Creates an asset of class T named Name in the package PackagePath/Name (both sanitised), with
 * Flags and RF_Public. Null when another asset holds the name and is still referenced.
 */
template <typename T>
T* CreateOrReplaceAsset(const FString& PackagePath, const FString& Name, EObjectFlags Flags)
{
	return Private::PlaceAssetInPackagePath<T>(PackagePath, Name, Private::MakeNewAsset<T>(Flags));
}

/**
 * Creates an asset of class T named Name in a package of its own beside Outer's package: for an
 * outer in /Game/Garments/Shirt, the package /Game/Garments/Name. With the transient package as
 * Outer the asset stays in the transient package under its plain name, as everything built for
 * the preview does. Null when another asset holds the name and is still referenced.
 */
template <typename T>
T* CreateOrReplaceAsset(UObject* Outer, const FString& Name, EObjectFlags Flags)
{
	check(Outer);

	const FString Folder = FPackageName::GetLongPackagePath(Outer->GetOutermost()->GetName());
	const FString PackageName = Private::MakeAssetPackageName(Folder, Name);
	const bool bTransientOuter = Outer == GetTransientPackage();
	const auto GetPackage = [&PackageName, bTransientOuter] {
		return bTransientOuter ? GetTransientPackage() : CreatePackage(*PackageName);
	};
	return Private::PlaceAsset<T>(Name, GetPackage, Private::MakeNewAsset<T>(Flags));
}

/**
 * As the path form of CreateOrReplaceAsset, but the new skeleton is a duplicate of Source (with
 * Source's flags).
 */
USkeleton* DuplicateOrReplaceAsset(USkeleton* Source, const FString& PackagePath, const FString& Name);

/** Name with everything but ASCII letters, digits and underscores dropped. */
FString StripToIdentifierChars(const FString& Name);
} // namespace UE::ZEVWeftaEditor::AssetCreation
