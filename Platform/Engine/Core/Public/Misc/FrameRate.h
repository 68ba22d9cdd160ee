#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"

// Frames per second as a fraction, Numerator / Denominator (30 fps is 30/1, NTSC 30000/1001).
struct FFrameRate
{
	int32 Numerator = 60000;
	int32 Denominator = 1;

	constexpr FFrameRate() = default;
	constexpr FFrameRate(int32 InNumerator, int32 InDenominator)
		: Numerator(InNumerator)
		, Denominator(InDenominator)
	{
	}

	// A rate with a zero or negative part has no frame grid.
	constexpr bool IsValid() const { return Numerator > 0 && Denominator > 0; }
	// Frames per second.
	double AsDecimal() const { return double(Numerator) / double(Denominator); }
	// Seconds per frame.
	double AsInterval() const { return double(Denominator) / double(Numerator); }
	// The time of a frame's start, in seconds.
	double AsSeconds(FFrameNumber Frame) const { return double(Frame.Value) * AsInterval(); }

	friend constexpr bool operator==(FFrameRate A, FFrameRate B)
	{
		return A.Numerator == B.Numerator && A.Denominator == B.Denominator;
	}
	friend constexpr bool operator!=(FFrameRate A, FFrameRate B) { return !(A == B); }
};
