// Copyright ZEV. All Rights Reserved.

#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Export/ZEVWeftaMergedLODModel.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "SkeletalMeshMerge.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace
{
using UE::ZEVWeftaEditor::Export::FSectionVertexSource;

const FName MetaHumanVersionKey(TEXT("MHAssetVersion"));

/** The mesh a component shows, or null for a null component or one without a mesh. */
USkeletalMesh* GetMesh(const USkeletalMeshComponent* Component)
{
	return Component ? Component->GetSkeletalMeshAsset() : nullptr;
}

bool IsMetaHumanMesh(const USkeletalMesh* Mesh)
{
	const TMap<FName, FString>* MetaData = UMetaData::GetMapForObject(Mesh);
	return MetaData && MetaData->Contains(MetaHumanVersionKey);
}

/**
 * A project mesh's skeleton and material slots as they were before the merge lent it temporary
 * ones. Each mesh is lent them once, however many components show it, so that what is put back is
 * what the project had.
 */
class FLentMeshes
{
public:
	~FLentMeshes() { Restore(); }

	void Lend(USkeletalMesh* Mesh)
	{
		for (const FKept& Kept : Meshes)
		{
			if (Kept.Mesh == Mesh)
			{
				return;
			}
		}
		FKept& Kept = Meshes.AddDefaulted_GetRef();
		Kept.Mesh = Mesh;
		Kept.Skeleton = Mesh->GetSkeleton();
		Kept.Materials = Mesh->GetMaterials();
		if (Kept.Skeleton)
		{
			USkeleton* Lent =
				UE::ZEVWeftaEditor::AssetCreation::DuplicateOrReplaceAsset(Kept.Skeleton, FString(), FString());
			// The duplicate copies the project skeleton's standalone flag, which would keep it alive
			// after the merge; nothing needs it once the mesh has its own skeleton back.
			Lent->ClearFlags(RF_Standalone);
			Mesh->SetSkeleton(Lent);
		}
		// Materials of its own keep this mesh's sections apart from another mesh's in the merge,
		// which joins sections of one material. The instance is named after its material but
		// uniquely: under the material's own name, a second mesh of the same material would
		// replace the first mesh's instance in place and the two would share it again.
		TArray<FSkeletalMaterial> LentMaterials = Kept.Materials;
		for (FSkeletalMaterial& Slot : LentMaterials)
		{
			if (UMaterialInterface* Material = Slot.MaterialInterface)
			{
				const FName Name =
					MakeUniqueObjectName(Material, UMaterialInstanceDynamic::StaticClass(), Material->GetFName());
				Slot.MaterialInterface = UMaterialInstanceDynamic::Create(Material, Material, Name);
			}
		}
		Mesh->SetMaterials(LentMaterials);
	}

	void Restore()
	{
		for (const FKept& Kept : Meshes)
		{
			Kept.Mesh->SetSkeleton(Kept.Skeleton);
			Kept.Mesh->SetMaterials(Kept.Materials);
		}
		Meshes.Reset();
	}

private:
	struct FKept
	{
		USkeletalMesh* Mesh = nullptr;
		USkeleton* Skeleton = nullptr;
		TArray<FSkeletalMaterial> Materials;
	};
	TArray<FKept> Meshes;
};

/** Per render section of the merged LOD 0, the source section whose vertices it holds. */
TArray<FSectionVertexSource> SourceSectionsOf(const TArray<USkeletalMeshComponent*>& Components, int32 LODIndex)
{
	TArray<FSectionVertexSource> Sources;
	for (const USkeletalMeshComponent* Component : Components)
	{
		const USkeletalMesh* Mesh = GetMesh(Component);
		if (Mesh == nullptr)
		{
			continue;
		}
		const FSkeletalMeshLODRenderData& LOD = Mesh->GetResourceForRendering()->LODRenderData[LODIndex];
		for (const FSkelMeshRenderSection& Section : LOD.RenderSections)
		{
			Sources.Add(FSectionVertexSource{&LOD, &Section});
		}
	}
	return Sources;
}

/** The merged LOD's own sections, for the LODs whose vertices come from no single source. */
TArray<FSectionVertexSource> OwnSectionsOf(const FSkeletalMeshLODRenderData& LOD)
{
	TArray<FSectionVertexSource> Sources;
	for (const FSkelMeshRenderSection& Section : LOD.RenderSections)
	{
		Sources.Add(FSectionVertexSource{&LOD, &Section});
	}
	return Sources;
}

void RebuildImportedModel(USkeletalMesh& Merged, const TArray<USkeletalMeshComponent*>& Components, int32 LODIndex)
{
	FSkeletalMeshRenderData& RenderData = *Merged.GetResourceForRendering();
	FSkeletalMeshModel& Model = *Merged.GetImportedModel();
	for (int32 LOD = 0; LOD < RenderData.LODRenderData.Num(); ++LOD)
	{
		FSkeletalMeshLODRenderData& MergedLOD = RenderData.LODRenderData[LOD];
		MergedLOD.ReleaseResources();
		TArray<FSectionVertexSource> Sources = OwnSectionsOf(MergedLOD);
		if (LOD == 0)
		{
			// The source sections, when the merge kept one merged section per source section. A mesh
			// shown by two components is merged with itself, which joins its copies' sections:
			// their vertices are then read from the merged section itself.
			TArray<FSectionVertexSource> SourceSections = SourceSectionsOf(Components, LODIndex);
			if (SourceSections.Num() == Sources.Num())
			{
				Sources = MoveTemp(SourceSections);
			}
			else
			{
				UE_LOG(LogTemp, Log,
					TEXT("The merge joined sections (%d source sections, %d merged): LOD 0 is read from the merged "
						 "sections"),
					SourceSections.Num(), Sources.Num());
			}
		}
		FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
		UE::ZEVWeftaEditor::Export::BuildLODModelFromMergedLOD(MergedLOD, Sources, *LODModel);
		Model.LODModels.Add(LODModel);
	}
}
} // namespace

