// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVWeftaMergedLODModel.h"

#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshLODRenderData.h"

namespace UE::ZEVWeftaEditor::Export
{
namespace
{
/** Every influence slot the skin-weight buffer gives, the bone indices still section-local. */
void ReadInfluences(const FSkinWeightVertexBuffer& Weights, uint32 VertexIndex, FSoftSkinVertex& Vertex)
{
	// The bone indices here are still section-local. MakeInfluences maps them through the
	// section's BoneMap later.
	const FSkinWeightInfo Info = Weights.GetVertexSkinWeights(VertexIndex);
	uint8 LowBytes = 0;
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		Vertex.InfluenceBones[Slot] = Info.InfluenceBones[Slot];
		Vertex.InfluenceWeights[Slot] = Info.InfluenceWeights[Slot];
		// Only the low bytes are summed, modulo 256. For example, weights 32768 and 32512 have low
		// bytes summing to 0, so the first weight gains 255 and the total becomes 65535.
		LowBytes = static_cast<uint8>(LowBytes + (Info.InfluenceWeights[Slot] & 0xFF));
	}
	// Weights that lost their last unit to 8-bit rounding get it back on the first influence; a
	// full 16-bit sum of 65535 has low bytes summing to 255 (mod 256), which adds nothing.
	Vertex.InfluenceWeights[0] = static_cast<uint16>(Vertex.InfluenceWeights[0] + static_cast<uint8>(255 - LowBytes));
}

// Rebuilds a full soft vertex, with position, tangent frame, UVs and weights, from a LOD's render
// buffers at an index counted from the start of that LOD.
FSoftSkinVertex ReadVertex(const FSkeletalMeshLODRenderData& LOD, uint32 VertexIndex)
{
	FSoftSkinVertex Vertex;
	Vertex.Position = LOD.StaticVertexBuffers.PositionVertexBuffer.VertexPosition(VertexIndex);
	const FStaticMeshVertexBuffer& Buffer = LOD.StaticVertexBuffers.StaticMeshVertexBuffer;
	const FVector4f TangentX = Buffer.VertexTangentX(VertexIndex);
	Vertex.TangentX = FVector3f(TangentX.X, TangentX.Y, TangentX.Z);
	Vertex.TangentZ = Buffer.VertexTangentZ(VertexIndex);
	const FVector3f Normal(Vertex.TangentZ.X, Vertex.TangentZ.Y, Vertex.TangentZ.Z);
	// The render data keeps no TangentY, so it is rebuilt as normal cross TangentX, times the sign
	// in TangentZ.W, which is plus or minus one.
	Vertex.TangentY = FVector3f::CrossProduct(Normal, Vertex.TangentX) * Vertex.TangentZ.W;
	// The loop stops at whichever is fewer, the buffer's channels or MAX_TEXCOORDS. Later UVs keep
	// their default values.
	for (uint32 Channel = 0; Channel < Buffer.GetNumTexCoords() && Channel < MAX_TEXCOORDS; ++Channel)
	{
		Vertex.UVs[Channel] = Buffer.GetVertexUV(VertexIndex, Channel);
	}
	// Weights come from the LOD's own skin weight buffer, which is dereferenced without a null
	// check.
	ReadInfluences(*LOD.GetSkinWeightVertexBuffer(), VertexIndex, Vertex);
	return Vertex;
}

// Reads the source section's vertices in order and records, keyed by each vertex's place in the
// section, the vertices that overlap it.
void ReadSoftVertices(const FSectionVertexSource& Source, FSkelMeshSection& OutSection)
{
	const FSkelMeshRenderSection& Section = *Source.Section;
	const FDuplicatedVerticesBuffer& Duplicates = Section.DuplicatedVerticesBuffer;
	for (uint32 Local = 0; Local < Section.NumVertices; ++Local)
	{
		OutSection.SoftVertices.Add(ReadVertex(*Source.LOD, Section.BaseVertexIndex + Local));
		// Sections without overlap data, and vertices past the end of the table, add no entry.
		if (!Duplicates.bHasOverlappingVertices || !Duplicates.DupVertIndexData.IsValidIndex(static_cast<int32>(Local)))
		{
			continue;
		}
		// Index points into DupVertData and Length counts entries. For example, Index 10 with
		// Length 2 reads DupVertData[10] and DupVertData[11].
		const FIndexLengthPair Pair = Duplicates.DupVertIndexData[static_cast<int32>(Local)];
		if (Pair.Length == 0)
		{
			continue;
		}
		TArray<int32>& Overlapping = OutSection.OverlappingVertices.Add(static_cast<int32>(Local));
		for (uint32 Entry = 0; Entry < Pair.Length; ++Entry)
		{
			Overlapping.Add(Duplicates.DupVertData[static_cast<int32>(Pair.Index + Entry)]);
		}
	}
}

// Copies a merged render section's layout, bones and cloth data into an imported section. The
// remaining fields get fixed values, and soft vertices are added later.
FSkelMeshSection MakeSection(const FSkelMeshRenderSection& Merged)
{
	FSkelMeshSection Section;
	Section.MaterialIndex = Merged.MaterialIndex;
	Section.BaseIndex = Merged.BaseIndex;
	Section.NumTriangles = Merged.NumTriangles;
	Section.BaseVertexIndex = Merged.BaseVertexIndex;
	Section.NumVertices = static_cast<int32>(Merged.NumVertices);
	Section.BoneMap = Merged.BoneMap;
	Section.RecomputeTangentsVertexMaskChannel = Merged.RecomputeTangentsVertexMaskChannel;
	Section.bCastShadow = Merged.bCastShadow;
	Section.bDisabled = Merged.bDisabled;
	Section.CorrespondClothAssetIndex = Merged.CorrespondClothAssetIndex;
	Section.ClothingData = Merged.ClothingData;
	Section.ClothMappingDataLODs = Merged.ClothMappingDataLODs;
	Section.bRecomputeTangent = false;
	Section.bVisibleInRayTracing = true;
	// This starting value is replaced when CalcMaxBoneInfluences recomputes it from the soft
	// vertices.
	Section.MaxBoneInfluences = MAX_TOTAL_INFLUENCES;
	Section.GenerateUpToLodIndex = INDEX_NONE;
	Section.OriginalDataSectionIndex = INDEX_NONE;
	Section.ChunkedParentSectionIndex = INDEX_NONE;
	return Section;
}
} // namespace

