/*
 * Runs consistency checks on every LOD of the imported model and asserts on the first bad count,
 * range, index, bone or weight. Only after every check passes does it turn each LOD model into LOD
 * render data. Build runs the checks LOD by LOD, section by section and vertex by vertex, then
 * builds and sets bBuilt. InitResources builds render data without these checks when none exists.
 * AllocateResourceForRendering puts an empty render data in place instead.
 */
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "Rendering/SkinnedVertexLimits.h"

// The engine builds a skeletal mesh's render data straight from its imported model and trusts
// it: a range past a buffer reads foreign memory, a bone outside the skeleton skins with garbage
// matrices. The stand-in stops on those inputs before it builds, so that code that hands the
// engine broken data fails here rather than at random in an editor.

using UE::Engine::Private::FullInfluenceWeight;
using UE::Engine::Private::Largest8BitBoneIndex;

namespace
{

// Each listed bone must be below the skeleton's bone count; duplicates and order are not checked.
void CheckBoneList(
	const TArray<FBoneIndexType>& Bones, const TCHAR* ListName, int32 NumBones, const FString& MeshName, int32 LODIndex)
{
	for (const FBoneIndexType Bone : Bones)
	{
		checkf(Bone < NumBones, TEXT("Skeletal mesh '%s', LOD %d: %s bone %d is outside the skeleton of %d bones"),
			*MeshName, LODIndex, ListName, Bone, NumBones);
	}
}

// Zero-weight slots are skipped, so their bone index may hold anything. Each weighted slot must
// lie below the section's influence count, index into its bone map, and fit in 8 bits unless the
// section uses 16-bit indices. The weights must total exactly FullInfluenceWeight.
void CheckVertex(const FSoftSkinVertex& Vertex, const FSkelMeshSection& Section, const FString& Where)
{
	// A 32-bit sum of 16-bit weights over the fixed slot count cannot overflow.
	uint32 WeightSum = 0;
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		const uint16 Weight = Vertex.InfluenceWeights[Slot];
		if (Weight == 0)
		{
			continue;
		}
		WeightSum += Weight;
		checkf(Slot < Section.MaxBoneInfluences,
			TEXT("%s: influence %d has weight %d but the section reads %d influences per vertex"), *Where, Slot, Weight,
			Section.MaxBoneInfluences);
		const FBoneIndexType Bone = Vertex.InfluenceBones[Slot];
		checkf(Bone < Section.BoneMap.Num(), TEXT("%s: influence bone %d is outside the section's bone map of %d"),
			*Where, Bone, Section.BoneMap.Num());
		checkf(Bone <= Largest8BitBoneIndex || Section.bUse16BitBoneIndex,
			TEXT("%s: influence bone %d needs 16-bit bone indices, which the section does not use"), *Where, Bone);
	}
	checkf(WeightSum == FullInfluenceWeight, TEXT("%s: influence weights sum to %u, not %u"), *Where, WeightSum,
		FullInfluenceWeight);
}

void CheckSection(const FSkelMeshSection& Section, int32 SectionIndex, const FSkeletalMeshLODModel& LODModel,
	int32 NumBones, const FString& MeshName, int32 LODIndex)
{
	const FString Where =
		FString::Printf(TEXT("Skeletal mesh '%s', LOD %d, section %d"), *MeshName, LODIndex, SectionIndex);
	// The stored vertex count and the soft vertex array are saved separately, so they are compared
	// here.
	checkf(Section.NumVertices == Section.SoftVertices.Num(), TEXT("%s: %d vertices counted, %d held"), *Where,
		Section.NumVertices, Section.SoftVertices.Num());
	// Ends are computed in 64 bits so that a base near the 32-bit limit plus a count cannot wrap
	// and slip past the check. Example: base 10 with 20 vertices gives end 30, so the section owns
	// vertices 10 to 29.
	const uint64 VertexEnd = uint64(Section.BaseVertexIndex) + uint64(Section.NumVertices);
	checkf(VertexEnd <= LODModel.NumVertices, TEXT("%s: vertices %u to %llu are past the LOD's %u vertices"), *Where,
		Section.BaseVertexIndex, VertexEnd, LODModel.NumVertices);
	// Three indices per triangle: base 6 with 4 triangles needs index entries up to 18.
	const uint64 IndexEnd = uint64(Section.BaseIndex) + uint64(Section.NumTriangles) * 3;
	checkf(IndexEnd <= uint64(LODModel.IndexBuffer.Num()),
		TEXT("%s: indices %u to %llu are past the index buffer of %d"), *Where, Section.BaseIndex, IndexEnd,
		LODModel.IndexBuffer.Num());
	// Every index in the section's range must name one of the section's own vertices, never
	// another section's.
	for (uint64 Index = Section.BaseIndex; Index < IndexEnd; ++Index)
	{
		const uint32 Vertex = LODModel.IndexBuffer[static_cast<int32>(Index)];
		checkf(Vertex >= Section.BaseVertexIndex && Vertex < VertexEnd,
			TEXT("%s: index %llu names vertex %u, outside the section's vertices %u to %llu"), *Where, Index, Vertex,
			Section.BaseVertexIndex, VertexEnd);
	}
	// This is checked before the vertices because CheckVertex compares weighted slots against this
	// count.
	checkf(Section.MaxBoneInfluences >= 1 && Section.MaxBoneInfluences <= MAX_TOTAL_INFLUENCES,
		TEXT("%s: %d influences per vertex"), *Where, Section.MaxBoneInfluences);
	CheckBoneList(Section.BoneMap, TEXT("bone map"), NumBones, MeshName, LODIndex);
	for (int32 VertexIndex = 0; VertexIndex < Section.SoftVertices.Num(); ++VertexIndex)
	{
		CheckVertex(
			Section.SoftVertices[VertexIndex], Section, FString::Printf(TEXT("%s, vertex %d"), *Where, VertexIndex));
	}
}

