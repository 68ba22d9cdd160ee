/*
 * Builds one LOD of static mesh render data from a mesh description and keeps its normals and
 * tangents as given. BuildLOD groups the triangles by their resolved material index, optionally
 * dropping degenerate ones, and feeds each group to one FLODBuilder. The builder appends a section
 * per material and merges corners whose position, tangent basis and used UVs are bitwise equal
 * into one vertex. Fill then copies the gathered vertices and indices into the LOD's buffers, and
 * ComputeBounds measures those vertices; both must follow every AddSection. An empty result leaves
 * no LOD and zeroed bounds.
 */
#include "Engine/StaticMeshBuilder.h"

#include "Engine/StaticMesh.h"
#include "MeshDescription.h"
#include "StaticMeshAttributes.h"
#include "StaticMeshResources.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

namespace UE::StaticMeshBuild
{
namespace
{
// The attributes of one render vertex, as the build reads them from a vertex instance.
struct FBuildVertex
{
	FVector3f Position;
	FVector3f TangentX;
	FVector3f TangentZ;
	// Only its sign matters: Fill flips the rebuilt Y axis when it is negative.
	float BinormalSign = 0.0f;
	// Only the first NumTexCoords channels go into the key and the buffer.
	FVector2f UVs[MAX_STATIC_TEXCOORDS];

	// The bytes that decide whether two corners can share a vertex.
	std::string Key(int32 NumTexCoords) const
	{
		// Comparing raw bytes means corners merge only when bitwise equal; 0.0 against -0.0, or
		// values a rounding step apart, stay separate vertices.
		std::string Bytes;
		auto Append = [&Bytes](const void* Data, size_t Size) {
			Bytes.append(static_cast<const char*>(Data), Size);
		};
		Append(&Position, sizeof(Position));
		Append(&TangentX, sizeof(TangentX));
		Append(&TangentZ, sizeof(TangentZ));
		Append(&BinormalSign, sizeof(BinormalSign));
		Append(UVs, sizeof(FVector2f) * static_cast<size_t>(NumTexCoords));
		return Bytes;
	}
};

class FLODBuilder
{
public:
	// NumTexCoords is at least one even with no source UV channels, and grows to include the
	// light-map destination channel. Example: 2 source channels with light-map UVs from 0 into 1
	// keep NumTexCoords at 2.
	FLODBuilder(const FMeshDescription& InMeshDescription, const FMeshBuildSettings& InBuildSettings)
		: MeshDescription(InMeshDescription)
		, BuildSettings(InBuildSettings)
		, Attributes(InMeshDescription)
		, Positions(Attributes.GetVertexPositions())
		, Normals(Attributes.GetVertexInstanceNormals())
		, Tangents(Attributes.GetVertexInstanceTangents())
		, BinormalSigns(Attributes.GetVertexInstanceBinormalSigns())
		, UVs(Attributes.GetVertexInstanceUVs())
	{
		checkf(
			Positions.IsValid() && Normals.IsValid() && Tangents.IsValid() && BinormalSigns.IsValid() && UVs.IsValid(),
			TEXT("A static mesh is built from a description with the static mesh attributes registered"));
		NumSourceUVs = UVs.GetNumChannels();
		NumTexCoords = FMath::Max(NumSourceUVs, 1);
		if (BuildSettings.bGenerateLightmapUVs)
		{
			checkf(BuildSettings.SrcLightmapIndex >= 0 && BuildSettings.SrcLightmapIndex < NumTexCoords,
				TEXT("Light-map UVs from channel %d of %d"), BuildSettings.SrcLightmapIndex, NumTexCoords);
			checkf(BuildSettings.DstLightmapIndex >= 0 && BuildSettings.DstLightmapIndex < MAX_STATIC_TEXCOORDS,
				TEXT("Light-map UVs into channel %d"), BuildSettings.DstLightmapIndex);
			NumTexCoords = FMath::Max(NumTexCoords, BuildSettings.DstLightmapIndex + 1);
		}
	}

	// Consecutive pairs cover all three edges of a triangle; it counts as degenerate when any two
	// corner positions are equal within UE_THRESH_POINTS_ARE_SAME per component.
	bool IsDegenerate(const FTriangleID TriangleID) const
	{
		const TArrayView<const FVertexInstanceID> Corners = MeshDescription.GetTriangleVertexInstances(TriangleID);
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const FVector3f& A = Positions[MeshDescription.GetVertexInstanceVertex(Corners[Corner])];
			const FVector3f& B = Positions[MeshDescription.GetVertexInstanceVertex(Corners[(Corner + 1) % 3])];
			if (A.Equals(B, UE_THRESH_POINTS_ARE_SAME))
			{
				return true;
			}
		}
		return false;
	}

