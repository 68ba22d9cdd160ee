/*
 * Builds the render data for one skeletal mesh LOD from its imported model. Positions, tangents
 * and UVs go into the static vertex buffers, bone influences into the skin-weight buffer, section
 * descriptions into render sections, and the index list into the multi-size index container. The
 * vertex buffers are sized for the whole LOD, and each section fills its own slice starting at
 * BaseVertexIndex. The owning render data initialises and releases every LOD's resources together
 * and records which state they are in.
 */
#include "Rendering/SkeletalMeshLODRenderData.h"

#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "Rendering/SkinnedVertexLimits.h"

using UE::Engine::Private::Largest8BitBoneIndex;

namespace
{
// Copies the section's fields one by one; the duplicated-vertex buffer is built from the section's
// vertex count and its overlapping-vertex data.
FSkelMeshRenderSection MakeRenderSection(const FSkelMeshSection& Section)
{
	FSkelMeshRenderSection RenderSection;
	RenderSection.MaterialIndex = Section.MaterialIndex;
	RenderSection.BaseIndex = Section.BaseIndex;
	RenderSection.NumTriangles = Section.NumTriangles;
	RenderSection.bRecomputeTangent = Section.bRecomputeTangent;
	RenderSection.RecomputeTangentsVertexMaskChannel = Section.RecomputeTangentsVertexMaskChannel;
	RenderSection.bCastShadow = Section.bCastShadow;
	RenderSection.bVisibleInRayTracing = Section.bVisibleInRayTracing;
	RenderSection.bDisabled = Section.bDisabled;
	RenderSection.BaseVertexIndex = Section.BaseVertexIndex;
	RenderSection.ClothMappingDataLODs = Section.ClothMappingDataLODs;
	RenderSection.BoneMap = Section.BoneMap;
	RenderSection.NumVertices = static_cast<uint32>(Section.NumVertices);
	RenderSection.MaxBoneInfluences = Section.MaxBoneInfluences;
	RenderSection.CorrespondClothAssetIndex = Section.CorrespondClothAssetIndex;
	RenderSection.ClothingData = Section.ClothingData;
	RenderSection.DuplicatedVerticesBuffer.Init(Section.NumVertices, Section.OverlappingVertices);
	return RenderSection;
}
} // namespace

void FSkeletalMeshLODRenderData::BuildFromLODModel(
	const FSkeletalMeshLODModel* ImportedModel, ESkeletalMeshVertexFlags BuildFlags)
{
	check(ImportedModel);
	const FSkeletalMeshLODModel& LODModel = *ImportedModel;

	FStaticMeshVertexBuffer& VertexBuffer = StaticVertexBuffers.StaticMeshVertexBuffer;
	FPositionVertexBuffer& PositionBuffer = StaticVertexBuffers.PositionVertexBuffer;
	// The precision flags are set before any vertex is written, because SetVertexTangents and
	// SetVertexUV quantize according to them at write time.
	VertexBuffer.SetUseFullPrecisionUVs(EnumHasAnyFlags(BuildFlags, ESkeletalMeshVertexFlags::UseFullPrecisionUVs));
	VertexBuffer.SetUseHighPrecisionTangentBasis(
		EnumHasAnyFlags(BuildFlags, ESkeletalMeshVertexFlags::UseHighPrecisionTangentBasis));
	// Both buffers are sized from the LOD's total vertex count, so vertices that no section covers
	// keep the zero tangents and UVs from Init.
	VertexBuffer.Init(LODModel.NumVertices, LODModel.NumTexCoords);
	PositionBuffer.Init(LODModel.NumVertices);

	TArray<FSkinWeightInfo> Weights;
	// One weight entry per LOD vertex, indexed by the global vertex index.
	Weights.SetNum(static_cast<int32>(LODModel.NumVertices));
	// The buffer's influence count is the largest over all sections, and at least 1.
	int32 MaxBoneInfluences = 1;
	bool bUse16BitBoneIndex = false;

	RenderSections.Reset();
	for (const FSkelMeshSection& Section : LODModel.Sections)
	{
		// The sum is computed in 64 bits so it cannot wrap before the comparison. For example,
		// base 4294967290 with 10 vertices is caught instead of wrapping to 4.
		checkf(uint64(Section.BaseVertexIndex) + uint64(Section.SoftVertices.Num()) <= LODModel.NumVertices,
			TEXT("A section's vertices %u to %llu are past the LOD's %u vertices"), Section.BaseVertexIndex,
			uint64(Section.BaseVertexIndex) + uint64(Section.SoftVertices.Num()), LODModel.NumVertices);
		MaxBoneInfluences = FMath::Max(MaxBoneInfluences, Section.MaxBoneInfluences);
		// 16-bit bone indices are chosen when some section's bone map has more than 256 entries,
		// because a local bone index could then exceed 255.
		bUse16BitBoneIndex |= Section.BoneMap.Num() > Largest8BitBoneIndex + 1;
		for (int32 Local = 0; Local < Section.SoftVertices.Num(); ++Local)
		{
			const FSoftSkinVertex& Vertex = Section.SoftVertices[Local];
			const uint32 VertexIndex = Section.BaseVertexIndex + static_cast<uint32>(Local);
			PositionBuffer.VertexPosition(VertexIndex) = Vertex.Position;
			// TangentY is passed only so the buffer can take the basis sign from it; only X and Z
			// are stored.
			VertexBuffer.SetVertexTangents(VertexIndex, Vertex.TangentX, Vertex.TangentY,
				FVector3f(Vertex.TangentZ.X, Vertex.TangentZ.Y, Vertex.TangentZ.Z));
			// Copies exactly NumTexCoords channels, matching the buffer's Init.
			for (uint32 Channel = 0; Channel < LODModel.NumTexCoords; ++Channel)
			{
				VertexBuffer.SetVertexUV(VertexIndex, Channel, Vertex.UVs[Channel]);
			}
			FSkinWeightInfo& Info = Weights[static_cast<int32>(VertexIndex)];
			for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
			{
				Info.InfluenceBones[Slot] = Vertex.InfluenceBones[Slot];
				Info.InfluenceWeights[Slot] = Vertex.InfluenceWeights[Slot];
			}
		}
		// One render section per model section, in the same order.
		RenderSections.Add(MakeRenderSection(Section));
	}
	// Init checks every weighted influence against these limits, so a section whose
	// MaxBoneInfluences understates its vertices halts there.
	SkinWeightVertexBuffer.Init(Weights, MaxBoneInfluences, bUse16BitBoneIndex);
	// The index width is decided again from the indices themselves.
	MultiSizeIndexContainer.RebuildIndexBuffer(LODModel.IndexBuffer);
	ActiveBoneIndices = LODModel.ActiveBoneIndices;
	RequiredBones = LODModel.RequiredBones;
}

void FSkeletalMeshRenderData::InitResources()
{
	for (int32 LODIndex = 0; LODIndex < LODRenderData.Num(); ++LODIndex)
	{
		LODRenderData[LODIndex].InitResources();
	}
	// Set only after every LOD has been initialised; ReleaseResources clears it once every LOD has
	// been released.
	bInitialized = true;
}

void FSkeletalMeshRenderData::ReleaseResources()
{
	for (int32 LODIndex = 0; LODIndex < LODRenderData.Num(); ++LODIndex)
	{
		LODRenderData[LODIndex].ReleaseResources();
	}
	bInitialized = false;
}
