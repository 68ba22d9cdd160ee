#include "DynamicMeshTestMeshes.h"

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
}
