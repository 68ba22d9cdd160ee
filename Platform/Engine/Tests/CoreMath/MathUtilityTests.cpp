/*
 * Table-driven tests of the scalar FMath helpers. They cover power-of-two and log functions at
 * their edges, the float and double rounding family, clamping and mixed-precision overloads,
 * integer division and grid snapping, angle unwinding and clamping, argument-clamped arc
 * functions, tolerance comparisons, and the random helpers. Each table row is traced with
 * SCOPED_TRACE or a streamed value, so a failure names its input. RandInit and Rand must share
 * state with std::srand and std::rand, whereas SRandInit and SRand keep a separate stream. The
 * order of seeding calls therefore matters in those tests.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(FMathTest, PowerOfTwoHelpersAtTheEdges)
{
	struct FCase
	{
		uint32 Value;
		uint32 FloorLog2;
		uint32 CeilLogTwo;
		uint32 RoundUp;
		bool bPowerOfTwo;
	};
	// Zero is listed as a power of two with log 0 and round-up 1. 0x80000000 is the largest power
	// of two a uint32 holds, so rounding it up leaves it unchanged.
	const FCase Cases[] = {
		{0, 0, 0, 1, true},
		{1, 0, 0, 1, true},
		{2, 1, 1, 2, true},
		{3, 1, 2, 4, false},
		{4, 2, 2, 4, true},
		{5, 2, 3, 8, false},
		{1023, 9, 10, 1024, false},
		{1024, 10, 10, 1024, true},
		{1025, 10, 11, 2048, false},
		{0x80000000u, 31, 31, 0x80000000u, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(FMath::FloorLog2(Case.Value), Case.FloorLog2);
		EXPECT_EQ(FMath::CeilLogTwo(Case.Value), Case.CeilLogTwo);
		EXPECT_EQ(FMath::RoundUpToPowerOfTwo(Case.Value), Case.RoundUp);
		EXPECT_EQ(FMath::IsPowerOfTwo(Case.Value), Case.bPowerOfTwo);
	}
}

TEST(FMathTest, RoundingFollowsTheEngine)
{
	struct FCase
	{
		double Value;
		int64 Floor;
		int64 Ceil;
		int64 Round;
		int64 Trunc;
	};
	// Rounding is floor(x + 0.5): halves go up, also for negative values.
	const FCase Cases[] = {
		{0.5, 0, 1, 1, 0},
		{-0.5, -1, 0, 0, 0},
		{1.5, 1, 2, 2, 1},
		{-1.5, -2, -1, -1, -1},
		{2.4999, 2, 3, 2, 2},
		{-2.7, -3, -2, -3, -2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
		EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
		// The float overloads return int32, so the expected int64 is narrowed for the comparison.
		EXPECT_EQ(FMath::FloorToInt((float)Case.Value), (int32)Case.Floor);
		EXPECT_EQ(FMath::RoundToInt((float)Case.Value), (int32)Case.Round);
	}
	static_assert(std::is_same_v<decltype(FMath::FloorToInt(1.0f)), int32>);
	static_assert(std::is_same_v<decltype(FMath::FloorToInt(1.0)), int64>);
	// Frac subtracts the floor, -1.25 - (-2) = 0.75, while Fractional subtracts the truncation,
	// -1.25 - (-1) = -0.25.
	EXPECT_DOUBLE_EQ(FMath::Frac(-1.25), 0.75);
	EXPECT_DOUBLE_EQ(FMath::Fractional(-1.25), -0.25);
}

TEST(FMathTest, ClampMinMaxAndMixedPrecision)
{
	EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
	EXPECT_EQ(FMath::Clamp(-5, 0, 3), 0);
	EXPECT_EQ(FMath::Clamp(2, 0, 3), 2);
	EXPECT_EQ(FMath::Max3(1, 7, 3), 7);
	EXPECT_EQ(FMath::Min3(4, 7, -3), -3);

	// A float against a double resolves to double, as in the engine.
	const auto Mixed = FMath::Max(1.5f, 2.25);
	// decltype of a const auto variable keeps the const, so the expected type is const double.
	static_assert(std::is_same_v<decltype(Mixed), const double>);
	EXPECT_DOUBLE_EQ(Mixed, 2.25);
	// The float 3.0 against double bounds resolves to double and clamps to 2.5.
	EXPECT_DOUBLE_EQ(FMath::Clamp(3.0f, 0.0, 2.5), 2.5);
}

TEST(FMathTest, DivideAndRoundUpAndGridSnap)
{
	// DivideAndRoundUp is the ceiling of the quotient: 11/5 = 2.2 gives 3 and 1/5 gives 1.
	EXPECT_EQ(FMath::DivideAndRoundUp(10, 5), 2);
	EXPECT_EQ(FMath::DivideAndRoundUp(11, 5), 3);
	EXPECT_EQ(FMath::DivideAndRoundUp(1, 5), 1);
	// GridSnap rounds to the nearest multiple: 12.4/5 = 2.48 gives 10, 12.5/5 = 2.5 rounds up to
	// 15, and -12.6/5 = -2.52 gives -15; a zero grid returns the input.
	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.4, 5.0), 10.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.5, 5.0), 15.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(-12.6, 5.0), -15.0);
	EXPECT_DOUBLE_EQ(FMath::GridSnap(12.4, 0.0), 12.4);
}

TEST(FMathTest, AngleHelpers)
{
	struct FUnwindCase
	{
		double In;
		double Out;
	};
	// Unwinding brings angles into -180..180 and keeps both ends as given: 190 becomes -170, 720
	// becomes 0, and +180 and -180 stay.
	const FUnwindCase UnwindCases[] = {
		{190.0, -170.0}, {-190.0, 170.0}, {720.0, 0.0}, {180.0, 180.0}, {-180.0, -180.0}, {45.0, 45.0}};
	for (const FUnwindCase& Case : UnwindCases)
	{
		EXPECT_DOUBLE_EQ(FMath::UnwindDegrees(Case.In), Case.Out) << Case.In;
	}

	struct FClampCase
	{
		double Angle;
		double Min;
		double Max;
		double Expected;
	};
	// The allowed arc runs from Min upwards to Max and may wrap through 180.
	const FClampCase ClampCases[] = {
		{10.0, -45.0, 45.0, 10.0},
		{60.0, -45.0, 45.0, 45.0},
		{-100.0, -45.0, 45.0, -45.0},
		{370.0, -45.0, 45.0, 10.0},
		{180.0, 170.0, -170.0, 180.0},
		{160.0, 170.0, -170.0, 170.0},
		{-160.0, 170.0, -170.0, -170.0},
	};
	// Angles outside the arc snap to the nearer end. 370 winds to 10, which is inside -45..45. For
	// the arc 170..-170 through 180, 160 is 10 from 170 and 30 from -170, so it clamps to 170;
	// -160 clamps the other way to -170.
	for (const FClampCase& Case : ClampCases)
	{
		EXPECT_NEAR(FMath::ClampAngle(Case.Angle, Case.Min, Case.Max), Case.Expected, 1e-9)
			<< Case.Angle << " in " << Case.Min << ".." << Case.Max;
	}

	EXPECT_NEAR(FMath::DegreesToRadians(180.0), UE_DOUBLE_PI, 1e-12);
	EXPECT_NEAR(FMath::RadiansToDegrees(UE_DOUBLE_HALF_PI), 90.0, 1e-12);
	float S = 0.f;
	float C = 0.f;
	// UE_HALF_PI is the float constant, and SinCos writes through its two out pointers.
	FMath::SinCos(&S, &C, UE_HALF_PI);
	EXPECT_NEAR(S, 1.f, 1e-6f);
	EXPECT_NEAR(C, 0.f, 1e-6f);
}

TEST(FMathTest, ArcFunctionsClampTheirArgument)
{
	// Inputs just outside -1..1 are clamped rather than producing NaN, so Acos gives 0 and Asin
	// gives -pi/2.
	EXPECT_DOUBLE_EQ(FMath::Acos(1.0000001), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Asin(-1.0000001), -UE_DOUBLE_HALF_PI);
	// A zero divisor must return 0, and the result keeps the dividend's sign, so -370 mod 360 is
	// -10.
	EXPECT_EQ(FMath::Fmod(5.0, 0.0), 0.0);
	EXPECT_DOUBLE_EQ(FMath::Fmod(-370.0, 360.0), -10.0);
}

TEST(FMathTest, NearlyEqualUsesTheTolerance)
{
	// The default tolerance accepts a 1e-9 difference but rejects 1e-6, and the third argument
	// overrides it.
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-6));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.1, 0.2));
	EXPECT_TRUE(FMath::IsNearlyZero(-1e-9));
	// 1e-3 as a float lies outside the default near-zero tolerance.
	EXPECT_FALSE(FMath::IsNearlyZero(1e-3f));
	EXPECT_DOUBLE_EQ(FMath::Lerp(10.0, 20.0, 0.25), 12.5);
	EXPECT_EQ(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 8), 0.5), FVector(1, 2, 4));
}

TEST(FMathTest, RandomHelpersStayInRangeAndReachBothEnds)
{
	FMath::RandInit(1234);
	bool bSawMin = false;
	bool bSawMax = false;
	// With the seed fixed, 2000 draws over four values leave missing either end vanishingly
	// unlikely, at (3/4)^2000 per end.
	for (int32 Draw = 0; Draw < 2000; ++Draw)
	{
		const int32 Value = FMath::RandRange(3, 6);
		// ASSERT stops at the first out-of-range draw instead of reporting up to 2000 failures.
		ASSERT_GE(Value, 3);
		ASSERT_LE(Value, 6);
		bSawMin |= Value == 3;
		bSawMax |= Value == 6;

		const float Unit = FMath::FRand();
		ASSERT_GE(Unit, 0.f);
		ASSERT_LE(Unit, 1.f);

		const int32 Helper = FMath::RandHelper(10);
		ASSERT_GE(Helper, 0);
		// RandHelper excludes its argument, giving 0..9, while RandRange includes both ends.
		ASSERT_LT(Helper, 10);

		const double Real = FMath::RandRange(-2.0, 5.0);
		ASSERT_GE(Real, -2.0);
		ASSERT_LE(Real, 5.0);
	}
	EXPECT_TRUE(bSawMin);
	EXPECT_TRUE(bSawMax);
	// For the degenerate ranges, a zero bound gives 0 and equal bounds give that value.
	EXPECT_EQ(FMath::RandHelper(0), 0);
	EXPECT_EQ(FMath::RandRange(7, 7), 7);
}

TEST(FMathTest, RandIsTheCLibraryGenerator)
{
	// Seeding with RandInit and with std::srand to the same value must yield the same first draw.
	FMath::RandInit(99);
	const int32 First = FMath::Rand();
	std::srand(99);
	EXPECT_EQ(First, std::rand());
}

}

namespace
{
TEST(FMathTest, TheSeededStreamIsApartFromTheCLibraryGenerator)
{
	// Records the C library's first two draws for seed 17, then checks that SRandInit and SRand
	// neither consume nor reseed that sequence.
	std::srand(17);
	const int First = std::rand();
	const int Second = std::rand();

	std::srand(17);
	FMath::SRandInit(0);
	const float SeededFirst = FMath::SRand();
	EXPECT_EQ(std::rand(), First);
	// Reseeding SRand with the same value repeats its first draw, while the C library stream goes
	// on to its second value.
	FMath::SRandInit(0);
	EXPECT_EQ(FMath::SRand(), SeededFirst);
	EXPECT_EQ(std::rand(), Second);
	EXPECT_GE(SeededFirst, 0.0f);
	EXPECT_LT(SeededFirst, 1.0f);
}
} // namespace