	FBuildVertex ReadVertex(const FVertexInstanceID InstanceID) const
	{
		FBuildVertex Vertex;
		// Position comes from the shared vertex and the rest from the instance, so two instances
		// of one vertex with different normals or UVs stay separate.
		Vertex.Position = Positions[MeshDescription.GetVertexInstanceVertex(InstanceID)];
		Vertex.TangentX = Tangents[InstanceID];
		Vertex.TangentZ = Normals[InstanceID];
		Vertex.BinormalSign = BinormalSigns[InstanceID];
		for (int32 Channel = 0; Channel < NumSourceUVs; ++Channel)
		{
			Vertex.UVs[Channel] = UVs.Get(InstanceID, Channel);
		}
		// The light-map copy happens only into a channel the source lacks; a destination inside
		// the source channels keeps its own UVs, as in the 0-into-1 case.
		if (BuildSettings.bGenerateLightmapUVs && BuildSettings.DstLightmapIndex >= NumSourceUVs)
		{
			Vertex.UVs[BuildSettings.DstLightmapIndex] = Vertex.UVs[BuildSettings.SrcLightmapIndex];
		}
		return Vertex;
	}

	// Appends one section's vertices and indices.
	FStaticMeshSection AddSection(int32 MaterialIndex, const TArray<FTriangleID>& SectionTriangles)
	{
		// The sharing map is local to the call, so an identical corner in another material's
		// section gets its own vertex. Each section's vertices therefore form one contiguous
		// range, while its indices point into the whole LOD's vertex array.
		FStaticMeshSection Section;
		Section.MaterialIndex = MaterialIndex;
		Section.FirstIndex = static_cast<uint32>(Indices.Num());
		Section.NumTriangles = static_cast<uint32>(SectionTriangles.Num());
		Section.MinVertexIndex = static_cast<uint32>(Vertices.Num());
		std::unordered_map<std::string, uint32> SharedVertices;
		for (const FTriangleID TriangleID : SectionTriangles)
		{
			for (const FVertexInstanceID InstanceID : MeshDescription.GetTriangleVertexInstances(TriangleID))
			{
				const FBuildVertex Vertex = ReadVertex(InstanceID);
				// try_emplace stores the next vertex index only for a new key and returns the
				// existing entry for a repeat. Example: two triangles sharing an edge with equal
				// attributes give 4 vertices and 6 indices.
				const auto [Found, bAdded] =
					SharedVertices.try_emplace(Vertex.Key(NumTexCoords), static_cast<uint32>(Vertices.Num()));
				if (bAdded)
				{
					Vertices.Add(Vertex);
				}
				Indices.Add(Found->second);
			}
		}
		// Each group BuildLOD passes holds at least one triangle, so at least one vertex was added
		// and MaxVertexIndex is not below MinVertexIndex.
		Section.MaxVertexIndex = static_cast<uint32>(Vertices.Num() - 1);
		return Section;
	}

	// Writes every gathered vertex with NumTexCoords channels. The precision flags are set before
	// Init.
	void Fill(FStaticMeshLODResources& LOD) const
	{
		TArray<FVector3f> VertexPositions;
		for (const FBuildVertex& Vertex : Vertices)
		{
			VertexPositions.Add(Vertex.Position);
		}
		LOD.VertexBuffers.PositionVertexBuffer.Init(VertexPositions);
		FStaticMeshVertexBuffer& Buffer = LOD.VertexBuffers.StaticMeshVertexBuffer;
		Buffer.SetUseHighPrecisionTangentBasis(BuildSettings.bUseHighPrecisionTangentBasis);
		Buffer.SetUseFullPrecisionUVs(BuildSettings.bUseFullPrecisionUVs);
		Buffer.Init(static_cast<uint32>(Vertices.Num()), static_cast<uint32>(NumTexCoords));
		for (int32 Index = 0; Index < Vertices.Num(); ++Index)
		{
			const FBuildVertex& Vertex = Vertices[Index];
			// Y is rebuilt as Z cross X: Z (0,0,1) and X (1,0,0) give (0,1,0), and a negative sign
			// makes it (0,-1,0).
			const FVector3f TangentY =
				FVector3f::CrossProduct(Vertex.TangentZ, Vertex.TangentX) * (Vertex.BinormalSign < 0.0f ? -1.0f : 1.0f);
			Buffer.SetVertexTangents(static_cast<uint32>(Index), Vertex.TangentX, TangentY, Vertex.TangentZ);
			for (int32 Channel = 0; Channel < NumTexCoords; ++Channel)
			{
				Buffer.SetVertexUV(static_cast<uint32>(Index), static_cast<uint32>(Channel), Vertex.UVs[Channel]);
			}
		}
		// AutoDetect lets the index buffer choose its stride from the index values.
		LOD.IndexBuffer.SetIndices(Indices, EIndexBufferStride::AutoDetect);
	}

