#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

namespace UE::CoreUObject
{
// Whether the package file of an object path ("/Game/Pkg.Object") holds an
// object of that path, read without loading anything.
COREUOBJECT_API bool DoesPackageFileContainObject(const FString& ObjectPath);

// An object directly inside a package, as its package file lists it.
struct FPackageFileObject
{
	FString Name;
	// The class's path name ("/Script/Engine.StaticMesh").
	FString ClassPath;
	EObjectFlags Flags = RF_NoFlags;
};

// The objects directly inside the package LongPackageName as its file lists them, read without
// loading anything; false when there is no readable file.
COREUOBJECT_API bool ReadPackageFileTopLevelObjects(const FString& LongPackageName, TArray<FPackageFileObject>& Out);
}
