// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorDynamicMesh.h"

#include "DynamicMesh/DynamicMeshAttributeSet.h"
#include "DynamicMeshToMeshDescription.h"
#include "Engine/StaticMesh.h"
#include "Misc/Guid.h"
#include "UObject/Package.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "WeftaMeshTypes.h"
#include "ZEVRuntimeUtils.h"

namespace UE::ZEVWeftaEditor::DynamicMesh
{
namespace
{
using UE::Geometry::FDynamicMesh3;
using UE::Geometry::FDynamicMeshAttributeSet;
using UE::Geometry::FIndex3i;

/** Normal of a vertex that came without one; no kept triangle uses it. */
const FVector3f MissingNormal(0.0f, 0.0f, 1.0f);

// Appends surfaces to one mesh in turn; vertex ids, overlay element ids and bVertexComplete
// entries advance together, one per received position.
class FDynamicMeshBuilder
{
public:
	FDynamicMeshBuilder(const ZevWeftaCore::SurfaceMesh& InSource, FDynamicMesh3& InMesh)
		: Source(InSource)
		, Mesh(InMesh)
	{
		// Attributes are enabled before any vertex is appended so that every overlay gets an
		// element for each vertex.
		Mesh.EnableAttributes();
		FDynamicMeshAttributeSet& Attributes = *Mesh.Attributes();
		Attributes.EnableTangents();
		Attributes.EnableMaterialID();
	}

	void AppendSurface(const ZevWeftaCore::Surface& Surface, FDroppedTriangles& Dropped)
	{
		// Vertices are only ever appended, so this surface's ids run from FirstVertex up to the
		// new MaxVertexID.
		const int32 FirstVertex = Mesh.MaxVertexID();
		AppendVertices(Surface);
		const int32 NumSurfaceVertices = Mesh.MaxVertexID() - FirstVertex;
		for (const ZevWeftaCore::SurfaceGroup& Group : Surface.Groups)
		{
			// -1 when the id is not among the mesh's materials; it is stored as the material id
			// unchanged.
			const int32 MaterialIndex = FZEVMeshMaterials::FindMaterialIndex(Source, Group.MaterialId);
			const std::vector<int32_t>& Indices = Group.Indices;
			// Only whole triangles are read: with 7 indices, triangles start at 0 and 3, and index
			// 6 is ignored.
			for (size_t First = 0; First + 2 < Indices.size(); First += 3)
			{
				FIndex3i Triangle;
				if (!FindTriangleVertices(&Indices[First], NumSurfaceVertices, Surface.BaseVertexIndex, Triangle))
				{
					++Dropped.OutsideSurfaceOrMesh;
				}
				else if (!bVertexComplete[Triangle.A] || !bVertexComplete[Triangle.B] || !bVertexComplete[Triangle.C])
				{
					++Dropped.MissingNormalOrUV;
				}
				else
				{
					AppendTriangle(Triangle, MaterialIndex);
				}
			}
		}
	}

private:
	void AppendVertices(const ZevWeftaCore::Surface& Surface)
	{
		TArray<FVector3f> TangentsX;
		TArray<FVector3f> TangentsY;
		// The tangent arrays may be shorter than the positions; missing entries fall back to the X
		// and Y axes below.
		ZEVRuntimeUtils::ComputeTangentSpace(Surface, TangentsX, TangentsY);

		FDynamicMeshAttributeSet& Attributes = *Mesh.Attributes();
		const bool bSurfaceHasUVs = !Surface.UVs.empty();
		const size_t NumPositions = Surface.Positions.size();
		for (size_t Index = 0; Index < NumPositions; ++Index)
		{
			const FVector3f Position = ZEVRuntimeUtils::ToFVector3f(Surface.Positions[Index]);
			Mesh.AppendVertex(FVector3d(Position.X, Position.Y, Position.Z));

			// Every vertex gets one element in every overlay, so that element ids stay vertex ids
			// across surfaces, also where the peer left a normal or UV out.
			const bool bHasNormal = Index < Surface.Normals.size();
			const bool bHasUV = Index < Surface.UVs.size();
			Attributes.PrimaryNormals()->AppendElement(
				bHasNormal ? ZEVRuntimeUtils::ToFVector3f(Surface.Normals[Index]) : MissingNormal);
			const int32 TangentIndex = static_cast<int32>(Index);
			Attributes.PrimaryTangents()->AppendElement(
				TangentsX.IsValidIndex(TangentIndex) ? TangentsX[TangentIndex] : FVector3f(1.0f, 0.0f, 0.0f));
			Attributes.PrimaryBiTangents()->AppendElement(
				TangentsY.IsValidIndex(TangentIndex) ? TangentsY[TangentIndex] : FVector3f(0.0f, 1.0f, 0.0f));
			Attributes.PrimaryUV()->AppendElement(
				bHasUV ? ZEVRuntimeUtils::ToFVector2f(Surface.UVs[Index]) : FVector2f(0.0f, 0.0f));
			// On a surface with 10 UVs, vertex 12 has none and is incomplete; on a surface with no
			// UVs at all, a normal alone is enough.
			bVertexComplete.Add(bHasNormal && (bHasUV || !bSurfaceHasUVs));
		}
	}

