/*
 * Stores a static mesh index list and picks its width. It uses 32-bit when forced or when any
 * index exceeds 0xFFFF, and 16-bit otherwise.
 */
#include "RawIndexBuffer.h"

void FRawStaticIndexBuffer::SetIndices(const TArray<uint32>& InIndices, EIndexBufferStride::Type DesiredStride)
{
	uint32 MaxIndex = 0;
	for (const uint32 Index : InIndices)
	{
		MaxIndex = FMath::Max(MaxIndex, Index);
	}
	checkf(DesiredStride != EIndexBufferStride::Force16Bit || MaxIndex <= 0xFFFF,
		TEXT("Index %u does not fit a 16-bit index buffer"), MaxIndex);
	// For example, a largest index of 70000 fails the check above under Force16Bit, and yields
	// 32-bit under any other stride.
	b32Bit = DesiredStride == EIndexBufferStride::Force32Bit || MaxIndex > 0xFFFF;
	Indices = InIndices;
}
