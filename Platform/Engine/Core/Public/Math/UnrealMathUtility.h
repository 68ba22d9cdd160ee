/*
 * Defines the engine's float and double constants and comparison tolerances, and FMath, which adds
 * templated helpers on top of FPlatformMath. Most helpers have separate float and double
 * overloads. The mixed-type overloads widen their arguments to a common type, or to double, and
 * then forward to the single-type form. The random helpers all build on FRand, and ClampAngle
 * wraps angles through the private ClampAxisDegrees and NormalizeAxisDegrees.
 */
#pragma once

#include "CoreTypes.h"
#include "HAL/PlatformMath.h"

#include <type_traits>

// Float constants; the UE_DOUBLE_ block below repeats most of them as double literals, which
// double code such as IsNearlyEqual(double) and DegreesToRadians uses.
#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_GOLDEN_RATIO (1.6180339887498948482045868343656381f)
#define UE_FLOAT_NON_FRACTIONAL (8388608.f)
#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_PI_SQUARED (9.86960440108f)
#define UE_SQRT_2 (1.4142135623730950488016887242097f)
#define UE_SQRT_3 (1.7320508075688772935274463415059f)
#define UE_INV_SQRT_2 (0.70710678118654752440084436210485f)
#define UE_HALF_SQRT_2 (0.70710678118654752440084436210485f)

#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_EULERS_NUMBER (2.7182818284590452353602874713527)
#define UE_DOUBLE_INV_PI (0.31830988618379067154)
#define UE_DOUBLE_HALF_PI (1.57079632679489661923)
#define UE_DOUBLE_TWO_PI (6.28318530717958647692)
#define UE_DOUBLE_PI_SQUARED (9.86960440108935861883)
#define UE_DOUBLE_SQRT_2 (1.4142135623730950488016887242097)
#define UE_DOUBLE_INV_SQRT_2 (0.70710678118654752440084436210485)

// Tolerances; TVector::IsNormalized uses UE_THRESH_VECTOR_NORMALIZED, and Parallel, Coincident and
// Orthogonal default to the two NORMALS thresholds.
#define UE_DELTA (0.00001f)
#define UE_DOUBLE_DELTA (0.00001)
#define UE_FLOAT_NORMAL_THRESH (0.0001f)
#define UE_DOUBLE_NORMAL_THRESH (0.0001)
#define UE_THRESH_POINT_ON_PLANE (0.10f)
#define UE_THRESH_POINTS_ARE_SAME (0.00002f)
#define UE_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define UE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

// Math helpers of the engine. The angle helpers work in degrees unless their
// name says radians.
struct FMath : public FPlatformMath
{
	using FPlatformMath::Max;
	using FPlatformMath::Min;

	template <typename T>
	static constexpr FORCEINLINE T Max3(const T A, const T B, const T C)
	{
		return Max(Max(A, B), C);
	}

