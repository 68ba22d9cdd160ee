#pragma once

#include "CoreMinimal.h"

// Where one vertex's list of overlapping vertices lies in FDuplicatedVerticesBuffer::DupVertData.
struct FIndexLengthPair
{
	uint32 Index = 0;
	uint32 Length = 0;
};

// The overlapping vertices of a render section, for recomputing tangents on the GPU: one entry of
// DupVertIndexData per vertex of the section, each naming a run of DupVertData that holds the
// section-local indices of the vertices at the same place.
class FDuplicatedVerticesBuffer
{
public:
	TArray<int32> DupVertData;
	TArray<FIndexLengthPair> DupVertIndexData;
	// Whether any vertex of the section has an overlapping vertex.
	bool bHasOverlappingVertices = false;

	// Fills the buffer for a section of NumVertices vertices from its overlapping-vertex lists.
	ENGINE_API void Init(int32 NumVertices, const TMap<int32, TArray<int32>>& OverlappingVertices);
};
