#pragma once

#include "DynamicMesh/DynamicMesh3.h"

namespace UE::Geometry::Tests
{
// A unit quad in the XY plane at height 2: vertices 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1),
// triangles 0 = (0,1,2) and 1 = (0,2,3), sharing the diagonal edge 0-2.
FDynamicMesh3 MakeQuad();
}
