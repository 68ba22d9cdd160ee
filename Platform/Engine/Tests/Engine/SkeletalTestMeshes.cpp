/*
 * Builds small skeletal meshes for the tests in the transient package. MakeMeshWithBones adds the
 * given bones through a reference-skeleton modifier, and MakeQuadMesh builds on it by filling a
 * one-LOD imported model by hand. The model gets its sections, vertices, index buffer and active
 * bones, and its required bones are then derived from the reference skeleton. Nothing is built, so
 * render data comes only from a later Build or InitResources.
 */
#include "SkeletalTestMeshes.h"

#include "Rendering/SkeletalMeshModel.h"
#include "UObject/Package.h"

namespace SkeletalTestMeshes
{
std::initializer_list<FBone> HipsAndSpine()
{
	// The list is static, so the array behind it lasts as long as the program; each returned copy
	// refers to that same array.
	static const std::initializer_list<FBone> Bones = {
		{TEXT("Hips"), INDEX_NONE, FVector(0, 0, 90)}, {TEXT("Spine"), 0, FVector(0, 0, 12)}};
	return Bones;
}

USkeletalMesh* MakeMeshWithBones(std::initializer_list<FBone> Bones)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
	for (const FBone& Bone : Bones)
	{
		// The export name is the bone name plus "_Export", which the skeleton tests read back for
		// Spine.
		Modifier.Add(FMeshBoneInfo(FName(Bone.Name), FString(Bone.Name) + TEXT("_Export"), Bone.Parent),
			FTransform(Bone.Offset));
	}
	return Mesh;
}

USkeletalMesh* MakeQuadMesh()
{
	USkeletalMesh* Mesh = MakeMeshWithBones(HipsAndSpine());
	Mesh->GetMaterials().Add(FSkeletalMaterial(nullptr));
	Mesh->AddLODInfo();
	FSkeletalMeshModel* Model = Mesh->GetImportedModel();
	Model->LODModels.Add(new FSkeletalMeshLODModel());
	FSkeletalMeshLODModel& LODModel = Model->LODModels[0];
	LODModel.NumTexCoords = 1;

	FSkelMeshSection& Section = LODModel.Sections.AddDefaulted_GetRef();
	Section.MaterialIndex = 0;
	Section.BaseIndex = 0;
	Section.BaseVertexIndex = 0;
	Section.NumTriangles = 2;
	Section.BoneMap = {0, 1};
	const FVector3f Corners[] = {{0, 0, 100}, {1, 0, 100}, {1, 1, 100}, {0, 1, 100}};
	for (int32 Corner = 0; Corner < 4; ++Corner)
	{
		FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
		Vertex.Position = Corners[Corner];
		Vertex.TangentX = FVector3f(1, 0, 0);
		Vertex.TangentY = FVector3f(0, 1, 0);
		Vertex.TangentZ = FVector4f(0, 0, 1, 1);
		Vertex.UVs[0] = FVector2f(Corners[Corner].X, Corners[Corner].Y);
		if (Corner == 0)
		{
			Vertex.InfluenceBones[0] = 0;
			Vertex.InfluenceWeights[0] = 65535;
		}
		else
		{
			Vertex.InfluenceBones[0] = 1;
			// 32768 + 32767 = 65535, so corners 1 to 3 carry full weight split almost evenly
			// between Spine and Hips.
			Vertex.InfluenceWeights[0] = 32768;
			Vertex.InfluenceBones[1] = 0;
			Vertex.InfluenceWeights[1] = 32767;
		}
	}
	Section.NumVertices = Section.SoftVertices.Num();
	Section.CalcMaxBoneInfluences();
	Section.CalcUse16BitBoneIndex();
	LODModel.NumVertices = static_cast<uint32>(Section.NumVertices);
	// Two triangles, 0-1-2 and 0-2-3, cover the quad with indices 0 to 5.
	LODModel.IndexBuffer = {0, 1, 2, 0, 2, 3};
	LODModel.ActiveBoneIndices = {0, 1};
	// This runs after ActiveBoneIndices is set; the render-data tests expect the built LOD to
	// carry these RequiredBones unchanged.
	USkeletalMesh::CalculateRequiredBones(LODModel, Mesh->GetRefSkeleton(), nullptr);
	return Mesh;
}
} // namespace SkeletalTestMeshes
