// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "ZEVRuntimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ZevWeftaCore;

namespace
{
Transform MakeTransform(const Vec3& Translation, const Vec3& Scale, const Vec4& Rotation)
{
	Transform Result;
	Result.Part1 = Translation;
	Result.Part2 = Scale;
	Result.Part3 = Rotation;
	return Result;
}

// Unit quaternion of an angle about an axis (normalised here).
Vec4 AxisAngle(FVector3f Axis, float Degrees)
{
	// GetSafeNormal lets an axis like {1, 2, 3} be given unnormalised, and the angle is turned
	// into radians first, so 90 degrees about Z gives roughly (0, 0, 0.7071, 0.7071).
	const FQuat4f Quat(Axis.GetSafeNormal(), FMath::DegreesToRadians(Degrees));
	return Vec4{Quat.X, Quat.Y, Quat.Z, Quat.W};
}

// Compares a Vec3 component by component; What labels the failing expectation.
void ExpectNear(const Vec3& Actual, const Vec3& Expected, float Tolerance, const char* What)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}

// The same check for engine-side vectors, used on results read back from an FTransform3f.
void ExpectNear(const FVector3f& Actual, const FVector3f& Expected, float Tolerance, const char* What)
{
	EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
	EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
	EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}

// Transforms as joint poses and UV transforms carry them, non-uniform and mirrored scales included.
const Transform RoundTripCases[] = {
	MakeTransform({0, 0, 0}, {1, 1, 1}, {0, 0, 0, 1}),
	MakeTransform({12.5f, -3.0f, 140.0f}, {1, 1, 1}, AxisAngle({0, 0, 1}, 90.0f)),
	MakeTransform({0.25f, 0.75f, 0}, {4.0f, 0.5f, 1.0f}, AxisAngle({0, 0, 1}, -33.0f)),
	MakeTransform({-1e4f, 2e4f, 3.5f}, {2.0f, 3.0f, 0.25f}, AxisAngle({1, 2, 3}, 127.0f)),
	MakeTransform({1, 2, 3}, {-1.0f, 1.0f, 1.0f}, AxisAngle({0, 1, 0}, 45.0f)),
	MakeTransform({0, 0, 0}, {1e-3f, 1e3f, 7.0f}, AxisAngle({1, 0, 0}, 179.0f)),
	// The same rotation with the opposite sign stays as sent.
	MakeTransform({5, 6, 7}, {1, 1, 1}, Vec4{-0.5f, -0.5f, -0.5f, -0.5f}),
};
}

// Each case goes to the engine form and back, and must return with every part where it started.
TEST(ZEVRuntimeUtilsTransform, ToTransfromUndoesToFTransfrom3f)
{
	for (const Transform& Case : RoundTripCases)
	{
		const Transform Back = ZEVRuntimeUtils::ToTransfrom(ZEVRuntimeUtils::ToFTransfrom3f(Case));
		// The tolerance grows with the size of X: for X = -1e4 it is about 0.01, which covers
		// float rounding at that magnitude. It scales with X only and is applied to all three
		// components.
		ExpectNear(Back.Part1, Case.Part1, std::abs(Case.Part1.X) * 1e-6f + 1e-6f, "translation");
		ExpectNear(Back.Part2, Case.Part2, 1e-6f, "scale");
		// The rotation is compared component by component with no sign folding, so the case {-0.5,
		// -0.5, -0.5, -0.5} must come back negated as sent, not as its equal +0.5 form.
		EXPECT_NEAR(Back.Part3.X, Case.Part3.X, 1e-6f);
		EXPECT_NEAR(Back.Part3.Y, Case.Part3.Y, 1e-6f);
		EXPECT_NEAR(Back.Part3.Z, Case.Part3.Z, 1e-6f);
		EXPECT_NEAR(Back.Part3.W, Case.Part3.W, 1e-6f);
	}
}

// The reverse direction: an engine transform sent to Transform and back must match within
// FTransform3f::Equals at 1e-5.
TEST(ZEVRuntimeUtilsTransform, ToFTransfrom3fUndoesToTransfrom)
{
	for (const Transform& Case : RoundTripCases)
	{
		const FTransform3f Engine = ZEVRuntimeUtils::ToFTransfrom3f(Case);
		const FTransform3f Back = ZEVRuntimeUtils::ToFTransfrom3f(ZEVRuntimeUtils::ToTransfrom(Engine));
		EXPECT_TRUE(Back.Equals(Engine, 1e-5f))
			<< TCHAR_TO_UTF8(*Engine.ToString()) << " came back as " << TCHAR_TO_UTF8(*Back.ToString());
	}
}

// Part1 is translation, Part2 scale, Part3 the rotation: a point is scaled, turned, then moved.
TEST(ZEVRuntimeUtilsTransform, PartsAreTranslationScaleAndRotation)
{
	// With these parts, a scale of (4, 5, 6), a 90 degree turn about Z and a move by (1, 2, 3)
	// must each be readable on the engine side.
	const FTransform3f Engine =
		ZEVRuntimeUtils::ToFTransfrom3f(MakeTransform({1, 2, 3}, {4, 5, 6}, AxisAngle({0, 0, 1}, 90.0f)));
	ExpectNear(Engine.GetTranslation(), FVector3f(1, 2, 3), 1e-6f, "translation");
	ExpectNear(Engine.GetScale3D(), FVector3f(4, 5, 6), 1e-6f, "scale");
	// (1,0,0) scaled to (4,0,0), a positive yaw of 90 degrees turns X towards Y, then moved.
	ExpectNear(Engine.TransformPosition(FVector3f(1, 0, 0)), FVector3f(1, 6, 3), 1e-5f, "position");
	EXPECT_NEAR(Engine.Rotator().Yaw, 90.0f, 1e-4f);
}

