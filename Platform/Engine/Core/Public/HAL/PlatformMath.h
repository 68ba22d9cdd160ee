/*
 * Gathers the scalar math the engine builds on as static members of one struct: rounding to
 * integers and floats, exponentials and trigonometry, bit scans, and two random streams. Most
 * members forward to the C library or compiler builtins, and the added logic lies in guards that
 * clamp, special-case zero or widen the argument type. The Linux struct inherits everything
 * unchanged and FPlatformMath names it, so callers reach every member through that typedef. The
 * only state is the seed of the engine's random stream, one variable shared by every caller.
 */
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

// The platform layer of the engine's math: thin wrappers over the C library
// that FMath builds on. On this platform the generic implementation is the
// platform one.
struct FGenericPlatformMath
{
	// An inline static, so the whole program shares one seed; each SRand call reads and replaces
	// it, and SRandInit overwrites it.
	static inline int32 SRandSeed = 0;

	// Casts truncate toward zero: 2.7 gives 2 and -2.7 gives -2. The value must lie within the
	// integer type's range for the conversion to be defined.
	static constexpr FORCEINLINE int32 TruncToInt32(float F) { return (int32)F; }
	static constexpr FORCEINLINE int32 TruncToInt32(double F) { return (int32)F; }
	static constexpr FORCEINLINE int64 TruncToInt64(double F) { return (int64)F; }
	static constexpr FORCEINLINE int32 TruncToInt(float F) { return TruncToInt32(F); }
	static constexpr FORCEINLINE int64 TruncToInt(double F) { return TruncToInt64(F); }
	static FORCEINLINE float TruncToFloat(float F) { return std::trunc(F); }
	static FORCEINLINE double TruncToDouble(double F) { return std::trunc(F); }
	// The ...ToFloat names keep the argument's precision: their double overloads return double,
	// not float.
	static FORCEINLINE double TruncToFloat(double F) { return TruncToDouble(F); }

	// Rounds toward negative infinity before the cast, so -2.3 gives -3 where TruncToInt32 gives
	// -2.
	static FORCEINLINE int32 FloorToInt32(float F) { return (int32)std::floor(F); }
	static FORCEINLINE int32 FloorToInt32(double F) { return (int32)std::floor(F); }
	static FORCEINLINE int64 FloorToInt64(double F) { return (int64)std::floor(F); }
	static FORCEINLINE int32 FloorToInt(float F) { return FloorToInt32(F); }
	static FORCEINLINE int64 FloorToInt(double F) { return FloorToInt64(F); }
	static FORCEINLINE float FloorToFloat(float F) { return std::floor(F); }
	static FORCEINLINE double FloorToDouble(double F) { return std::floor(F); }
	static FORCEINLINE double FloorToFloat(double F) { return FloorToDouble(F); }

	// Rounds half up, as the engine does (-0.5 rounds to 0, 0.5 to 1).
	static FORCEINLINE int32 RoundToInt32(float F) { return FloorToInt32(F + 0.5f); }
	// Adds 0.5, then floors: 2.5 becomes floor(3.0) = 3, -1.5 becomes floor(-1.0) = -1 and -2.6
	// becomes floor(-2.1) = -3.
	static FORCEINLINE int32 RoundToInt32(double F) { return FloorToInt32(F + 0.5); }
	static FORCEINLINE int64 RoundToInt64(double F) { return FloorToInt64(F + 0.5); }
	static FORCEINLINE int32 RoundToInt(float F) { return RoundToInt32(F); }
	static FORCEINLINE int64 RoundToInt(double F) { return RoundToInt64(F); }
	static FORCEINLINE float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static FORCEINLINE double RoundToDouble(double F) { return FloorToDouble(F + 0.5); }
	static FORCEINLINE double RoundToFloat(double F) { return RoundToDouble(F); }

	// Rounds toward positive infinity: -2.7 gives -2 and 2.1 gives 3.
	static FORCEINLINE int32 CeilToInt32(float F) { return (int32)std::ceil(F); }
	static FORCEINLINE int32 CeilToInt32(double F) { return (int32)std::ceil(F); }
	static FORCEINLINE int64 CeilToInt64(double F) { return (int64)std::ceil(F); }
	static FORCEINLINE int32 CeilToInt(float F) { return CeilToInt32(F); }
	static FORCEINLINE int64 CeilToInt(double F) { return CeilToInt64(F); }
	static FORCEINLINE float CeilToFloat(float F) { return std::ceil(F); }
	static FORCEINLINE double CeilToDouble(double F) { return std::ceil(F); }
	static FORCEINLINE double CeilToFloat(double F) { return CeilToDouble(F); }