	// The bounds cover only the built vertices, so dropped degenerate triangles and unreferenced
	// description vertices do not widen them.
	FBoxSphereBounds ComputeBounds() const
	{
		TArray<FVector> Points;
		for (const FBuildVertex& Vertex : Vertices)
		{
			Points.Add(FVector(Vertex.Position));
		}
		return FBoxSphereBounds(Points.GetData(), static_cast<uint32>(Points.Num()));
	}

private:
	const FMeshDescription& MeshDescription;
	const FMeshBuildSettings& BuildSettings;
	FStaticMeshConstAttributes Attributes;
	TVertexAttributesConstRef<FVector3f> Positions;
	TVertexInstanceAttributesConstRef<FVector3f> Normals;
	TVertexInstanceAttributesConstRef<FVector3f> Tangents;
	TVertexInstanceAttributesConstRef<float> BinormalSigns;
	TVertexInstanceAttributesConstRef<FVector2f> UVs;
	int32 NumSourceUVs = 0;
	int32 NumTexCoords = 1;
	TArray<FBuildVertex> Vertices;
	TArray<uint32> Indices;
};

// A slot name matching an imported slot name wins. Otherwise, including for NAME_None, the polygon
// group's ID is used directly as the material index, unchecked against StaticMaterials.
int32 FindMaterialIndex(const TArray<FStaticMaterial>& StaticMaterials, FName SlotName, FPolygonGroupID GroupID)
{
	if (SlotName != NAME_None)
	{
		for (int32 Index = 0; Index < StaticMaterials.Num(); ++Index)
		{
			if (StaticMaterials[Index].ImportedMaterialSlotName == SlotName)
			{
				return Index;
			}
		}
	}
	return GroupID.GetValue();
}
} // namespace

void BuildLOD(const FMeshDescription& MeshDescription, const FMeshBuildSettings& BuildSettings,
	const TArray<FStaticMaterial>& StaticMaterials, FStaticMeshRenderData& OutRenderData)
{
	// Both recompute flags must be off, since nothing here computes normals or tangents.
	checkf(!BuildSettings.bRecomputeNormals && !BuildSettings.bRecomputeTangents,
		TEXT("Static mesh builds keep the description's normals and tangents: switch off bRecomputeNormals and "
			 "bRecomputeTangents"));
	// The reset comes first so that the early return below leaves no LOD and zeroed bounds.
	OutRenderData.LODResources.Empty();
	OutRenderData.Bounds = FBoxSphereBounds(ForceInit);

	FLODBuilder Builder(MeshDescription, BuildSettings);
	const TPolygonGroupAttributesConstRef<FName> SlotNames =
		FStaticMeshConstAttributes(MeshDescription).GetPolygonGroupMaterialSlotNames();
	// std::map orders the sections by ascending material index, whatever the group order, and
	// groups that resolve to one index merge into one section.
	std::map<int32, TArray<FTriangleID>> TrianglesBySlot;
	for (const FPolygonGroupID GroupID : MeshDescription.PolygonGroups().GetElementIDs())
	{
		// Without the slot-name attribute every group falls back to its ID.
		const FName SlotName = SlotNames.IsValid() ? SlotNames[GroupID] : NAME_None;
		const int32 MaterialIndex = FindMaterialIndex(StaticMaterials, SlotName, GroupID);
		for (const FTriangleID TriangleID : MeshDescription.GetPolygonGroupTriangles(GroupID))
		{
			if (!BuildSettings.bRemoveDegenerates || !Builder.IsDegenerate(TriangleID))
			{
				// operator[] creates a group only when a triangle is kept, so every group is
				// non-empty, and a mesh whose triangles are all dropped leaves the map empty.
				TrianglesBySlot[MaterialIndex].Add(TriangleID);
			}
		}
	}
	if (TrianglesBySlot.empty())
	{
		UE_LOG(LogStaticMesh, Warning, TEXT("The static mesh has no triangles to build; it gets no LOD"));
		return;
	}

	// One builder spans all sections, so vertices and indices accumulate across them into this one
	// LOD.
	FStaticMeshLODResources& LOD = OutRenderData.LODResources.AddDefaulted_GetRef();
	for (const auto& [MaterialIndex, Triangles] : TrianglesBySlot)
	{
		LOD.Sections.Add(Builder.AddSection(MaterialIndex, Triangles));
	}
	// Fill and ComputeBounds come after all sections because they read the builder's complete
	// arrays.
	Builder.Fill(LOD);
	OutRenderData.Bounds = Builder.ComputeBounds();
}
}
