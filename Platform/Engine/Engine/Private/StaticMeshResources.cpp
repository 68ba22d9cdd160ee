/*
 * Counts an LOD's triangles by adding up each section's triangle count.
 */
#include "StaticMeshResources.h"

int32 FStaticMeshLODResources::GetNumTriangles() const
{
	int32 NumTriangles = 0;
	for (const FStaticMeshSection& Section : Sections)
	{
		NumTriangles += static_cast<int32>(Section.NumTriangles);
	}
	return NumTriangles;
}