TEST(ZEVRuntimeUtilsTransform, AZeroedOrUnnormalisedRotationBecomesAUnitOne)
{
	// A default Transform, which the test name calls zeroed: its rotation must become exactly the
	// identity, while its zero scale is passed through unchanged. A tolerance of 0 means exact
	// equality.
	const FTransform3f Zeroed = ZEVRuntimeUtils::ToFTransfrom3f(Transform());
	EXPECT_TRUE(Zeroed.GetRotation().Equals(FQuat4f::Identity, 0.0f));
	ExpectNear(Zeroed.GetScale3D(), FVector3f(0, 0, 0), 0.0f, "a zeroed scale is passed on");

	// A quaternion of length 2, (0, 0, 2, 0), is expected to be scaled down to the unit (0, 0, 1,
	// 0).
	const FTransform3f Long = ZEVRuntimeUtils::ToFTransfrom3f(MakeTransform({0, 0, 0}, {1, 1, 1}, {0, 0, 2, 0}));
	EXPECT_TRUE(Long.GetRotation().Equals(FQuat4f(0, 0, 1, 0), 1e-6f));

	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// A NaN in the rotation cannot be normalised, and the expected result is exactly the identity.
	const FTransform3f Broken = ZEVRuntimeUtils::ToFTransfrom3f(MakeTransform({0, 0, 0}, {1, 1, 1}, {NaN, 0, 0, 1}));
	EXPECT_TRUE(Broken.GetRotation().Equals(FQuat4f::Identity, 0.0f));
}

// How the material code and the Substance bridge read a UV transform.
TEST(ZEVRuntimeUtilsTransform, UVTransformsGiveYawScaleAndOffset)
{
	const Transform UVTransform = MakeTransform({0.25f, -0.5f, 0}, {2.0f, 3.0f, 1.0f}, AxisAngle({0, 0, 1}, 30.0f));
	// Both conversions must read the same UV transform the same way: a 30 degree yaw, a scale of
	// (2, 3) and an offset of (0.25, -0.5).
	for (const FTransform3f& Engine :
		{ZEVRuntimeUtils::ToFTransfrom3f(UVTransform), ZEVRuntimeUtils::ToSubstanceUV(UVTransform)})
	{
		// Euler().Z is the yaw in degrees.
		EXPECT_NEAR(Engine.GetRotation().Euler().Z, 30.0f, 1e-4f);
		EXPECT_NEAR(Engine.GetScale3D().X, 2.0f, 1e-6f);
		EXPECT_NEAR(Engine.GetScale3D().Y, 3.0f, 1e-6f);
		EXPECT_NEAR(Engine.GetTranslation().X, 0.25f, 1e-6f);
		EXPECT_NEAR(Engine.GetTranslation().Y, -0.5f, 1e-6f);
	}
}

TEST(ZEVRuntimeUtilsVectors, VectorsPassUnchangedBothWays)
{
	// EXPECT_EQ compares with ==, which treats -0.0 and 0.0 as equal, so the sign of the zero Z is
	// not checked.
	const Vec3 Position{-12.25f, 1e5f, -0.0f};
	const FVector3f Engine = ZEVRuntimeUtils::ToFVector3f(Position);
	EXPECT_EQ(Engine, FVector3f(-12.25f, 1e5f, -0.0f));
	EXPECT_EQ(ZEVRuntimeUtils::ToVec3(Engine), Position);

	const Vec2 UV{0.125f, 1.5f};
	EXPECT_EQ(ZEVRuntimeUtils::ToFVector2f(UV), FVector2f(0.125f, 1.5f));
	EXPECT_EQ(ZEVRuntimeUtils::ToVec2(ZEVRuntimeUtils::ToFVector2f(UV)), UV);

	// Vec4 is checked in one direction only.
	const FVector4f Colour = ZEVRuntimeUtils::ToFVector4f(Vec4{0.1f, 0.2f, 0.3f, 0.4f});
	EXPECT_EQ(Colour, FVector4f(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ZEVRuntimeUtilsVectors, MeshDataArraysBecomeStandardVectors)
{
	const std::vector<Vec2> UVs = ZEVRuntimeUtils::ToArrVec2({FVector2f(0.0f, 1.0f), FVector2f(0.5f, 0.25f)});
	EXPECT_EQ(UVs, std::vector<Vec2>({Vec2{0.0f, 1.0f}, Vec2{0.5f, 0.25f}}));
	// An empty input gives an empty vector.
	EXPECT_TRUE(ZEVRuntimeUtils::ToArrVec2({}).empty());

	// Unsigned indices are kept bit for bit as int32: 2147483647u stays the largest int32, while
	// 4294967295u comes back as -1.
	const std::vector<int32_t> Indices = ZEVRuntimeUtils::ToArrInt({0u, 7u, 2147483647u, 4294967295u});
	EXPECT_EQ(Indices, std::vector<int32_t>({0, 7, 2147483647, -1}));
}