void BuildLODModelFromMergedLOD(const FSkeletalMeshLODRenderData& MergedLOD,
	const TArray<FSectionVertexSource>& VertexSources, FSkeletalMeshLODModel& OutLODModel)
{
	// The check stops the build when the sources and merged sections differ in number, because
	// section r reads VertexSources[r].
	checkf(VertexSources.Num() == MergedLOD.RenderSections.Num(),
		TEXT("%d vertex sources for %d merged sections: one source section per merged section is expected"),
		VertexSources.Num(), MergedLOD.RenderSections.Num());
	const FRawStaticIndexBuffer16or32Interface* Indices = MergedLOD.MultiSizeIndexContainer.GetIndexBuffer();
	// Reset makes each call replace the model's indices and sections instead of adding to them.
	OutLODModel.IndexBuffer.Reset();
	for (int32 Index = 0; Index < Indices->Num(); ++Index)
	{
		OutLODModel.IndexBuffer.Add(Indices->Get(static_cast<uint32>(Index)));
	}

	OutLODModel.Sections.Reset();
	for (int32 SectionIndex = 0; SectionIndex < MergedLOD.RenderSections.Num(); ++SectionIndex)
	{
		FSkelMeshSection Section = MakeSection(MergedLOD.RenderSections[SectionIndex]);
		// The vertex count comes from the source section, which is only the merged section itself
		// for LODs other than 0.
		ReadSoftVertices(VertexSources[SectionIndex], Section);
		// Both values are worked out from the soft vertices just read, so these calls must come
		// after ReadSoftVertices.
		Section.CalcMaxBoneInfluences();
		Section.CalcUse16BitBoneIndex();
		OutLODModel.Sections.Add(MoveTemp(Section));
	}
	OutLODModel.ActiveBoneIndices = MergedLOD.ActiveBoneIndices;
	OutLODModel.RequiredBones = MergedLOD.RequiredBones;
	// The vertex count and UV channel count come from the merged LOD's buffers, not from the
	// sources.
	OutLODModel.NumVertices = MergedLOD.StaticVertexBuffers.PositionVertexBuffer.GetNumVertices();
	OutLODModel.NumTexCoords = MergedLOD.StaticVertexBuffers.StaticMeshVertexBuffer.GetNumTexCoords();
}
} // namespace UE::ZEVWeftaEditor::Export
