#pragma once

#include "CoreMinimal.h"

namespace EIndexBufferStride
{
enum Type
{
	// 16-bit indices; an index above 65535 is then a programming error.
	Force16Bit = 1,
	Force32Bit = 2,
	// 16-bit when every index fits, else 32-bit.
	AutoDetect = 3,
};
}

// The triangle corners of a static mesh LOD as indices into its vertex buffers.
class FRawStaticIndexBuffer
{
public:
	ENGINE_API void SetIndices(const TArray<uint32>& InIndices, EIndexBufferStride::Type DesiredStride);
	void GetCopy(TArray<uint32>& OutIndices) const { OutIndices = Indices; }
	uint32 GetIndex(uint32 At) const { return Indices[static_cast<int32>(At)]; }
	int32 GetNumIndices() const { return Indices.Num(); }
	bool Is32Bit() const { return b32Bit; }

private:
	TArray<uint32> Indices;
	bool b32Bit = false;
};
