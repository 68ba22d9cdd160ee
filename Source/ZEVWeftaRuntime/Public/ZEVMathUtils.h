// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Rendering/SkeletalMeshLODModel.h"

/** Vertex comparisons for welding skeletal mesh vertices. */
class ZEVWEFTARUNTIME_API ZEVMathUtils
{
public:
	/**
	 * True when two skin vertices may be welded into one: positions within PositionTolerance
	 * (centimetres), every component of the three tangent vectors (the normal's W, the bitangent
	 * sign, included) within TangentTolerance, every texture coordinate of every channel within
	 * UVTolerance, and the same colour and the same bone and weight in every influence slot.
	 * Influences compare exactly: their order and 16-bit weights are what skinning reads, and
	 * vertices made from the same source carry the same ones.
	 */
	static bool AreVerticesEqual(const FSoftSkinVertex& A, const FSoftSkinVertex& B);

	/** A thousandth of a millimetre: far below anything a garment or an avatar models. */
	static constexpr float PositionTolerance = 1e-4f;
	/** For unit vectors, about 0.006 degrees. */
	static constexpr float TangentTolerance = 1e-4f;
	/** A tenth of a texel of a 1024-texel texture. */
	static constexpr float UVTolerance = 1e-4f;
};
