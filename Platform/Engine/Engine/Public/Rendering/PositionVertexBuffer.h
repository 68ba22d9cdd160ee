/*
 * Keeps a static mesh LOD's positions as a plain array: either Init replaces the whole array, and
 * VertexPosition then reads or writes one entry by index.
 */
#pragma once

#include "CoreMinimal.h"

// The vertex positions of a static mesh LOD, in single precision.
class FPositionVertexBuffer
{
public:
	void Init(const TArray<FVector3f>& InPositions, bool /*bInNeedsCPUAccess*/ = true) { Positions = InPositions; }
	// Makes InNumVertices positions at zero for the caller to fill through VertexPosition; the
	// CPU-access flag is ignored, since the positions always stay in the array.
	void Init(uint32 InNumVertices, bool /*bInNeedsCPUAccess*/ = true)
	{
		Positions.Init(FVector3f::ZeroVector, static_cast<int32>(InNumVertices));
	}

	FVector3f& VertexPosition(uint32 VertexIndex) { return Positions[static_cast<int32>(VertexIndex)]; }
	const FVector3f& VertexPosition(uint32 VertexIndex) const { return Positions[static_cast<int32>(VertexIndex)]; }
	uint32 GetNumVertices() const { return static_cast<uint32>(Positions.Num()); }

private:
	TArray<FVector3f> Positions;
};
