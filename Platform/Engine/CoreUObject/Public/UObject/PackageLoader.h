#pragma once

#include "CoreMinimal.h"

class UPackage;

namespace UE::CoreUObject
{
// Loads a package that is not in memory (by its long package name) and
// returns it, or null. Without one, LoadPackage and LoadObject read package
// files from the mounted content folders; a test installs one to stand in for
// the files, and installs an empty one to go back to them.
using FPackageLoader = TFunction<UPackage*(const FString& LongPackageName, uint32 LoadFlags)>;

COREUOBJECT_API void SetPackageLoader(FPackageLoader Loader);
}
