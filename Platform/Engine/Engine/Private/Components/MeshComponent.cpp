/*
 * Resolves a mesh component's material slots. A non-null override at an index wins, otherwise the
 * mesh's own material is used, and the slot count is the larger of the two lists.
 */
#include "Components/MeshComponent.h"

#include "Materials/MaterialInterface.h"

int32 UMeshComponent::GetNumMaterials() const
{
	return FMath::Max(GetNumMeshMaterials(), OverrideMaterials.Num());
}

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
	if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex])
	{
		return OverrideMaterials[ElementIndex];
	}
	// A negative index, or one past both lists, gives null. For example, with 2 mesh materials and
	// 4 overrides whose index 3 is null, GetMaterial(3) returns null.
	return ElementIndex >= 0 && ElementIndex < GetNumMeshMaterials() ? GetMeshMaterial(ElementIndex) : nullptr;
}

TArray<UMaterialInterface*> UMeshComponent::GetMaterials() const
{
	TArray<UMaterialInterface*> Materials;
	const int32 Count = GetNumMaterials();
	Materials.Reserve(Count);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Materials.Add(GetMaterial(Index));
	}
	return Materials;
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	checkf(ElementIndex >= 0, TEXT("SetMaterial(%d) on %s"), ElementIndex, *GetName());
	if (OverrideMaterials.Num() <= ElementIndex)
	{
		// Growing pads with null entries, which still fall back to the mesh's materials.
		OverrideMaterials.SetNum(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
	MarkRenderStateDirty();
}
