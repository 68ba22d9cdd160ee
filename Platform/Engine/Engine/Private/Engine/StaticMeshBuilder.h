#pragma once

#include "CoreMinimal.h"

class FMeshDescription;
class FStaticMeshRenderData;
struct FMeshBuildSettings;
struct FStaticMaterial;

namespace UE::StaticMeshBuild
{
// Fills the render data from one LOD's description.
//
// Triangles go to the material slot of their polygon group: the static material whose
// ImportedMaterialSlotName is the group's material slot name, else the slot whose index is the
// group's id. There is one section per slot that has triangles, in ascending slot order; within a
// section triangles keep the order of their groups' ids and, within a group, their creation
// order. Each section has its own vertices, numbered in the order its corners first use them, so
// that a section's vertices are exactly MinVertexIndex to MaxVertexIndex; corners of one section
// that agree in position, normal, tangent, bitangent sign and every UV share a vertex.
//
// With bRemoveDegenerates a triangle with two corners at the same position is left out. A
// description without triangles (after that) gives render data without any LOD. Normals and
// tangents are the description's own; recomputing them is not supported and fails a check.
void BuildLOD(const FMeshDescription& MeshDescription, const FMeshBuildSettings& BuildSettings,
	const TArray<FStaticMaterial>& StaticMaterials, FStaticMeshRenderData& OutRenderData);
}
