// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class USubstanceInstanceFactory;

namespace UE::ZEVWeftaMisc
{
/**
 * Creates the instance factory named Name in the package PackagePath/Name (both sanitised), public
 * and standalone, by the editor module's rule for assets: a factory already there gets
 * PreEditChange and is replaced by the new one; any other object of that name is deleted first
 * (with the reference check) and garbage collected. Null when that object cannot be deleted.
 */
USubstanceInstanceFactory* CreateOrReplaceSubstanceFactory(const FString& PackagePath, const FString& Name);
} // namespace UE::ZEVWeftaMisc
