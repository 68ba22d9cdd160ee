#pragma once

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "MeshDescription.h"

// Fills a mesh description from a dynamic mesh, for building a static mesh from it.
//
// The description gets the static mesh attributes, one vertex per mesh vertex (same ids),
// one vertex instance per triangle corner carrying that corner's overlay values, and one
// triangle per mesh triangle (same order). Polygon groups follow the material ids: a
// triangle of material id m is in polygon group m, so material index m builds into
// material slot m; triangles with a negative material id (no material) share one further
// group after those. Without material ids every triangle is in group 0.
class MESHCONVERSION_API FDynamicMeshToMeshDescription
{
public:
	// MeshOut must be empty (a new description). With bCopyTangents the tangent overlay
	// becomes the tangents and the bitangent overlay the bitangent signs; otherwise both
	// keep their defaults (zero), as does every corner value whose overlay has no elements
	// on that triangle.
	void Convert(const UE::Geometry::FDynamicMesh3* MeshIn, FMeshDescription& MeshOut, bool bCopyTangents = false);
};