	// Signed fractional part: the value minus its truncation.
	static FORCEINLINE float Fractional(float Value) { return Value - TruncToFloat(Value); }
	static FORCEINLINE double Fractional(double Value) { return Value - TruncToDouble(Value); }
	// Always in [0, 1): the value minus its floor.
	static FORCEINLINE float Frac(float Value) { return Value - FloorToFloat(Value); }
	// For -1.25, Fractional gives -0.25 while Frac gives 0.75, since floor(-1.25) is -2.
	static FORCEINLINE double Frac(double Value) { return Value - FloorToDouble(Value); }
	// Both parts carry the input's sign; the integer part is written through OutIntPart, which
	// must point to writable storage.
	static FORCEINLINE float Modf(const float InValue, float* OutIntPart) { return std::modf(InValue, OutIntPart); }
	static FORCEINLINE double Modf(const double InValue, double* OutIntPart) { return std::modf(InValue, OutIntPart); }

	static FORCEINLINE float Exp(float Value) { return std::exp(Value); }
	static FORCEINLINE double Exp(double Value) { return std::exp(Value); }
	static FORCEINLINE float Exp2(float Value) { return std::exp2(Value); }
	static FORCEINLINE double Exp2(double Value) { return std::exp2(Value); }
	static FORCEINLINE float Loge(float Value) { return std::log(Value); }
	static FORCEINLINE double Loge(double Value) { return std::log(Value); }
	// Change of base through natural logs: LogX(2, 8) is ln 8 / ln 2 = 3.
	static FORCEINLINE float LogX(float Base, float Value) { return Loge(Value) / Loge(Base); }
	static FORCEINLINE double LogX(double Base, double Value) { return Loge(Value) / Loge(Base); }
	static FORCEINLINE float Log2(float Value) { return std::log2(Value); }
	static FORCEINLINE double Log2(double Value) { return std::log2(Value); }

	// A divisor too close to zero gives 0 instead of NaN.
	static FORCEINLINE float Fmod(float X, float Y) { return std::fabs(Y) <= 1.e-8f ? 0.f : std::fmod(X, Y); }
	// The result keeps the sign of X, as std::fmod does: Fmod(-7, 3) is -1. Any |Y| up to 1e-8,
	// such as 1e-9, yields 0.
	static FORCEINLINE double Fmod(double X, double Y) { return std::fabs(Y) <= 1.e-8 ? 0.0 : std::fmod(X, Y); }

	static FORCEINLINE float Sin(float Value) { return std::sin(Value); }
	static FORCEINLINE double Sin(double Value) { return std::sin(Value); }
	static FORCEINLINE float Cos(float Value) { return std::cos(Value); }
	static FORCEINLINE double Cos(double Value) { return std::cos(Value); }
	static FORCEINLINE float Tan(float Value) { return std::tan(Value); }
	static FORCEINLINE double Tan(double Value) { return std::tan(Value); }
	// Arguments are clamped to [-1, 1] so rounding noise does not produce NaN.
	static FORCEINLINE float Asin(float Value) { return std::asin(Value < -1.f ? -1.f : (Value < 1.f ? Value : 1.f)); }
	static FORCEINLINE double Asin(double Value)
	{
		// A NaN fails both comparisons and becomes 1, so Asin returns pi/2 and Acos returns 0 for
		// it.
		return std::asin(Value < -1.0 ? -1.0 : (Value < 1.0 ? Value : 1.0));
	}
	static FORCEINLINE float Acos(float Value) { return std::acos(Value < -1.f ? -1.f : (Value < 1.f ? Value : 1.f)); }
	static FORCEINLINE double Acos(double Value)
	{
		return std::acos(Value < -1.0 ? -1.0 : (Value < 1.0 ? Value : 1.0));
	}
	static FORCEINLINE float Atan(float Value) { return std::atan(Value); }
	static FORCEINLINE double Atan(double Value) { return std::atan(Value); }
	// The signs of both arguments pick the quadrant: Atan2(1, -1) is 3*pi/4, where Atan(-1) alone
	// gives -pi/4.
	static FORCEINLINE float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static FORCEINLINE double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static FORCEINLINE float Sinh(float Value) { return std::sinh(Value); }
	static FORCEINLINE double Sinh(double Value) { return std::sinh(Value); }

