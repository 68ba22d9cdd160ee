/*
 * Tests the 4x4 matrix behaviour that transforms build on: inversion and determinants, product
 * order, scale and axis extraction, and orthonormal frames built from one or two axes.
 * MakeGeneralMatrix fills a non-affine matrix directly, so inversion is checked beyond the
 * rotation-scale-translation case. The tests fix the row-vector convention: the left operand of a
 * product applies first, and translation is ignored for directions. They also fix the identity
 * returned for a singular matrix. Every MakeFrom variant runs through a table of generator lambdas
 * and is checked for unit length, orthogonality and handedness.
 */
#include "MathTestHelpers.h"

#include <functional>

namespace
{

FMatrix MakeGeneralMatrix()
{
	FMatrix M;
	// Rows are copied in one by one so the matrix has no affine structure; its last column is not
	// 0,0,0,1.
	const double Values[4][4] = {{2, -1, 0, 0.5}, {1, 3, 2, 0}, {0, 1, 4, -1}, {5, -2, 1, 1}};
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			M.M[Row][Col] = Values[Row][Col];
		}
	}
	return M;
}

TEST(MatrixTest, InverseAndDeterminant)
{
	const FMatrix General = MakeGeneralMatrix();
	// Both orders must give the identity, and the product of the determinants being 1 confirms the
	// inverse's scale.
	EXPECT_TRUE((General * General.Inverse()).Equals(FMatrix::Identity, 1e-12));
	EXPECT_TRUE((General.Inverse() * General).Equals(FMatrix::Identity, 1e-12));
	EXPECT_NEAR(General.Determinant() * General.Inverse().Determinant(), 1.0, 1e-12);

	const FMatrix Affine = FTransform(FRotator(10, 20, 30), FVector(4, 5, 6), FVector(1, 2, 3)).ToMatrixWithScale();
	// Rotation contributes determinant 1, so the determinant is the product of the scales, 1*2*3 =
	// 6, and the upper 3x3 used by RotDeterminant agrees.
	EXPECT_NEAR(Affine.Determinant(), 6.0, 1e-9);
	EXPECT_NEAR(Affine.RotDeterminant(), 6.0, 1e-9);
	const FVector Point(7, -8, 9);
	EXPECT_VECTOR_NEAR(Affine.InverseTransformPosition(FVector(Affine.TransformPosition(Point))), Point, 1e-9);

	// A singular matrix has no inverse; the engine answers with the identity.
	EXPECT_EQ(FMatrix(ForceInit).Inverse(), FMatrix::Identity);
	// Zeroing one diagonal entry makes the determinant 0, which takes the same identity answer.
	FMatrix Flat = FMatrix::Identity;
	Flat.M[2][2] = 0.0;
	EXPECT_EQ(Flat.Inverse(), FMatrix::Identity);
}

TEST(MatrixTest, ProductAppliesTheLeftOperandFirst)
{
	const FMatrix Translate = FTranslationMatrix(FVector(10, 0, 0));
	const FMatrix Scale = FScaleMatrix(FVector(2, 2, 2));
	const FVector Origin(0, 0, 0);
	// Translate*Scale moves the origin to (10,0,0) and then doubles it to (20,0,0); the other
	// order scales the origin, leaving 0, then moves it to (10,0,0).
	EXPECT_VECTOR_NEAR(FVector((Translate * Scale).TransformPosition(Origin)), FVector(20, 0, 0), 1e-12);
	EXPECT_VECTOR_NEAR(FVector((Scale * Translate).TransformPosition(Origin)), FVector(10, 0, 0), 1e-12);
	// Directions ignore the translation row.
	EXPECT_VECTOR_NEAR(FVector(Translate.TransformVector(FVector(1, 2, 3))), FVector(1, 2, 3), 1e-12);
}

