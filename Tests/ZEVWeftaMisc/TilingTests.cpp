// Copyright ZEV. All Rights Reserved.

// The tiling parameters from the design application's UV transform: amounts and the rotation in
// turns, with slider ranges widened to hold the value.

#include "CoreMinimal.h"
#include "ZEVSubstanceTiling.h"

#include <gtest/gtest.h>

namespace ZEVWeftaMiscTests
{
namespace
{
using UE::ZEVWeftaMisc::FZEVTilingScalar;
using UE::ZEVWeftaMisc::MakeTilingScalars;

// check aborts the run when no scalar has that name.
const FZEVTilingScalar& FindScalar(const TArray<FZEVTilingScalar>& Scalars, const TCHAR* Name)
{
	const FZEVTilingScalar* Found = Scalars.FindByPredicate([Name](const FZEVTilingScalar& Scalar) {
		return FString(Scalar.Name) == Name;
	});
	check(Found);
	return *Found;
}

// One tiling case: its scale and rotation input, and the value and slider range expected for
// Parameter.
struct FTilingCase
{
	const char* Name;
	FVector2f Scale;
	float RotationDegrees;
	const TCHAR* Parameter;
	float Value;
	FVector2f SliderRange;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const FTilingCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FTilingScalar : public testing::TestWithParam<FTilingCase>
{
};

TEST_P(FTilingScalar, HasItsValueAndSliderRange)
{
	const FTilingCase& Case = GetParam();
	// The offsets are zero, so each case tests only scale or rotation.
	const TArray<FZEVTilingScalar> Scalars = MakeTilingScalars(Case.Scale, FVector2f(0.0f, 0.0f), Case.RotationDegrees);
	const FZEVTilingScalar& Scalar = FindScalar(Scalars, Case.Parameter);
	EXPECT_FLOAT_EQ(Scalar.Value, Case.Value);
	// Amounts and rotation always carry a range; the test stops here if it is unset.
	ASSERT_TRUE(Scalar.SliderRange.IsSet());
	EXPECT_FLOAT_EQ(Scalar.SliderRange->X, Case.SliderRange.X);
	EXPECT_FLOAT_EQ(Scalar.SliderRange->Y, Case.SliderRange.Y);
}

// Rotation is degrees / 360 in turns, with range [-1, 1] widened to hold the value: 720 gives [-1,
// 2] and -1080 gives [-3, 1]. Amounts start from [0, 1]: 3 gives [0, 3] and -2 gives [-2, 1].
INSTANTIATE_TEST_SUITE_P(Cases, FTilingScalar,
	testing::Values(FTilingCase{"QuarterTurn", {1, 1}, 90.0f, TEXT("UV Rotation Angle"), 0.25f, {-1, 1}},
		FTilingCase{"TwoTurns", {1, 1}, 720.0f, TEXT("UV Rotation Angle"), 2.0f, {-1, 2}},
		FTilingCase{"ThreeTurnsBack", {1, 1}, -1080.0f, TEXT("UV Rotation Angle"), -3.0f, {-3, 1}},
		FTilingCase{"HalfU", {0.5f, 1}, 0.0f, TEXT("U Amount"), 0.5f, {0, 1}},
		FTilingCase{"ThreeU", {3, 1}, 0.0f, TEXT("U Amount"), 3.0f, {0, 3}},
		FTilingCase{"MinusTwoU", {-2, 1}, 0.0f, TEXT("U Amount"), -2.0f, {-2, 1}},
		FTilingCase{"ThreeV", {1, 3}, 0.0f, TEXT("V Amount"), 3.0f, {0, 3}},
		FTilingCase{"MinusTwoV", {1, -2}, 0.0f, TEXT("V Amount"), -2.0f, {-2, 1}}),
	[](const testing::TestParamInfo<FTilingCase>& Info) {
	// Uses the case name as the test name suffix.
	return std::string(Info.param.Name);
});

TEST(TilingScalars, TheTransformGivesScaleOffsetAndTheRotationAboutZ)
{
	// The Z offset 7 and Z scale 9 must not reach any tiling value; only X and Y are used.
	const FTransform3f UVTransform(
		FQuat4f(FVector3f(0.0f, 0.0f, 1.0f), UE_PI / 2.0f), FVector3f(0.25f, -0.5f, 7.0f), FVector3f(2.0f, 0.5f, 9.0f));
	const TArray<FZEVTilingScalar> Scalars = MakeTilingScalars(UVTransform);
	EXPECT_FLOAT_EQ(FindScalar(Scalars, TEXT("U Amount")).Value, 2.0f);
	EXPECT_FLOAT_EQ(FindScalar(Scalars, TEXT("V Amount")).Value, 0.5f);
	EXPECT_FLOAT_EQ(FindScalar(Scalars, TEXT("U Offset")).Value, 0.25f);
	EXPECT_FLOAT_EQ(FindScalar(Scalars, TEXT("V Offset")).Value, -0.5f);
	EXPECT_FALSE(FindScalar(Scalars, TEXT("U Offset")).SliderRange.IsSet()) << "offsets keep the template's slider";
	// A tolerance is used because the angle recovered from the quaternion is not exact.
	EXPECT_NEAR(FindScalar(Scalars, TEXT("UV Rotation Angle")).Value, 0.25f, 1e-5f);
}
} // namespace
} // namespace ZEVWeftaMiscTests
