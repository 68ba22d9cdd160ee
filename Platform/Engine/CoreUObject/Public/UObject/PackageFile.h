#pragma once

#include "CoreMinimal.h"

namespace UE::CoreUObject
{
// Whether the package file of an object path ("/Game/Pkg.Object") holds an
// object of that path, read without loading anything.
COREUOBJECT_API bool DoesPackageFileContainObject(const FString& ObjectPath);
}
