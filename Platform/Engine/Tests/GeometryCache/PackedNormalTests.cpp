/*
 * Checks that FPackedNormal packs each component to a signed byte. A three-component vector gets W
 * = 127, while a four-component vector keeps its own W. Unpacking divides each byte by 127. Named
 * parameterised cases cover the corners, and an exhaustive sweep compares every step against the
 * same rounding formula.
 */
#include "CoreMinimal.h"
#include "PackedNormal.h"

#include <gtest/gtest.h>

#include <cmath>

// Normals and tangents in four signed bytes: each component times 127, rounded half up, clamped.

namespace
{
// One packing case. Expected holds the X, Y and Z bytes, and Name labels the case through PrintTo
// and the name generator.
struct FPackCase
{
	const char* Name;
	FVector3f Vector;
	int8 Expected[3];
};

// Found by googletest through argument lookup, so failure messages show the case name instead of
// raw bytes.
void PrintTo(const FPackCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}
}

class FPackedNormalTest : public testing::TestWithParam<FPackCase>
{
};

TEST_P(FPackedNormalTest, PacksEachComponentAndSetsWToOne)
{
	const FPackCase& Case = GetParam();
	const FPackedNormal Packed(Case.Vector);
	EXPECT_EQ(Packed.Vector.X, Case.Expected[0]);
	EXPECT_EQ(Packed.Vector.Y, Case.Expected[1]);
	EXPECT_EQ(Packed.Vector.Z, Case.Expected[2]);
	EXPECT_EQ(Packed.Vector.W, 127);
}

// Worked numbers: 0.5 gives floor(63.5 + 0.5) = 64 and -0.5 gives floor(-63.5 + 0.5) = -63, so
// halves go upwards, not away from zero. 1.5 clamps to 127, and -1.5 gives -190, which clamps to
// -128, while -1 stops at -127.
INSTANTIATE_TEST_SUITE_P(Components, FPackedNormalTest,
	testing::Values(FPackCase{"UnitZ", FVector3f(0.0f, 0.0f, 1.0f), {0, 0, 127}},
		FPackCase{"MinusOneAndBeyond", FVector3f(-1.0f, 1.5f, -1.5f), {-127, 127, -128}},
		FPackCase{"HalvesRoundUpwards", FVector3f(0.5f, -0.5f, 0.0f), {64, -63, 0}},
		FPackCase{"JustBelowHalf", FVector3f(0.49f / 127.0f, -0.51f / 127.0f, 0.3f), {0, -1, 38}},
		FPackCase{"FarOutsideAndNaN", FVector3f(1e20f, -1e20f, NAN), {127, -128, -128}}),
	[](const testing::TestParamInfo<FPackCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(PackedNormal, FourComponentsKeepTheirWAndUnpackByOneOver127)
{
	// 0.6 packs to floor(76.2 + 0.5) = 76, -0.8 to floor(-101.6 + 0.5) = -102, and W = -1 to -127.
	const FPackedNormal Packed(FVector4f(0.6f, -0.8f, 0.0f, -1.0f));
	EXPECT_EQ(Packed.Vector.W, -127);
	const FVector4f Unpacked = Packed.ToFVector4f();
	EXPECT_FLOAT_EQ(Unpacked.X, 76.0f / 127.0f);
	EXPECT_FLOAT_EQ(Unpacked.Y, -102.0f / 127.0f);
	EXPECT_FLOAT_EQ(Unpacked.Z, 0.0f);
	EXPECT_FLOAT_EQ(Unpacked.W, -1.0f);
	// Packing the unpacked vector again gives the same X byte, so a pack, unpack, pack round trip
	// is stable.
	EXPECT_EQ(FPackedNormal(Packed.ToFVector3f()).Vector.X, Packed.Vector.X);
}

// Every component from well below -1 to well above 1, in small steps that cross each rounding
// boundary, packs to the nearest whole number of 1/127 (halves upwards), clamped.
TEST(PackedNormal, EveryComponentRoundsHalfUpwardsAndClamps)
{
	// Steps of 4.3e-6 span about -1.29 to 1.29, past both clamp limits. Each step moves Value *
	// 127 by about 0.00055, so every rounding boundary is passed closely.
	for (int32 Step = -300000; Step <= 300000; ++Step)
	{
		const float Value = float(Step) * 4.3e-6f;
		// The product and the half are added in float before the floor, the same single-precision
		// arithmetic the input went through.
		const double Expected = FMath::Clamp(std::floor(double(Value * 127.0f + 0.5f)), -128.0, 127.0);
		const FPackedNormal Packed(FVector3f(Value, -Value, 0.0f));
		// ASSERT stops at the first mismatch instead of reporting up to 600001 failures.
		ASSERT_EQ(Packed.Vector.X, int32(Expected)) << Value;
		ASSERT_EQ(Packed.Vector.Y, int32(FMath::Clamp(std::floor(double(-Value * 127.0f + 0.5f)), -128.0, 127.0)))
			<< -Value;
	}
}
