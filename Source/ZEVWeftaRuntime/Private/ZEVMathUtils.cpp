// Copyright ZEV. All Rights Reserved.

#include "ZEVMathUtils.h"

namespace
{
// Written out per component so that a NaN never counts as near.
bool IsNear(float A, float B, float Tolerance)
{
	// Example: with Tolerance 1e-4, 1.00005 against 1.0 differs by 5e-5 and counts as near, while
	// 1.0002 against 1.0 does not.
	return FMath::Abs(A - B) <= Tolerance;
}

bool IsNear(const FVector3f& A, const FVector3f& B, float Tolerance)
{
	return IsNear(A.X, B.X, Tolerance) && IsNear(A.Y, B.Y, Tolerance) && IsNear(A.Z, B.Z, Tolerance);
}

bool IsNear(const FVector4f& A, const FVector4f& B, float Tolerance)
{
	return IsNear(A.X, B.X, Tolerance) && IsNear(A.Y, B.Y, Tolerance) && IsNear(A.Z, B.Z, Tolerance) &&
		IsNear(A.W, B.W, Tolerance);
}

bool IsNear(const FVector2f& A, const FVector2f& B, float Tolerance)
{
	return IsNear(A.X, B.X, Tolerance) && IsNear(A.Y, B.Y, Tolerance);
}
}

bool ZEVMathUtils::AreVerticesEqual(const FSoftSkinVertex& A, const FSoftSkinVertex& B)
{
	// Each test returns at the first mismatch, so later fields are read only for vertices that
	// have matched so far.
	if (!IsNear(A.Position, B.Position, PositionTolerance))
	{
		return false;
	}
	// TangentZ goes through the four-component overload, so a bitangent sign of -1 against +1
	// differs by 2 and keeps mirrored vertices apart.
	if (!IsNear(A.TangentX, B.TangentX, TangentTolerance) || !IsNear(A.TangentY, B.TangentY, TangentTolerance) ||
		!IsNear(A.TangentZ, B.TangentZ, TangentTolerance))
	{
		return false;
	}
	// Every channel up to MAX_TEXCOORDS is compared, unused ones included.
	for (int32 Channel = 0; Channel < MAX_TEXCOORDS; ++Channel)
	{
		if (!IsNear(A.UVs[Channel], B.UVs[Channel], UVTolerance))
		{
			return false;
		}
	}
	if (A.Color != B.Color)
	{
		return false;
	}
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		if (A.InfluenceBones[Slot] != B.InfluenceBones[Slot] || A.InfluenceWeights[Slot] != B.InfluenceWeights[Slot])
		{
			return false;
		}
	}
	return true;
}
