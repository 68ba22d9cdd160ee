// Copyright ZEV. All Rights Reserved.

#pragma once

// The geometry of a received mesh without joints: one dynamic mesh of all its surfaces, and the
// transient static mesh that fur grows on.

#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"

class UStaticMesh;

namespace ZevWeftaCore
{
struct SurfaceMesh;
} // namespace ZevWeftaCore

namespace UE::ZEVWeftaEditor::DynamicMesh
{
/** Triangles of the received data that never reached the mesh because the data could not be trusted. */
struct FDroppedTriangles
{
	/** A corner outside its surface's positions, or outside the mesh once the base index is added. */
	int32 OutsideSurfaceOrMesh = 0;
	/** A corner whose vertex came without a normal or, on a surface with UVs, without a UV. */
	int32 MissingNormalOrUV = 0;
};

/**
 * All surfaces in one mesh, vertex for vertex and without welding, with one normal, tangent,
 * bitangent and UV element per vertex (element id = vertex id) and each triangle's material index
 * as its material id (-1 for an id the mesh's materials lack). A surface without UVs gets zero UVs
 * so that the surfaces after it keep theirs. Triangles the mesh refuses (non-manifold, duplicate)
 * are left out; those the received data cannot support are left out and counted.
 */
TSharedPtr<UE::Geometry::FDynamicMesh3> BuildDynamicMesh(
	const ZevWeftaCore::SurfaceMesh& Mesh, FDroppedTriangles& OutDropped);

/**
 * A new static mesh in the transient package built from the dynamic mesh with its own normals and
 * tangents, light-map UVs in channel 1: the base that fur is grown on.
 */
UStaticMesh* BuildFurBaseMesh(const UE::Geometry::FDynamicMesh3& Mesh);
} // namespace UE::ZEVWeftaEditor::DynamicMesh