	/** False when a corner lies outside the surface's vertices or, with the base index added, outside the mesh. */
	bool FindTriangleVertices(
		const int32_t* Corners, int32 NumSurfaceVertices, int32 BaseVertexIndex, FIndex3i& OutTriangle) const
	{
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			// Widened so that a large corner plus the base index cannot overflow int32 before the
			// range test.
			const int64 VertexId = static_cast<int64>(Corners[Corner]) + BaseVertexIndex;
			// For a surface of 4 vertices with base 10 in a mesh of 8 vertex ids, corner 1 maps to
			// 11, which is past the mesh, so the triangle is dropped.
			if (Corners[Corner] < 0 || Corners[Corner] >= NumSurfaceVertices || VertexId < 0 ||
				VertexId >= Mesh.MaxVertexID())
			{
				return false;
			}
			OutTriangle[Corner] = static_cast<int32>(VertexId);
		}
		return true;
	}

	void AppendTriangle(const FIndex3i& Triangle, int32 MaterialIndex)
	{
		// Every triangle goes into group 0.
		const int32 TriangleId = Mesh.AppendTriangle(Triangle, 0);
		if (TriangleId < 0)
		{
			// Non-manifold edges and duplicates are the mesh's to refuse; the garment shows without them.
			return;
		}
		FDynamicMeshAttributeSet& Attributes = *Mesh.Attributes();
		// Element ids equal vertex ids, so the vertex triangle doubles as the overlay triangle.
		Attributes.PrimaryNormals()->SetTriangle(TriangleId, Triangle);
		Attributes.PrimaryTangents()->SetTriangle(TriangleId, Triangle);
		Attributes.PrimaryBiTangents()->SetTriangle(TriangleId, Triangle);
		Attributes.PrimaryUV()->SetTriangle(TriangleId, Triangle);
		Attributes.GetMaterialID()->SetValue(TriangleId, MaterialIndex);
	}

	const ZevWeftaCore::SurfaceMesh& Source;
	FDynamicMesh3& Mesh;
	/** Per vertex id: whether it came with everything its surface promises (a normal, and a UV where the surface has UVs). */
	TArray<bool> bVertexComplete;
};
} // namespace

TSharedPtr<FDynamicMesh3> BuildDynamicMesh(const ZevWeftaCore::SurfaceMesh& Mesh, FDroppedTriangles& OutDropped)
{
	TSharedPtr<FDynamicMesh3> Result = MakeShared<FDynamicMesh3>();
	FDynamicMeshBuilder Builder(Mesh, *Result);
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		Builder.AppendSurface(Surface, OutDropped);
	}
	return Result;
}

UStaticMesh* BuildFurBaseMesh(const FDynamicMesh3& Mesh)
{
	UStaticMesh* StaticMesh = NewObject<UStaticMesh>(GetTransientPackage());
	StaticMesh->AddSourceModel();
	StaticMesh->SetLightingGuid(FGuid::NewGuid());
	StaticMesh->SetLightMapResolution(64);
	// Light maps read UV channel 1, the channel the build settings below write generated light-map
	// UVs into.
	StaticMesh->SetLightMapCoordinateIndex(1);

	FMeshDescription* Description = StaticMesh->CreateMeshDescription(0);
	FDynamicMeshToMeshDescription Converter;
	// True carries the tangent overlays into the description, so the tangents built above are
	// kept.
	Converter.Convert(&Mesh, *Description, true);

	FMeshBuildSettings& BuildSettings = StaticMesh->GetSourceModel(0).BuildSettings;
	// Recomputing is turned off so the build keeps the normals and tangents from the dynamic mesh.
	BuildSettings.bRecomputeNormals = false;
	BuildSettings.bRecomputeTangents = false;
	BuildSettings.bUseMikkTSpace = false;
	BuildSettings.bGenerateLightmapUVs = true;
	BuildSettings.DstLightmapIndex = 1;

	// The description must be committed before Build reads it.
	StaticMesh->CommitMeshDescription(0);
	StaticMesh->Build();
	return StaticMesh;
}
} // namespace UE::ZEVWeftaEditor::DynamicMesh
