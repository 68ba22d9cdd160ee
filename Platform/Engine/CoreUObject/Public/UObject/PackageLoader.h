#pragma once

#include "CoreMinimal.h"

class UPackage;

namespace UE::CoreUObject
{
// Loads a package that is not in memory (by its long package name) and
// returns it, or null. The step that defines how content is stored installs
// one; until then LoadPackage and LoadObject only find what is in memory.
using FPackageLoader = TFunction<UPackage*(const FString& LongPackageName, uint32 LoadFlags)>;

COREUOBJECT_API void SetPackageLoader(FPackageLoader Loader);
}
