// Copyright ZEV. All Rights Reserved.

#include "Engine/SkeletalMesh.h"
#include "Export/ZEVWeftaExportConversion.h"
#include "Misc/MessageDialog.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVRuntimeUtils.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaExport"

namespace
{
using namespace UE::ZEVWeftaEditor::Export;

/** What the design application reads as a skinned surface. */
constexpr int32 SkinnedSurfaceKind = 5;
/** 1/65535 as a float: a 16-bit weight to 0..1. */
constexpr float WeightScale = 1.5259022e-5f;

// Gives one entry per influence slot, including slots whose weight is zero, so every vertex has
// the same number of influences.
std::vector<ZevWeftaCore::SkinInfluence> MakeInfluences(const FSoftSkinVertex& Vertex, const FSkelMeshSection& Section)
{
	std::vector<ZevWeftaCore::SkinInfluence> Influences;
	Influences.reserve(MAX_TOTAL_INFLUENCES);
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		ZevWeftaCore::SkinInfluence Influence;
		// BoneMap turns the section-local bone index into an index of the reference skeleton,
		// which is the numbering AppendJoints uses.
		Influence.BoneIndex = Section.BoneMap[Vertex.InfluenceBones[Slot]];
		// For example, a weight of 65535 becomes about 1.0 and a weight of 32768 becomes about
		// 0.5.
		Influence.Weight = static_cast<float>(Vertex.InfluenceWeights[Slot]) * WeightScale;
		Influences.push_back(Influence);
	}
	return Influences;
}

// Adds one skinned surface for Section with a single material group. Its vertices' influences go
// to the end of the mesh-wide influence list.
void AppendSurface(const FSkelMeshSection& Section, int32 SectionIndex, const FSkeletalMeshLODModel& LODModel,
	ZevWeftaCore::SurfaceMesh& OutMesh)
{
	ZevWeftaCore::Surface& Surface = OutMesh.Surfaces.emplace_back();
	// The reader finds this surface's influences through this value, so it depends on the
	// influence list having exactly one entry for each earlier vertex.
	Surface.BaseVertexIndex = static_cast<int32_t>(Section.BaseVertexIndex);
	// The name is the section index as text, for example "3".
	Surface.Name = std::to_string(SectionIndex);
	Surface.Kind = static_cast<ZevWeftaCore::SurfaceKind>(SkinnedSurfaceKind);
	// Positions and influences are pushed in the same vertex order, so influence entry
	// BaseVertexIndex plus n belongs to this surface's vertex n.
	for (const FSoftSkinVertex& Vertex : Section.SoftVertices)
	{
		Surface.Positions.push_back(ZEVRuntimeUtils::ToVec3(Vertex.Position));
		Surface.Normals.push_back(
			ZEVRuntimeUtils::ToVec3(FVector3f(Vertex.TangentZ.X, Vertex.TangentZ.Y, Vertex.TangentZ.Z)));
		Surface.Tangents.push_back(ZEVRuntimeUtils::ToVec3(Vertex.TangentX));
		// Only UV channel 0 is sent.
		Surface.UVs.push_back(ZEVRuntimeUtils::ToVec2(Vertex.UVs[0]));
		OutMesh.SkinInfluences.push_back(MakeInfluences(Vertex, Section));
	}

	ZevWeftaCore::SurfaceGroup& Group = Surface.Groups.emplace_back();
	Group.MaterialId = Section.MaterialIndex;
	const uint32 NumIndices = Section.NumTriangles * 3;
	Group.Indices.reserve(NumIndices);
	for (uint32 Offset = 0; Offset < NumIndices; ++Offset)
	{
		// Indices keep the LOD's own vertex numbering and are not rebased to the surface.
		Group.Indices.push_back(
			static_cast<int32_t>(LODModel.IndexBuffer[static_cast<int32>(Section.BaseIndex + Offset)]));
	}
}

/**
 * A clothing section is not sent, but its vertices keep their places in the LOD's numbering:
 * the design application finds a vertex's influences at BaseVertexIndex plus its place in the
 * surface, so every surface after a skipped section would read another vertex's weights.
 */
void AppendSkippedInfluences(const FSkelMeshSection& Section, ZevWeftaCore::SurfaceMesh& OutMesh)
{
	for (const FSoftSkinVertex& Vertex : Section.SoftVertices)
	{
		OutMesh.SkinInfluences.push_back(MakeInfluences(Vertex, Section));
	}
}
} // namespace

// Sends LOD 0 of the imported model. Only Surfaces is cleared, so influences and joints are
// appended to whatever OutMesh already holds.
void ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(const USkeletalMesh* Mesh, ZevWeftaCore::SurfaceMesh* OutMesh)
{
	if (OutMesh == nullptr)
	{
		return;
	}
	const FSkeletalMeshModel* Model = Mesh ? Mesh->GetImportedModel() : nullptr;
	// With no imported model or no LOD, the user is asked to save, and OutMesh is left untouched.
	if (Model == nullptr || Model->LODModels.Num() == 0)
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			LOCTEXT("MeshModelNotValid", "MeshModel is not Valid. please save and retry."),
			LOCTEXT("ExportTitle", "Wefta Export"));
		return;
	}

	OutMesh->Surfaces.clear();
	const FSkeletalMeshLODModel& LODModel = Model->LODModels[0];
	for (int32 SectionIndex = 0; SectionIndex < LODModel.Sections.Num(); ++SectionIndex)
	{
		const FSkelMeshSection& Section = LODModel.Sections[SectionIndex];
		// A clothing section still adds its influences, so the influence list keeps one entry per
		// vertex in LOD order.
		if (Section.HasClothingData())
		{
			AppendSkippedInfluences(Section, *OutMesh);
			continue;
		}
		AppendSurface(Section, SectionIndex, LODModel, *OutMesh);
	}
	// Joints are appended after the surfaces.
	AppendJoints(Mesh->GetRefSkeleton(), OutMesh->Joints);
}

#undef LOCTEXT_NAMESPACE
