/*
 * Builds the meshes shared by the geometry tests. MakeAttributedQuad starts from MakeQuad, enables
 * tangents and material ids, and derives every per-vertex value from the vertex id alone. Tests
 * can therefore recompute the expected value at any corner by calling the same functions.
 */
#include "DynamicMeshTestMeshes.h"

#include "DynamicMesh/DynamicMeshAttributeSet.h"

namespace UE::Geometry::Tests
{
FDynamicMesh3 MakeQuad()
{
	FDynamicMesh3 Mesh;
	Mesh.AppendVertex(FVector3d(0, 0, 2));
	Mesh.AppendVertex(FVector3d(1, 0, 2));
	Mesh.AppendVertex(FVector3d(1, 1, 2));
	Mesh.AppendVertex(FVector3d(0, 1, 2));
	Mesh.AppendTriangle(FIndex3i(0, 1, 2));
	Mesh.AppendTriangle(FIndex3i(0, 2, 3));
	return Mesh;
}

FVector3f QuadNormal(int32 VertexID)
{
	// The values differ per vertex, for example (0, 0.2, 1) for vertex 2, so a corner that reads
	// another vertex's element fails.
	return FVector3f(0, static_cast<float>(VertexID) * 0.1f, 1);
}

FVector3f QuadTangent(int32 VertexID)
{
	return FVector3f(1, 0, static_cast<float>(VertexID) * 0.1f);
}

FVector3f QuadBiTangent(int32 VertexID)
{
	// Even vertices keep the sign and odd ones flip it; vertex 1 gives (-0.1, -1, 0).
	const float Side = VertexID % 2 == 0 ? 1.0f : -1.0f;
	return FVector3f(static_cast<float>(VertexID) * 0.1f, 1, 0) * Side;
}

FVector2f QuadUV(int32 VertexID)
{
	// VertexID must lie in 0 to 3, the only entries of Corners.
	const FVector2f Corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	return Corners[VertexID];
}

FDynamicMesh3 MakeAttributedQuad()
{
	FDynamicMesh3 Mesh = MakeQuad();
	Mesh.EnableAttributes();
	FDynamicMeshAttributeSet* Attributes = Mesh.Attributes();
	Attributes->EnableTangents();
	Attributes->EnableMaterialID();
	// Appending in vertex order gives each element the id of its vertex. This lets the loop below
	// pass each triangle's vertex ids straight in as element ids.
	for (const int32 VertexID : Mesh.VertexIndicesItr())
	{
		Attributes->PrimaryNormals()->AppendElement(QuadNormal(VertexID));
		Attributes->PrimaryTangents()->AppendElement(QuadTangent(VertexID));
		Attributes->PrimaryBiTangents()->AppendElement(QuadBiTangent(VertexID));
		Attributes->GetUVLayer(0)->AppendElement(QuadUV(VertexID));
	}
	for (const int32 TriangleID : Mesh.TriangleIndicesItr())
	{
		const FIndex3i Triangle = Mesh.GetTriangle(TriangleID);
		// The calls are made outside checkf, so they still run where checks are compiled out. The
		// && stops at the first refusal.
		const bool bAllSet = Attributes->PrimaryNormals()->SetTriangle(TriangleID, Triangle) == EMeshResult::Ok &&
			Attributes->PrimaryTangents()->SetTriangle(TriangleID, Triangle) == EMeshResult::Ok &&
			Attributes->PrimaryBiTangents()->SetTriangle(TriangleID, Triangle) == EMeshResult::Ok &&
			Attributes->GetUVLayer(0)->SetTriangle(TriangleID, Triangle) == EMeshResult::Ok;
		checkf(bAllSet, TEXT("The test quad's elements were refused"));
		// QuadMaterialIDs has two entries, so this gives triangle 0 id 3 and triangle 1 id 5.
		Attributes->GetMaterialID()->SetValue(TriangleID, QuadMaterialIDs[TriangleID]);
	}
	return Mesh;
}
}
