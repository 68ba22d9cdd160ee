/*
 * Replaces the index buffer contents and switches to 32-bit only if some index exceeds 0xFFFF; the
 * scan stops at the first such index.
 */
#include "Rendering/MultiSizeIndexContainer.h"

void FMultiSizeIndexContainer::RebuildIndexBuffer(const TArray<uint32>& NewArray)
{
	IndexBuffer.Indices = NewArray;
	IndexBuffer.b32Bit = false;
	for (const uint32 Index : NewArray)
	{
		if (Index > 0xFFFFu)
		{
			IndexBuffer.b32Bit = true;
			break;
		}
	}
}
