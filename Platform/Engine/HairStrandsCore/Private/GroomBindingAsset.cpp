/*
 * Decides whether a groom can be bound to a geometry cache and records the answer in bIsValid.
 * Build asserts on unsupported setups and logs any other problem. PostLoad treats unsupported
 * saved settings as invalid instead of asserting.
 */
#include "GroomBindingAsset.h"

DEFINE_LOG_CATEGORY(LogGroomBinding);

void UGroomBindingAsset::Build()
{
	checkf(GroomBindingType == EGroomBindingMeshType::GeometryCache,
		TEXT("%s: only bindings to geometry caches are supported"), *GetName());
	checkf(SourceGeometryCache == nullptr || SourceGeometryCache == TargetGeometryCache,
		TEXT("%s: transferring a groom from another geometry cache is not supported"), *GetName());
	const FString Problem = FindBindingProblem();
	bIsValid = Problem.IsEmpty();
	if (!bIsValid)
	{
		UE_LOG(LogGroomBinding, Warning, TEXT("%s cannot be built: %s"), *GetPathName(), *Problem);
	}
}

void UGroomBindingAsset::PostLoad()
{
	Super::PostLoad();
	// Here a source cache counts as invalid even when it equals the target.
	bIsValid = GroomBindingType == EGroomBindingMeshType::GeometryCache && SourceGeometryCache == nullptr &&
		FindBindingProblem().IsEmpty();
}

FString UGroomBindingAsset::FindBindingProblem() const
{
	if (Groom == nullptr)
	{
		return TEXT("it has no groom");
	}
	if (TargetGeometryCache == nullptr)
	{
		return TEXT("it has no target geometry cache");
	}
	TArray<FGeometryCacheMeshData> MeshDatas;
	// Only the frame at time 0 is checked. A single mesh with any indices is enough to bind.
	TargetGeometryCache->GetMeshDataAtTime(0.0f, MeshDatas);
	for (const FGeometryCacheMeshData& MeshData : MeshDatas)
	{
		if (MeshData.Indices.Num() > 0)
		{
			return FString();
		}
	}
	return FString::Printf(TEXT("%s has no triangles at its start"), *TargetGeometryCache->GetPathName());
}