TEST(MatrixTest, ScalingAndAxes)
{
	// Yaw 90 sends X to +Y and Y to -X, so the scaled X axis is (0,2,0) and the unit Y axis is
	// (-1,0,0).
	FMatrix M = FTransform(FRotator(0, 90, 0), FVector(1, 2, 3), FVector(2, 3, 4)).ToMatrixWithScale();
	EXPECT_VECTOR_NEAR(M.GetScaleVector(), FVector(2, 3, 4), 1e-12);
	EXPECT_VECTOR_NEAR(M.GetScaledAxis(EAxis::X), FVector(0, 2, 0), 1e-12);
	EXPECT_VECTOR_NEAR(M.GetUnitAxis(EAxis::Y), FVector(-1, 0, 0), 1e-12);
	EXPECT_EQ(M.GetOrigin(), FVector(1, 2, 3));
	EXPECT_NEAR(M.GetMaximumAxisScale(), 4.0, 1e-12);

	// ExtractScaling returns the scale and also removes it from M, so the next checks see unit
	// scale while the yaw 90 rotation stays.
	const FVector Extracted = M.ExtractScaling();
	EXPECT_VECTOR_NEAR(Extracted, FVector(2, 3, 4), 1e-12);
	EXPECT_VECTOR_NEAR(M.GetScaleVector(), FVector(1, 1, 1), 1e-12);
	EXPECT_TRUE(M.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
}

TEST(MatrixTest, BasesFromAxesAreOrthonormalAndRightHanded)
{
	const FVector First(1, 2, 0.5);
	const FVector Second(-0.3, 0.2, 1);
	struct FCase
	{
		const char* Name;
		// A std::function lets lambdas capturing First and Second share one table type.
		std::function<FMatrix()> Make;
		EAxis::Type Kept;
	};
	// Each row names the variant, the factory that builds it, and the axis expected to point along
	// First.
	const FCase Cases[] =
		{
			{"X",
				[&] {
		return FRotationMatrix::MakeFromX(First);
			 },
				EAxis::X},
			{"Y",
				[&] {
		return FRotationMatrix::MakeFromY(First);
			 },
				EAxis::Y},
				{"Z",
					[&] {
		return FRotationMatrix::MakeFromZ(First);
				 },
					EAxis::Z},
		{"XY",
			[&] {
		return FRotationMatrix::MakeFromXY(First, Second);
		 },
			EAxis::X},
		{"XZ",
			[&] {
		return FRotationMatrix::MakeFromXZ(First, Second);
		 },
			EAxis::X},
		{"YX",
			[&] {
		return FRotationMatrix::MakeFromYX(First, Second);
		 },
			EAxis::Y},
		{"YZ",
			[&] {
		return FRotationMatrix::MakeFromYZ(First, Second);
		 },
			EAxis::Y},
		{"ZX",
			[&] {
		return FRotationMatrix::MakeFromZX(First, Second);
		 },
			EAxis::Z},
		{"ZY",
			[&] {
		return FRotationMatrix::MakeFromZY(First, Second);
		 },
			EAxis::Z},
		// An up axis along the first axis must not break the frame.
		{"Z up",
			[&] {
		return FRotationMatrix::MakeFromZ(FVector(0, 0, 5));
		 },
			EAxis::Z},
		{"XZ parallel",
			[&] {
		// Parallel inputs span no plane, yet the result must still be a valid frame with X along
		// the first input.
		return FRotationMatrix::MakeFromXZ(FVector(1, 0, 0), FVector(2, 0, 0));
		 },
			EAxis::X},
		};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FMatrix M = Case.Make();
		const FVector X = M.GetScaledAxis(EAxis::X);
		const FVector Y = M.GetScaledAxis(EAxis::Y);
		const FVector Z = M.GetScaledAxis(EAxis::Z);
		// Unit lengths, zero dot products and X cross Y equal to Z together require an orthonormal
		// basis with the handedness the cross product defines.
		EXPECT_NEAR(X.Size(), 1.0, 1e-9);
		EXPECT_NEAR(Y.Size(), 1.0, 1e-9);
		EXPECT_NEAR(Z.Size(), 1.0, 1e-9);
		EXPECT_NEAR(X | Y, 0.0, 1e-9);
		EXPECT_NEAR(X | Z, 0.0, 1e-9);
		EXPECT_VECTOR_NEAR(X ^ Y, Z, 1e-9);
		// The kept axis should be First normalised, except in the two degenerate rows, whose
		// inputs (0,0,5) and (1,0,0) normalise to the listed vectors.
		const FVector Expected = std::string(Case.Name) == "Z up"
			? FVector(0, 0, 1)
			: (std::string(Case.Name) == "XZ parallel" ? FVector(1, 0, 0) : First.GetSafeNormal());
		EXPECT_VECTOR_NEAR(M.GetScaledAxis(Case.Kept), Expected, 1e-9);
	}

	// The second axis stays in the plane of the two axes, on the same side.
	const FMatrix XZ = FRotationMatrix::MakeFromXZ(First, Second);
	// A positive component along Second for Z and a Y perpendicular to Second put Z in the plane
	// of X and Second, on Second's side.
	EXPECT_GT(XZ.GetScaledAxis(EAxis::Z) | Second, 0.0);
	EXPECT_NEAR(XZ.GetScaledAxis(EAxis::Y) | Second, 0.0, 1e-9);
}

}
