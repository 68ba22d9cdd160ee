#pragma once

#include "Containers/IndirectArray.h"
#include "CoreMinimal.h"

// A section of a LOD as the renderer draws it: NumTriangles triangles from BaseIndex of the LOD's
// index buffer over NumVertices vertices from BaseVertexIndex, with one material slot.
struct FSkelMeshRenderSection
{
	uint16 MaterialIndex = 0;
	uint32 BaseIndex = 0;
	uint32 NumTriangles = 0;
	uint32 BaseVertexIndex = 0;
	uint32 NumVertices = 0;
};

// One LOD of a built skeletal mesh.
class FSkeletalMeshLODRenderData
{
public:
	TArray<FSkelMeshRenderSection> RenderSections;
	uint32 NumVertices = 0;

	uint32 GetNumVertices() const { return NumVertices; }
};

// What building a skeletal mesh makes for the renderer: per LOD its sections and vertex count.
class FSkeletalMeshRenderData
{
public:
	TIndirectArray<FSkeletalMeshLODRenderData> LODRenderData;
};
