// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceMaterialSetup.h"

#include "Materials/MaterialInstance.h"

namespace UE::ZEVWeftaMisc
{
void SetUpSubstanceMaterial(UMaterialInstance& Material, const FTransform3f& UVTransform)
{
	(void)UVTransform;
	UE_LOG(LogTemp, Warning, TEXT("%s keeps its template's tiling: material parameters are not available yet."),
		*Material.GetName());
}

UMaterialInstance* MakeDefaultMaterialInstance()
{
	UE_LOG(LogTemp, Warning, TEXT("No dynamic material instance: the default material is not available yet."));
	return nullptr;
}
} // namespace UE::ZEVWeftaMisc
