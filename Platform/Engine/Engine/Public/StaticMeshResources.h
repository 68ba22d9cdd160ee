#pragma once

#include "CoreMinimal.h"
#include "RawIndexBuffer.h"
#include "Rendering/PositionVertexBuffer.h"
#include "Rendering/StaticMeshVertexBuffer.h"

// The triangles of one material in a static mesh LOD: NumTriangles triangles whose corners are
// the index buffer's entries from FirstIndex on, all of them between MinVertexIndex and
// MaxVertexIndex inclusive.
struct FStaticMeshSection
{
	int32 MaterialIndex = 0;
	uint32 FirstIndex = 0;
	uint32 NumTriangles = 0;
	uint32 MinVertexIndex = 0;
	uint32 MaxVertexIndex = 0;
};

using FStaticMeshSectionArray = TArray<FStaticMeshSection>;

// The vertex streams of a static mesh LOD; both hold the same number of vertices.
struct FStaticMeshVertexBuffers
{
	FStaticMeshVertexBuffer StaticMeshVertexBuffer;
	FPositionVertexBuffer PositionVertexBuffer;
};

// One level of detail as the renderer draws it.
struct FStaticMeshLODResources
{
	FStaticMeshSectionArray Sections;
	FStaticMeshVertexBuffers VertexBuffers;
	FRawStaticIndexBuffer IndexBuffer;

	int32 GetNumVertices() const { return static_cast<int32>(VertexBuffers.PositionVertexBuffer.GetNumVertices()); }
	ENGINE_API int32 GetNumTriangles() const;
};

// What a static mesh's build makes: its levels of detail (none when it has no triangles) and the
// bounds of LOD 0's vertices.
class FStaticMeshRenderData
{
public:
	TArray<FStaticMeshLODResources> LODResources;
	FBoxSphereBounds Bounds = FBoxSphereBounds(ForceInit);
};
