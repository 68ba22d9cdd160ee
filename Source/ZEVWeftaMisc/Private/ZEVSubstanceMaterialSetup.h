// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class UMaterialInstance;

namespace UE::ZEVWeftaMisc
{
/** Makes the material two-sided and sets its "Tiling" parameters from the UV transform. */
void SetUpSubstanceMaterial(UMaterialInstance& Material, const FTransform3f& UVTransform);

/** A dynamic instance of the engine's default surface material, in the transient package. */
UMaterialInstance* MakeDefaultMaterialInstance();
} // namespace UE::ZEVWeftaMisc