USkeletalMesh* ZEVEditorUtils::ConvertSkeletalMeshesToSingleSkeletalMesh(
	TArray<USkeletalMeshComponent*> Components, int32 LODIndex, USkeleton* BaseSkeleton, bool& bMetaHuman)
{
	if (Components.Num() < 2)
	{
		UE_LOG(LogTemp, Warning, TEXT("Must provide multiple valid Skeletal Meshes in order to perform a merge."));
		USkeletalMesh* Single = Components.Num() == 1 ? GetMesh(Components[0]) : nullptr;
		// The flag describes the mesh that is sent, whether or not it was merged.
		bMetaHuman |= Single && IsMetaHumanMesh(Single);
		return Single;
	}

	USkeleton* MergeSkeleton = NewObject<USkeleton>(GetTransientPackage());
	TArray<USkeletalMesh*> SourceMeshes;
	for (const USkeletalMeshComponent* Component : Components)
	{
		USkeletalMesh* Mesh = GetMesh(Component);
		if (Mesh == nullptr)
		{
			continue;
		}
		bMetaHuman |= IsMetaHumanMesh(Mesh);
		SourceMeshes.Add(Mesh);
		Mesh->InitResources();
		MergeSkeleton->MergeAllBonesToBoneTree(Mesh, true);
	}

	FLentMeshes Lent;
	for (USkeletalMesh* Mesh : SourceMeshes)
	{
		Lent.Lend(Mesh);
	}

	USkeletalMesh* Merged = NewObject<USkeletalMesh>(GetTransientPackage());
	Merged->SetSkeleton(MergeSkeleton);
	Merged->GetRefSkeleton().RebuildRefSkeleton(MergeSkeleton, true);

	FSkeletalMeshMerge Merger(Merged, SourceMeshes, {}, 0, EMeshBufferAccess::Default, nullptr);
	if (!Merger.DoMerge())
	{
		UE_LOG(LogTemp, Warning, TEXT("Merge failed!"));
		return nullptr;
	}
	if (BaseSkeleton)
	{
		Merged->SetSkeleton(BaseSkeleton);
	}

	RebuildImportedModel(*Merged, Components, LODIndex);

	Merged->GetMaterials().Empty();
	Merged->RebuildSocketMap();
	Merged->GetRefSkeleton().RebuildRefSkeleton(Merged->GetSkeleton(), false);
	return Merged;
}