void CheckLODModel(const FSkeletalMeshLODModel& LODModel, int32 NumBones, const FString& MeshName, int32 LODIndex)
{
	// A LOD with sections needs at least one bone; a LOD with no sections passes even with zero
	// bones.
	checkf(LODModel.Sections.Num() == 0 || NumBones > 0,
		TEXT("Skeletal mesh '%s', LOD %d: sections but no bones to skin them to"), *MeshName, LODIndex);
	// At least one UV channel is required, and no more than MAX_TEXCOORDS.
	checkf(LODModel.NumTexCoords >= 1 && LODModel.NumTexCoords <= MAX_TEXCOORDS,
		TEXT("Skeletal mesh '%s', LOD %d: %u texture coordinate channels"), *MeshName, LODIndex, LODModel.NumTexCoords);
	for (int32 SectionIndex = 0; SectionIndex < LODModel.Sections.Num(); ++SectionIndex)
	{
		CheckSection(LODModel.Sections[SectionIndex], SectionIndex, LODModel, NumBones, MeshName, LODIndex);
	}
	CheckBoneList(LODModel.ActiveBoneIndices, TEXT("active"), NumBones, MeshName, LODIndex);
	CheckBoneList(LODModel.RequiredBones, TEXT("required"), NumBones, MeshName, LODIndex);
}
} // namespace

void USkeletalMesh::Build()
{
	const FString MeshName = GetPathName();
	const int32 NumLODModels = ImportedModel->LODModels.Num();
	// There must be at least one LOD model and exactly one LODInfo entry per model, or Build
	// asserts before it checks or builds anything.
	checkf(NumLODModels > 0, TEXT("Skeletal mesh '%s' has no LOD model to build"), *MeshName);
	checkf(NumLODModels == LODInfo.Num(), TEXT("Skeletal mesh '%s' has %d LOD models but %d LOD settings"), *MeshName,
		NumLODModels, LODInfo.Num());
	for (int32 LODIndex = 0; LODIndex < NumLODModels; ++LODIndex)
	{
		CheckLODModel(ImportedModel->LODModels[LODIndex], RefSkeleton.GetNum(), MeshName, LODIndex);
	}
	// Reached only when every LOD passed, because a failed checkf stops before here; bBuilt is set
	// only after render data exists.
	MakeRenderDataFromImportedModel();
	bBuilt = true;
	UE_LOG(LogSkeletalMesh, Verbose, TEXT("Built skeletal mesh '%s' (%d LODs)"), *MeshName, NumLODModels);
}

void USkeletalMesh::MakeRenderDataFromImportedModel()
{
	// Replaces any earlier render data and adds one LOD render data per LOD model in the same
	// order, each allocated with new.
	RenderData = MakeUnique<FSkeletalMeshRenderData>();
	for (int32 LODIndex = 0; LODIndex < ImportedModel->LODModels.Num(); ++LODIndex)
	{
		FSkeletalMeshLODRenderData* LODData = new FSkeletalMeshLODRenderData();
		LODData->BuildFromLODModel(&ImportedModel->LODModels[LODIndex], ESkeletalMeshVertexFlags::None);
		RenderData->LODRenderData.Add(LODData);
	}
}

// The new render data holds no LODs; since it is not null, a later InitResources will not build
// from the imported model.
void USkeletalMesh::AllocateResourceForRendering()
{
	RenderData = MakeUnique<FSkeletalMeshRenderData>();
}

void USkeletalMesh::InitResources()
{
	// Render data is built from the imported model only when none exists, and these checks are not
	// run.
	if (!RenderData)
	{
		MakeRenderDataFromImportedModel();
	}
	RenderData->InitResources();
}

void USkeletalMesh::ReleaseResources()
{
	// Without render data there is nothing to release.
	if (RenderData)
	{
		RenderData->ReleaseResources();
	}
}
