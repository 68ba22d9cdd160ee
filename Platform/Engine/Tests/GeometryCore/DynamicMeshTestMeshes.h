#pragma once

#include "DynamicMesh/DynamicMesh3.h"

namespace UE::Geometry::Tests
{
// A unit quad in the XY plane at height 2: vertices 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1),
// triangles 0 = (0,1,2) and 1 = (0,2,3), sharing the diagonal edge 0-2.
FDynamicMesh3 MakeQuad();

// The quad with every attribute the mesh builders use: one normal, tangent, bitangent and
// UV element per vertex, with the element id equal to the vertex id and the values below,
// and material ids 3 (triangle 0) and 5 (triangle 1).
FDynamicMesh3 MakeAttributedQuad();
FVector3f QuadNormal(int32 VertexID);
FVector3f QuadTangent(int32 VertexID);
// Points to the negative side of normal x tangent at the odd vertices.
FVector3f QuadBiTangent(int32 VertexID);
FVector2f QuadUV(int32 VertexID);
constexpr int32 QuadMaterialIDs[2] = {3, 5};
}
