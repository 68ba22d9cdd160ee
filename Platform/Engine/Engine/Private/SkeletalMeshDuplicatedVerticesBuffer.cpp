/*
 * Flattens a per-vertex map of overlapping vertex lists into one array, giving each vertex the
 * start and length of its run.
 */
#include "SkeletalMeshDuplicatedVerticesBuffer.h"

void FDuplicatedVerticesBuffer::Init(int32 NumVertices, const TMap<int32, TArray<int32>>& OverlappingVertices)
{
	DupVertData.Reset();
	DupVertIndexData.Reset();
	DupVertIndexData.SetNum(NumVertices);
	bHasOverlappingVertices = false;
	for (int32 VertexIndex = 0; VertexIndex < NumVertices; ++VertexIndex)
	{
		FIndexLengthPair& Pair = DupVertIndexData[VertexIndex];
		// Index is set even for vertices without an entry, pointing at the current end.
		Pair.Index = static_cast<uint32>(DupVertData.Num());
		if (const TArray<int32>* Overlapping = OverlappingVertices.Find(VertexIndex))
		{
			DupVertData.Append(*Overlapping);
			Pair.Length = static_cast<uint32>(Overlapping->Num());
			bHasOverlappingVertices |= Overlapping->Num() > 0;
		}
	}
}
