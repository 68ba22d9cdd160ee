/*
 * Wraps a signed 32-bit frame index so that frames compare, add, subtract and hash like integers.
 * The implicit constructor from int32 lets an integer stand wherever a frame is expected, and the
 * arithmetic acts on the raw values with no frame-rate check.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

// A frame's index on a frame rate's grid.
struct FFrameNumber
{
	int32 Value = 0;

	constexpr FFrameNumber() = default;
	constexpr FFrameNumber(int32 InValue)
		: Value(InValue)
	{
	}

	friend constexpr bool operator==(FFrameNumber A, FFrameNumber B) { return A.Value == B.Value; }
	friend constexpr bool operator!=(FFrameNumber A, FFrameNumber B) { return A.Value != B.Value; }
	friend constexpr bool operator<(FFrameNumber A, FFrameNumber B) { return A.Value < B.Value; }
	friend constexpr bool operator<=(FFrameNumber A, FFrameNumber B) { return A.Value <= B.Value; }
	friend constexpr bool operator>(FFrameNumber A, FFrameNumber B) { return A.Value > B.Value; }
	friend constexpr bool operator>=(FFrameNumber A, FFrameNumber B) { return A.Value >= B.Value; }
	friend constexpr FFrameNumber operator+(FFrameNumber A, FFrameNumber B) { return FFrameNumber(A.Value + B.Value); }
	friend constexpr FFrameNumber operator-(FFrameNumber A, FFrameNumber B) { return FFrameNumber(A.Value - B.Value); }
	// Hashes exactly as the bare int32 does, so frame 5 and the integer 5 share a hash.
	friend uint32 GetTypeHash(FFrameNumber Frame) { return GetTypeHash(Frame.Value); }
};
