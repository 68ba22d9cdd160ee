#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "Engine/SkinnedAsset.h"
#include "Engine/SkinnedAssetCommon.h"
#include "Math/BoxSphereBounds.h"
#include "Misc/Guid.h"
#include "ReferenceSkeleton.h"
#include "Templates/UniquePtr.h"
#include "SkeletalMesh.generated.h"

class FSkeletalMeshLODModel;
class FSkeletalMeshModel;
class FSkeletalMeshRenderData;
class USkeleton;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogSkeletalMesh, Log, All);

// A mesh asset skinned to a skeleton: its imported model (LOD models with sections of skinned
// vertices), reference skeleton, material slots and LOD settings. Build checks the imported model
// the way the engine's render-data build relies on it and stops on data it could not draw.
// The imported model, the reference skeleton, the bounds and the vertex-colour identifier are bulk
// data: saved beside the reflected properties and duplicated as saved.
UCLASS(MinimalAPI, BlueprintType)
class USkeletalMesh : public USkinnedAsset
{
	GENERATED_BODY()

public:
	ENGINE_API USkeletalMesh();
	ENGINE_API virtual ~USkeletalMesh() override;

	ENGINE_API virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	// Saved data that cannot be trusted (cut short, left over bytes, a broken hierarchy) is not
	// loaded and a warning says so; the mesh keeps what it had.
	ENGINE_API virtual void LoadBulkBlobs(const FBulkBlobReader& Reader) override;

	FSkeletalMeshModel* GetImportedModel() const { return ImportedModel.Get(); }

	FReferenceSkeleton& GetRefSkeleton() { return RefSkeleton; }
	const FReferenceSkeleton& GetRefSkeleton() const { return RefSkeleton; }

	TArray<FSkeletalMaterial>& GetMaterials() { return Materials; }
	const TArray<FSkeletalMaterial>& GetMaterials() const { return Materials; }
	void SetMaterials(const TArray<FSkeletalMaterial>& InMaterials) { Materials = InMaterials; }

	// LOD settings, one per LOD model.
	void ResetLODInfo() { LODInfo.Reset(); }
	ENGINE_API FSkeletalMeshLODInfo& AddLODInfo();
	int32 GetLODNum() const { return LODInfo.Num(); }
	ENGINE_API FSkeletalMeshLODInfo* GetLODInfo(int32 Index);
	ENGINE_API const FSkeletalMeshLODInfo* GetLODInfo(int32 Index) const;
	TArray<FSkeletalMeshLODInfo>& GetLODInfoArray() { return LODInfo; }
	const TArray<FSkeletalMeshLODInfo>& GetLODInfoArray() const { return LODInfo; }

	void SetHasVertexColors(bool bInHasVertexColors) { bHasVertexColors = bInHasVertexColors; }
	bool GetHasVertexColors() const { return bHasVertexColors; }
	// Identifies the vertex colours' current state, so that a change of them can be noticed.
	void SetVertexColorGuid(FGuid InVertexColorGuid) { VertexColorGuid = InVertexColorGuid; }
	FGuid GetVertexColorGuid() const { return VertexColorGuid; }

	// The bounds of the imported vertices in the reference pose.
	void SetImportedBounds(const FBoxSphereBounds& InBounds) { ImportedBounds = InBounds; }
	const FBoxSphereBounds& GetImportedBounds() const { return ImportedBounds; }

	// Rebuilds the lookup of sockets by name. The stand-in's meshes have no sockets, so there is
	// nothing to look up.
	void RebuildSocketMap() {}

	USkeleton* GetSkeleton() const { return Skeleton; }
	void SetSkeleton(USkeleton* InSkeleton) { Skeleton = InSkeleton; }

	// Per bone of the reference skeleton, the inverse of its reference pose in mesh space, which
	// takes a vertex into the bone's space for skinning.
	ENGINE_API void CalculateInvRefMatrices();
	const TArray<FMatrix44f>& GetRefBasesInvMatrix() const { return RefBasesInvMatrix; }

	// Sets the LOD model's required bones to every bone of RefSkeleton and completes its active
	// bones with their parents, both in ascending order. The stand-in removes no bones, so
	// BonesToRemove must be null.
	ENGINE_API static void CalculateRequiredBones(FSkeletalMeshLODModel& LODModel,
		const FReferenceSkeleton& RefSkeleton, const TMap<FBoneIndexType, FBoneIndexType>* BonesToRemove);

	// What the mesh draws: one LOD render data per LOD model, made from the imported model by Build
	// (or by InitResources when the mesh has none yet, as after a load). Null before either.
	FSkeletalMeshRenderData* GetResourceForRendering() const { return RenderData.Get(); }
	// Replaces the render data by an empty one, to be filled by hand (as a mesh merge does).
	ENGINE_API void AllocateResourceForRendering();
	// Brings the render data's resources up, making the render data first when there is none.
	ENGINE_API void InitResources();
	ENGINE_API void ReleaseResources();

	// Checks every LOD model against the reference skeleton and the LOD settings and stops on
	// data the render-data build would choke on: a section reaching past the index buffer or the
	// LOD's vertices, an index outside its section, a bone outside the skeleton or bone map, a
	// vertex whose weights do not sum to 65535, more LOD models than LOD settings. Then makes the
	// render data from the imported model.
	ENGINE_API void Build();
	// The stand-in's record for tests: whether Build has run since the mesh was made, loaded or
	// duplicated.
	bool HasBeenBuilt() const { return bBuilt; }

private:
	void MakeRenderDataFromImportedModel();

	UPROPERTY(EditAnywhere, Category = Mesh)
	TObjectPtr<USkeleton> Skeleton;

	UPROPERTY(EditAnywhere, Category = SkeletalMesh)
	TArray<FSkeletalMaterial> Materials;

	UPROPERTY(EditAnywhere, Category = LevelOfDetail)
	TArray<FSkeletalMeshLODInfo> LODInfo;

	UPROPERTY()
	uint8 bHasVertexColors : 1;

	FGuid VertexColorGuid;
	FBoxSphereBounds ImportedBounds = FBoxSphereBounds(ForceInit);
	FReferenceSkeleton RefSkeleton;
	TArray<FMatrix44f> RefBasesInvMatrix;
	TUniquePtr<FSkeletalMeshModel> ImportedModel;
	TUniquePtr<FSkeletalMeshRenderData> RenderData;
	bool bBuilt = false;
};