	static FORCEINLINE float Sqrt(float Value) { return std::sqrt(Value); }
	static FORCEINLINE double Sqrt(double Value) { return std::sqrt(Value); }
	static FORCEINLINE float Pow(float A, float B) { return std::pow(A, B); }
	static FORCEINLINE double Pow(double A, double B) { return std::pow(A, B); }
	// Computed exactly as 1/sqrt, so zero gives +infinity; InvSqrtEst returns this same exact
	// value.
	static FORCEINLINE float InvSqrt(float F) { return 1.0f / std::sqrt(F); }
	static FORCEINLINE double InvSqrt(double F) { return 1.0 / std::sqrt(F); }
	static FORCEINLINE float InvSqrtEst(float F) { return InvSqrt(F); }
	static FORCEINLINE double InvSqrtEst(double F) { return InvSqrt(F); }

	static FORCEINLINE bool IsNaN(float A) { return std::isnan(A); }
	static FORCEINLINE bool IsNaN(double A) { return std::isnan(A); }
	static FORCEINLINE bool IsFinite(float A) { return std::isfinite(A); }
	static FORCEINLINE bool IsFinite(double A) { return std::isfinite(A); }
	// Reads the sign bit, so -0.0 counts even though -0.0 < 0 is false.
	static FORCEINLINE bool IsNegativeOrNegativeZero(float A) { return std::signbit(A); }
	static FORCEINLINE bool IsNegativeOrNegativeZero(double A) { return std::signbit(A); }

	// The C library's generator, unseeded unless RandInit is called.
	static FORCEINLINE int32 Rand() { return std::rand(); }
	// Seeds only the C library's generator, which changes Rand and FRand but not SRand.
	static FORCEINLINE void RandInit(int32 Seed) { std::srand((unsigned int)Seed); }
	// Uniform in [0, 1]; limited to 24 bits so every value is exact in a float.
	static FORCEINLINE float FRand()
	{
		// When RAND_MAX exceeds 0x00ffffff, only the low 24 bits of Rand survive. Dividing by the
		// mask itself makes an all-ones result exactly 1.0.
		constexpr int32 RandMax = 0x00ffffff < RAND_MAX ? 0x00ffffff : RAND_MAX;
		return (float)(Rand() & RandMax) / (float)RandMax;
	}

	// The engine's own seeded stream, apart from the C library's generator:
	// seeding one leaves the other's sequence as it was.
	static FORCEINLINE void SRandInit(int32 Seed) { SRandSeed = Seed; }
	static FORCEINLINE int32 GetRandSeed() { return SRandSeed; }
	// Uniform in [0, 1), from a linear congruential step of the seed.
	static FORCEINLINE float SRand()
	{
		// Unsigned arithmetic wraps modulo 2^32, so the step cannot overflow; its result becomes
		// the seed for the next call.
		const uint32 Next = (uint32)SRandSeed * 196314165u + 907633515u;
		SRandSeed = (int32)Next;
		// The top 24 bits, 0 to 16777215, are scaled by 1/16777216, so the largest result is
		// 16777215/16777216, just under 1.
		return (float)(Next >> 8) * (1.0f / 16777216.0f);
	}

