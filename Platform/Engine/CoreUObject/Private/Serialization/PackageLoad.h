#pragma once

#include "CoreMinimal.h"

class UPackage;

namespace UE::CoreUObject::PackageFile
{
// Reads the package's file from its mount point's content folder; null when
// there is none or it cannot be read (the reason is logged, except that a
// missing file is left to the caller).
UPackage* LoadPackageFile(const FString& LongPackageName, uint32 LoadFlags);
}
