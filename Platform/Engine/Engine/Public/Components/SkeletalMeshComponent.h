#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "UObject/ObjectPtr.h"
#include "SkeletalMeshComponent.generated.h"

class FSkeletalMeshLODRenderData;
class FSkinWeightVertexBuffer;
class USkeletalMesh;

// Shows a skeletal mesh. No animation runs headless: the pose is always the mesh's reference
// pose, set whenever the mesh is assigned. The mesh's material slots are the component's.
UCLASS()
class ENGINE_API USkeletalMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	// Assigns the mesh and sets the pose to its reference pose (the pose is always reinitialised,
	// so keeping a pose is not supported).
	void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMeshAsset; }

	// Per bone, its transform relative to its parent bone in the current pose.
	const TArray<FTransform>& GetBoneSpaceTransforms() const { return BoneSpaceTransforms; }
	// Per bone, its transform relative to the component in the current pose.
	const TArray<FTransform>& GetComponentSpaceTransforms() const { return ComponentSpaceTransforms; }

	// The skin weights of the mesh's render data at that LOD; null without a mesh, render data or
	// such an LOD.
	FSkinWeightVertexBuffer* GetSkinWeightBuffer(int32 LODIndex) const;
	// A vertex of the LOD's render data skinned with the component's current pose, in the
	// component's space: the weighted sum over its influences of the bone's component-space
	// transform applied to the vertex taken out of the bone's reference pose.
	static FVector3f GetSkinnedVertexPosition(USkeletalMeshComponent* Component, int32 VertexIndex,
		const FSkeletalMeshLODRenderData& LODData, FSkinWeightVertexBuffer& SkinWeightBuffer);

	// The mesh's imported bounds placed by LocalToWorld; a point without a mesh.
	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	// Draws the first LOD of the imported model in the reference pose, each section in the colour
	// of its slot's material.
	FPrimitiveSceneProxy* CreateSceneProxy() override;

protected:
	// Shows a pose of the mesh: per bone its transform relative to its parent bone, one per bone of
	// the mesh; the component-space transforms follow. Without a mesh there is no pose.
	void SetBoneSpacePose(const TArray<FTransform>& InBoneSpaceTransforms);

	int32 GetNumMeshMaterials() const override;
	UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;

private:
	UPROPERTY()
	TObjectPtr<USkeletalMesh> SkeletalMeshAsset;

	TArray<FTransform> BoneSpaceTransforms;
	TArray<FTransform> ComponentSpaceTransforms;
};