	static constexpr FORCEINLINE uint32 CountLeadingZeros(uint32 Value)
	{
		// The builtin has no defined result for zero, hence the explicit 32. CountLeadingZeros(1)
		// is 31 and CountLeadingZeros(0x80000000) is 0.
		return Value == 0 ? 32u : (uint32)__builtin_clz(Value);
	}
	static constexpr FORCEINLINE uint64 CountLeadingZeros64(uint64 Value)
	{
		return Value == 0 ? 64u : (uint64)__builtin_clzll(Value);
	}
	static constexpr FORCEINLINE uint32 CountTrailingZeros(uint32 Value)
	{
		// CountTrailingZeros(8) is 3; zero is special-cased for the same reason as above.
		return Value == 0 ? 32u : (uint32)__builtin_ctz(Value);
	}
	static constexpr FORCEINLINE uint64 CountTrailingZeros64(uint64 Value)
	{
		return Value == 0 ? 64u : (uint64)__builtin_ctzll(Value);
	}
	// Floor of the base-2 logarithm; 0 for 0.
	static constexpr FORCEINLINE uint32 FloorLog2(uint32 Value)
	{
		// 31 minus the leading zeros is the index of the highest set bit: 8 and 9 both give 3.
		return Value == 0 ? 0u : 31u - CountLeadingZeros(Value);
	}
	static constexpr FORCEINLINE uint64 FloorLog2_64(uint64 Value)
	{
		return Value == 0 ? 0u : 63u - CountLeadingZeros64(Value);
	}
	// Ceiling of the base-2 logarithm; 0 for 0 and 1.
	static constexpr FORCEINLINE uint32 CeilLogTwo(uint32 Arg)
	{
		// Scanning Arg-1 lands exact powers on their own exponent: 8 gives 32-clz(7) = 32-29 = 3,
		// while 9 gives 32-clz(8) = 32-28 = 4.
		return Arg <= 1 ? 0u : 32u - CountLeadingZeros(Arg - 1);
	}
	static constexpr FORCEINLINE uint64 CeilLogTwo64(uint64 Arg)
	{
		return Arg <= 1 ? 0u : 64u - CountLeadingZeros64(Arg - 1);
	}
	// Smallest power of two not below the argument; 1 for 0.
	static constexpr FORCEINLINE uint32 RoundUpToPowerOfTwo(uint32 Arg) { return 1u << CeilLogTwo(Arg); }
	// As in the 32-bit form, 9 gives 1<<4 = 16 and 16 stays 16. Arg must be at most 2^63 here
	// (2^31 there) so the shift stays below the type's width.
	static constexpr FORCEINLINE uint64 RoundUpToPowerOfTwo64(uint64 Arg) { return uint64(1) << CeilLogTwo64(Arg); }

	template <typename T>
	static constexpr FORCEINLINE T Abs(const T A)
	{
		// Unsigned values come back unchanged, since A < 0 never holds, and -0.0 fails the test
		// and is returned as -0.0.
		return (A < (T)0) ? -A : A;
	}

	template <typename T>
	static constexpr FORCEINLINE T Sign(const T A)
	{
		// Zero and NaN fail both comparisons and give 0.
		return (A > (T)0) ? (T)1 : ((A < (T)0) ? (T)-1 : (T)0);
	}

	template <typename T>
	static constexpr FORCEINLINE T Max(const T A, const T B)
	{
		// Ties return B. With a NaN the result depends on order: Max(NaN, 1) is 1 but Max(1, NaN)
		// is NaN, since every comparison with NaN is false.
		return (B < A) ? A : B;
	}

	template <typename T>
	static constexpr FORCEINLINE T Min(const T A, const T B)
	{
		// Mirrors Max: ties return B, Min(NaN, 1) is 1 and Min(1, NaN) is NaN.
		return (A < B) ? A : B;
	}

	// Mixed float/double (or integer/floating) arguments resolve to the wider type.
	template <typename A, typename B>
	requires(!std::is_same_v<A, B> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
		(std::is_floating_point_v<A> || std::is_floating_point_v<B>)) static constexpr FORCEINLINE
		auto Max(const A X, const B Y)
	{
		using R = std::common_type_t<A, B>;
		// Max(1, 2.5f) converts both to float and gives 2.5f, and Max(1.0f, 2.0) gives a double.
		// Same-type pairs are left to the template above, and two different integer types match
		// neither.
		return Max((R)X, (R)Y);
	}

	template <typename A, typename B>
	requires(!std::is_same_v<A, B> && std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
		(std::is_floating_point_v<A> || std::is_floating_point_v<B>)) static constexpr FORCEINLINE
		auto Min(const A X, const B Y)
	{
		using R = std::common_type_t<A, B>;
		// Min(3, 0.5) converts both to double and gives 0.5.
		return Min((R)X, (R)Y);
	}

	// Integer arguments of the floating-point functions resolve to double.
	template <typename T>
	requires std::is_integral_v<T>
	static FORCEINLINE double Sqrt(T Value) { return Sqrt((double)Value); }

	// Like the Sqrt template above, an exact match for integers, which would otherwise be
	// ambiguous between the float and double overloads: InvSqrt(4) becomes InvSqrt(4.0) = 0.5 as a
	// double.
	template <typename T>
	requires std::is_integral_v<T>
	static FORCEINLINE double InvSqrt(T Value) { return InvSqrt((double)Value); }
};

// Adds no members, so every call resolves to the generic implementation.
struct FLinuxPlatformMath : public FGenericPlatformMath
{
};

typedef FLinuxPlatformMath FPlatformMath;