	template <typename T>
	static constexpr FORCEINLINE T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}

	template <typename T>
	static constexpr FORCEINLINE T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		// MinValue is tested first, so when MinValue exceeds MaxValue, X below MinValue returns
		// MinValue and every other X returns MaxValue; e.g. Clamp(4, 5, 3) gives 5.
		return (X < MinValue) ? MinValue : (X < MaxValue) ? X : MaxValue;
	}

	// Mixed float/double bounds resolve to the widest type, as in the engine.
	template <typename A, typename B, typename C>
	requires(!(std::is_same_v<A, B> && std::is_same_v<B, C>)&&std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
		std::is_arithmetic_v<C> &&
		(std::is_floating_point_v<A> || std::is_floating_point_v<B> ||
			std::is_floating_point_v<C>)) static constexpr FORCEINLINE
		auto Clamp(const A X, const B MinValue, const C MaxValue)
	{
		using R = std::common_type_t<A, B, C>;
		// E.g. Clamp(5, 0.f, 2.0): the common type is double, so all three are cast and 2.0 comes
		// back as a double.
		return Clamp((R)X, (R)MinValue, (R)MaxValue);
	}

	template <typename T>
	static constexpr FORCEINLINE T Square(const T A)
	{
		return A * A;
	}

	template <typename T>
	static constexpr FORCEINLINE T Cube(const T A)
	{
		return A * A * A;
	}

	template <typename T, typename U>
	static constexpr FORCEINLINE T Lerp(const T& A, const T& B, const U& Alpha)
	{
		// Alpha 0 gives A and 1 gives B; A=10, B=20, Alpha=0.25 gives 12.5. Alpha outside [0,1]
		// extrapolates, and the cast back to T truncates for integer T.
		return (T)(A + Alpha * (B - A));
	}

	template <typename T>
	static constexpr FORCEINLINE bool IsPowerOfTwo(T Value)
	{
		// Clearing the lowest set bit leaves zero only when a single bit was set: 8 & 7 is 0 but 6
		// & 5 is 4. A Value of zero also yields true.
		return (Value & (Value - 1)) == (T)0;
	}

	template <typename T>
	static constexpr FORCEINLINE T DivideAndRoundUp(T Dividend, T Divisor)
	{
		// For positive integers: 7 and 2 give (7 + 1) / 2 = 4, and 8 and 2 give 9 / 2 = 4.
		// Dividend + Divisor - 1 must fit in T.
		return (Dividend + Divisor - 1) / Divisor;
	}

	template <typename T>
	static constexpr FORCEINLINE T DivideAndRoundDown(T Dividend, T Divisor)
	{
		return Dividend / Divisor;
	}

	// Both output pointers are dereferenced unconditionally and must be valid.
	static FORCEINLINE void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = Sin(Value);
		*ScalarCos = Cos(Value);
	}

	static FORCEINLINE void SinCos(double* ScalarSin, double* ScalarCos, double Value)
	{
		*ScalarSin = Sin(Value);
		*ScalarCos = Cos(Value);
	}

	static constexpr FORCEINLINE bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}

	static constexpr FORCEINLINE bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}

	template <typename A, typename B, typename C = double>
	requires(!std::is_same_v<A, B> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
		std::is_arithmetic_v<C>) static constexpr FORCEINLINE
		bool IsNearlyEqual(A X, B Y, C ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		// Chosen only when X and Y differ in type; all three are widened to double, so
		// IsNearlyEqual(1.f, 1.0) uses the double tolerance.
		return IsNearlyEqual((double)X, (double)Y, (double)ErrorTolerance);
	}

	static constexpr FORCEINLINE bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}

	static constexpr FORCEINLINE bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}

	template <typename T>
	static constexpr FORCEINLINE auto DegreesToRadians(const T& DegVal)
	{
		// A float input stays float; every other T, integers included, is widened to double, so
		// DegreesToRadians(180) returns a double near UE_DOUBLE_PI.
		if constexpr (std::is_same_v<T, float>)
		{
			return DegVal * (UE_PI / 180.f);
		}
		else
		{
			return (double)DegVal * (UE_DOUBLE_PI / 180.0);
		}
	}

	template <typename T>
	static constexpr FORCEINLINE auto RadiansToDegrees(const T& RadVal)
	{
		if constexpr (std::is_same_v<T, float>)
		{
			return RadVal * (180.f / UE_PI);
		}
		else
		{
			return (double)RadVal * (180.0 / UE_DOUBLE_PI);
		}
	}

	// An integer in [0, A); 0 when A is not positive.
	static FORCEINLINE int32 RandHelper(int32 A) { return A > 0 ? Min(TruncToInt(FRand() * (float)A), A - 1) : 0; }

	static FORCEINLINE int64 RandHelper64(int64 A)
	{
		// Same scheme as RandHelper, in double precision; the Min with A - 1 stops a product that
		// truncates to A from leaving the range.
		return A > 0 ? Min<int64>(TruncToInt((double)FRand() * (double)A), A - 1) : 0;
	}

	// Inclusive on both ends.
	static FORCEINLINE int32 RandRange(int32 MinValue, int32 MaxValue)
	{
		// Range counts both ends: RandRange(3, 5) gives Range 3 and a result in 3..5. If MaxValue
		// < MinValue the range is not positive and MinValue comes back.
		const int32 Range = (MaxValue - MinValue) + 1;
		return MinValue + RandHelper(Range);
	}

	static FORCEINLINE int64 RandRange(int64 MinValue, int64 MaxValue)
	{
		const int64 Range = (MaxValue - MinValue) + 1;
		return MinValue + RandHelper64(Range);
	}

	static FORCEINLINE float RandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }

	static FORCEINLINE double RandRange(double InMin, double InMax)
	{
		return InMin + (InMax - InMin) * (double)FRand();
	}

	static FORCEINLINE bool RandBool() { return RandRange(0, 1) == 1; }

	static FORCEINLINE float FRandRange(float InMin, float InMax) { return RandRange(InMin, InMax); }

	// Snaps to the nearest multiple of Grid; a zero grid leaves the value alone.
	static FORCEINLINE float GridSnap(float Location, float Grid)
	{
		// Adding half a grid before flooring rounds to the nearest multiple: on a grid of 5, 7
		// gives floor(1.9)*5 = 5, 8 gives floor(2.1)*5 = 10, and 7.5 rounds up to 10.
		return (Grid == 0.f) ? Location : (FloorToFloat((Location + 0.5f * Grid) / Grid) * Grid);
	}

	static FORCEINLINE double GridSnap(double Location, double Grid)
	{
		return (Grid == 0.0) ? Location : (FloorToDouble((Location + 0.5 * Grid) / Grid) * Grid);
	}

	// Brings an angle into [-180, 180].
	template <typename T>
	static FORCEINLINE T UnwindDegrees(T A)
	{
		// Each pass moves by one full turn, so the work grows with the magnitude. 540 ends at 180
		// and -540 at -180, since both ends are kept.
		while (A > (T)180)
		{
			A -= (T)360;
		}
		while (A < (T)-180)
		{
			A += (T)360;
		}
		return A;
	}

	// Brings an angle into [-PI, PI].
	template <typename T>
	static FORCEINLINE T UnwindRadians(T A)
	{
		while (A > (T)UE_DOUBLE_PI)
		{
			A -= (T)UE_DOUBLE_TWO_PI;
		}
		while (A < (T)-UE_DOUBLE_PI)
		{
			A += (T)UE_DOUBLE_TWO_PI;
		}
		return A;
	}

	// Clamps an angle to the arc from MinAngleDegrees to MaxAngleDegrees
	// (counted upwards, wrapping at 360); the result is in (-180, 180].
	template <typename T>
	static T ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees)
	{
		// Trace with Min 350 and Max 10: the width 340 wraps to 20, so MaxDelta is 10 and
		// RangeCenter is ClampAxisDegrees(360) = 0. An angle of 30 lies 30 past the center and
		// clamps to 10, while 355 lies -5 from it and comes back as -5.
		const T MaxDelta = ClampAxisDegrees(MaxAngleDegrees - MinAngleDegrees) * (T)0.5;
		const T RangeCenter = ClampAxisDegrees(MinAngleDegrees + MaxDelta);
		const T DeltaFromCenter = NormalizeAxisDegrees(AngleDegrees - RangeCenter);

		if (DeltaFromCenter > MaxDelta)
		{
			return NormalizeAxisDegrees(RangeCenter + MaxDelta);
		}
		if (DeltaFromCenter < -MaxDelta)
		{
			return NormalizeAxisDegrees(RangeCenter - MaxDelta);
		}
		return NormalizeAxisDegrees(AngleDegrees);
	}

	template <typename T>
	static FORCEINLINE bool IsWithin(const T& TestValue, const T& MinValue, const T& MaxValue)
	{
		// Half-open: MaxValue itself counts as outside.
		return (TestValue >= MinValue) && (TestValue < MaxValue);
	}

	template <typename T>
	static FORCEINLINE bool IsWithinInclusive(const T& TestValue, const T& MinValue, const T& MaxValue)
	{
		return (TestValue >= MinValue) && (TestValue <= MaxValue);
	}

private:
	// [0, 360)
	template <typename T>
	static FORCEINLINE T ClampAxisDegrees(T Angle)
	{
		// A negative remainder is shifted up by one turn, e.g. -90 becomes 270.
		Angle = Fmod(Angle, (T)360);
		if (Angle < (T)0)
		{
			Angle += (T)360;
		}
		return Angle;
	}

	// (-180, 180]
	template <typename T>
	static FORCEINLINE T NormalizeAxisDegrees(T Angle)
	{
		Angle = ClampAxisDegrees(Angle);
		// Only values above 180 move down, so 180 stays 180 and 270 becomes -90.
		if (Angle > (T)180)
		{
			Angle -= (T)360;
		}
		return Angle;
	}
};
