// Copyright ZEV. All Rights Reserved.

// The fur of a saved geometry cache: grooms grown on its first sample, their hair materials and
// their bindings to the cache, each an asset of the project.

#include "AssetRegistry/AssetRegistryModule.h"
#include "GeometryCache.h"
#include "GeometryCacheMeshData.h"
#include "GroomAsset.h"
#include "GroomBindingAsset.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"
#include "Utils/ZEVWeftaEditorGeometryCache.h"

namespace UE::ZEVWeftaEditor::GeometryCache
{
using namespace UE::ZEVWeftaEditor::Fur;

namespace
{
/** The binding's points for carrying a groom over from a source mesh; there is none here. */
constexpr int32 BindingInterpolationPoints = 100;

// True when the batch's triangles stay inside Indices: StartIndex plus three indices per triangle
// must not pass the count. For example, StartIndex 6 with NumTriangles 2 needs 12 indices. The sum
// is taken in 64 bits so that large 32-bit values cannot wrap around and pass the check.
bool BatchFitsIndices(const FGeometryCacheMeshData& MeshData, const FGeometryCacheMeshBatchInfo& Batch)
{
	return (uint64)Batch.StartIndex + 3 * (uint64)Batch.NumTriangles <= (uint64)MeshData.Indices.Num();
}

/** Tangent Y as the engine derives it for a mesh vertex: normal x tangent X, times the normal's bitangent sign. */
FVector3f DeriveTangentY(const FPackedNormal& TangentX, const FPackedNormal& TangentZ)
{
	const FVector4f Z = TangentZ.ToFVector4f();
	// W of the packed normal carries the bitangent sign (plus or minus one), so the cross product
	// flips for a vertex whose sign is negative.
	return FVector3f::CrossProduct(FVector3f(Z.X, Z.Y, Z.Z), TangentX.ToFVector3f()) * Z.W;
}

// Each of tangents X, tangents Z and UVs must have one entry per position, because the fabric
// reads all three at every vertex index.
bool HasVertexArrays(const FGeometryCacheMeshData& MeshData)
{
	const int32 NumVertices = MeshData.Positions.Num();
	return MeshData.TangentsX.Num() == NumVertices && MeshData.TangentsZ.Num() == NumVertices &&
		MeshData.TextureCoordinates.Num() == NumVertices;
}

/** A new asset package PackagePath/AssetName. */
UPackage* CreateAssetPackage(const FString& PackagePath, const FString& AssetName)
{
	return CreatePackage(*(PackagePath + TEXT("/") + AssetName));
}
} // namespace

FZEVFurFabric GatherGeometryCacheFabric(const FGeometryCacheMeshData& MeshData, int32 MaterialIndex)
{
	FZEVFurFabric Fabric;
	// Every triangle index is checked against the number of positions, which is what the vertex
	// arrays are later required to match.
	const uint32 NumVertices = (uint32)MeshData.Positions.Num();
	for (const FGeometryCacheMeshBatchInfo& Batch : MeshData.BatchesInfo)
	{
		if (Batch.MaterialIndex != (uint32)MaterialIndex)
		{
			continue;
		}
		// One bad batch discards the whole fabric, including triangles already gathered from
		// earlier batches of the same material.
		if (!BatchFitsIndices(MeshData, Batch))
		{
			UE_LOG(LogTemp, Warning,
				TEXT("No fur on material %d: a batch of the geometry cache reaches past its indices."), MaterialIndex);
			return FZEVFurFabric();
		}
		// The batch's corners are read in order. For example, StartIndex 9 with NumTriangles 2
		// reads Indices[9] through Indices[14].
		for (uint32 Corner = 0; Corner < 3 * Batch.NumTriangles; ++Corner)
		{
			const uint32 Index = MeshData.Indices[(int32)(Batch.StartIndex + Corner)];
			if (Index >= NumVertices)
			{
				UE_LOG(LogTemp, Warning,
					TEXT("No fur on material %d: a triangle of the geometry cache names vertex %u of %u."),
					MaterialIndex, Index, NumVertices);
				return FZEVFurFabric();
			}
			Fabric.Indices.Add((int32)Index);
		}
	}
	// A material that no batch uses returns here, before the vertex arrays are checked, so it logs
	// nothing. The caller skips it on its empty indices.
	if (Fabric.Indices.Num() == 0)
	{
		return Fabric;
	}
	if (!HasVertexArrays(MeshData))
	{
		UE_LOG(LogTemp, Warning, TEXT("No fur on material %d: the geometry cache's sample lacks tangents or UVs."),
			MaterialIndex);
		return FZEVFurFabric();
	}

	// The fabric takes every vertex of the sample, not just this material's. Its indices then stay
	// in the sample's own numbering and need no remapping.
	Fabric.Positions = MeshData.Positions;
	Fabric.UVs = MeshData.TextureCoordinates;
	Fabric.Normals.Reserve((int32)NumVertices);
	Fabric.TangentsX.Reserve((int32)NumVertices);
	Fabric.TangentsY.Reserve((int32)NumVertices);
	for (uint32 Vertex = 0; Vertex < NumVertices; ++Vertex)
	{
		const FPackedNormal& TangentX = MeshData.TangentsX[(int32)Vertex];
		const FPackedNormal& TangentZ = MeshData.TangentsZ[(int32)Vertex];
		Fabric.Normals.Add(TangentZ.ToFVector3f());
		Fabric.TangentsX.Add(TangentX.ToFVector3f());
		Fabric.TangentsY.Add(DeriveTangentY(TangentX, TangentZ));
	}
	return Fabric;
}

TArray<FZEVKeyedGroom> BuildGeometryCacheFur(FString PackagePath, FString Name, UGeometryCache* Cache,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial, const TArray<FString>& FurMaterialNames,
	const FImageMap& Images)
{
	TArray<FZEVKeyedGroom> Grooms;
	// With no cache or no fur settings, no grooms are made and no dialog is shown.
	if (!Cache || FurSettingsByMaterial.Num() == 0)
	{
		return Grooms;
	}
	// The fur grows on the first sample as the cache decodes it, so it sits where the cache starts.
	TArray<FGeometryCacheMeshData> MeshDatas;
	Cache->GetMeshDataAtTime(0.0f, MeshDatas);
	if (MeshDatas.Num() == 0)
	{
		UE_LOG(LogTemp, Warning, TEXT("No fur saved for %s: the geometry cache has no sample to grow it on."), *Name);
		return Grooms;
	}
	// Only the first entry the cache returns is used. Fur grows on that mesh data alone.
	const FGeometryCacheMeshData& FirstSample = MeshDatas[0];

	Fur::FSkippedFabrics Skipped;
	int32 NamePosition = 0;
	for (const TPair<int32, ZevWeftaCore::FurSettings>& Entry : FurSettingsByMaterial)
	{
		const int32 MaterialIndex = Entry.Key;
		const ZevWeftaCore::FurSettings& Settings = Entry.Value;
		// Position is taken before any skip, so it counts every map entry in iteration order and
		// matches each entry to FurMaterialNames by place.
		const int32 Position = NamePosition++;

		const FZEVFurFabric Fabric = GatherGeometryCacheFabric(FirstSample, MaterialIndex);
		if (Fabric.Indices.Num() == 0)
		{
			continue;
		}
		const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
		if (Measure.IsOverVertexLimit())
		{
			Fur::AddSkippedFabric(Skipped, FurMaterialNames, Position, MaterialIndex, Measure.StrandVertexCount);
			continue;
		}

		const TArray<FurStrandRecord> Records = PlaceFurStrands(Fabric, Measure, Settings, Images);
		// Named by material index, not by position. For example, Name "Coat" and material 2 give
		// "Coat_2".
		const FString GroomName = FString::Printf(TEXT("%s_%d"), *Name, MaterialIndex);
		UGroomAsset* Groom = Fur::ImportFurGroom(Records, Settings, CreateAssetPackage(PackagePath, GroomName),
			FName(*GroomName), RF_Public | RF_Standalone);
		// A failed import is dropped, so Grooms can be shorter than the fur settings. Later steps
		// number grooms by their place in this array.
		if (!Groom)
		{
			continue;
		}
		FAssetRegistryModule::AssetCreated(Groom);
		Grooms.Add({MaterialIndex, Groom});
	}

	// Called once, after every fabric has been tried, so all skipped fabrics share one dialog.
	Fur::ShowFurLimitDialog(Skipped);
	return Grooms;
}

void DressSavedGrooms(const FString& PackagePath, const FString& Name, const TArray<FZEVKeyedGroom>& Grooms,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial)
{
	if (Grooms.Num() == 0)
	{
		return;
	}
	UMaterial* HairParent = Fur::LoadHairParentMaterial();
	for (int32 GroomIndex = 0; GroomIndex < Grooms.Num(); ++GroomIndex)
	{
		const FZEVKeyedGroom& Entry = Grooms[GroomIndex];
		// Numbered by place in Grooms: the first groom gets MI_<Name>_Fur_0 even when it grew on
		// material 2.
		const FString InstanceName = FString::Format(TEXT("MI_{0}_Fur_{1}"), {Name, GroomIndex});
		UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(
			CreateAssetPackage(PackagePath, InstanceName), FName(*InstanceName), RF_Public | RF_Standalone);
		Instance->SetParentEditorOnly(HairParent, true);
		// Without settings for the groom's material index, the instance keeps its parent's values.
		if (const ZevWeftaCore::FurSettings* Settings = FurSettingsByMaterial.Find(Entry.MaterialIndex))
		{
			Fur::ApplyHairMaterialParameters(*Settings, Instance);
		}
		// Saved with the groom that points at it: a groom on disk must not name a material that is not.
		Instance->MarkPackageDirty();
		FAssetRegistryModule::AssetCreated(Instance);

		FHairGroupsMaterial Material;
		Material.Material = Instance;
		Material.SlotName = FName(TEXT("ZEVFur"));
		// Replaces every hair group material of the groom with this single entry.
		Entry.Groom->SetHairGroupsMaterials({Material});
		Entry.Groom->MarkPackageDirty();
	}
}

void CreateGroomBinding(FString PackagePath, FString BindingName, UGeometryCache* Cache, UGroomAsset* Groom)
{
	// The caller passes Name followed by the groom's place in the array, so the first groom's
	// binding is <Name>0_Binding.
	const FString AssetName = BindingName + TEXT("_Binding");
	UGroomBindingAsset* Binding = NewObject<UGroomBindingAsset>(
		CreateAssetPackage(PackagePath, AssetName), FName(*AssetName), RF_Public | RF_Standalone);
	Binding->SetGroomBindingType(EGroomBindingMeshType::GeometryCache);
	Binding->SetGroom(Groom);
	// No source cache: the groom was grown on the target cache's own first sample, so nothing is
	// carried over from another mesh.
	Binding->SetSourceGeometryCache(nullptr);
	Binding->SetTargetGeometryCache(Cache);
	Binding->SetNumInterpolationPoints(BindingInterpolationPoints);
	Binding->SetMatchingSection(0);
	// Every setter above runs before Build, which builds the binding from the groom and caches set
	// on it.
	Binding->Build();
	Binding->PostEditChange();
	Binding->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Binding);
}
} // namespace UE::ZEVWeftaEditor::GeometryCache
