#pragma once

#include "CoreMinimal.h"

namespace UE::Geometry
{
// An editable triangle mesh with attribute overlays. Only the type exists so
// far: mesh data holds it by shared pointer; vertices, triangles and the
// attribute set come with the code that builds dynamic meshes.
class GEOMETRYCORE_API FDynamicMesh3
{
public:
	FDynamicMesh3() = default;
	FDynamicMesh3(const FDynamicMesh3&) = default;
	FDynamicMesh3(FDynamicMesh3&&) = default;
	FDynamicMesh3& operator=(const FDynamicMesh3&) = default;
	FDynamicMesh3& operator=(FDynamicMesh3&&) = default;
	virtual ~FDynamicMesh3() = default;
};
}
