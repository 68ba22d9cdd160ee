// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceMaterialSetup.h"

#include "MaterialDomain.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"
#include "ZEVSubstanceParameterGroups.h"
#include "ZEVSubstanceTiling.h"

namespace UE::ZEVWeftaMisc
{
void SetUpSubstanceMaterial(UMaterialInstance& Material, const FTransform3f& UVTransform)
{
	// Garments show their inside: the cloth is a single surface.
	Material.BasePropertyOverrides.bOverride_TwoSided = true;
	// The override flag and the value are both set. With the value alone, the parent's
	// two-sidedness would still apply.
	Material.BasePropertyOverrides.TwoSided = true;

	// Every group is gathered, not just "Tiling". WriteOverriddenParameters clears all overrides
	// first, so only what these groups hold survives the write.
	TArray<FZEVEditorParameterGroup> Groups = GatherParameterGroups(Material);
	if (FZEVEditorParameterGroup* Tiling = FindParameterGroup(Groups, TilingGroupName))
	{
		SetTilingParameters(*Tiling, UVTransform);
	}
	// The tiling changes live in Groups. Without this write they would never reach the material.
	WriteOverriddenParameters(Material, Groups);
}

UMaterialInstance* MakeDefaultMaterialInstance()
{
	// Being in the transient package, this instance is not saved as an asset.
	return UMaterialInstanceDynamic::Create(UMaterial::GetDefaultMaterial(MD_Surface), GetTransientPackage());
}
} // namespace UE::ZEVWeftaMisc
