#pragma once

#include "CoreMinimal.h"

// An index buffer in 16 or 32 bits as the renderer holds it.
class FRawStaticIndexBuffer16or32Interface
{
public:
	uint32 Get(uint32 At) const { return Indices[static_cast<int32>(At)]; }
	int32 Num() const { return Indices.Num(); }
	bool Is32Bit() const { return b32Bit; }
	void GetCopy(TArray<uint32>& OutIndices) const { OutIndices = Indices; }

private:
	friend class FMultiSizeIndexContainer;

	TArray<uint32> Indices;
	bool b32Bit = false;
};

// The index buffer of a skeletal mesh LOD, in 16 bits while every index fits, else in 32.
class FMultiSizeIndexContainer
{
public:
	ENGINE_API void RebuildIndexBuffer(const TArray<uint32>& NewArray);
	void GetIndexBuffer(TArray<uint32>& OutArray) const { IndexBuffer.GetCopy(OutArray); }
	FRawStaticIndexBuffer16or32Interface* GetIndexBuffer() { return &IndexBuffer; }
	const FRawStaticIndexBuffer16or32Interface* GetIndexBuffer() const { return &IndexBuffer; }
	uint8 GetDataTypeSize() const { return IndexBuffer.Is32Bit() ? sizeof(uint32) : sizeof(uint16); }

private:
	FRawStaticIndexBuffer16or32Interface IndexBuffer;
};
