/*
 * Pins down FTransform's order of operations: positions are scaled, then rotated, then translated,
 * and A * B applies A first. The checks compare transform results against hand-traced points,
 * against applying two transforms in turn, and against the matrix forms, so the quaternion path
 * and the matrix path must agree. Further checks cover inverses, relative transforms, decomposing
 * a matrix (including a mirror), and the accessors.
 */
#include "MathTestHelpers.h"

namespace
{

TEST(TransformTest, TransformPositionScalesThenRotatesThenTranslates)
{
	const FTransform Transform(FRotator(0, 90, 0), FVector(10, 20, 30), FVector(2, 3, 4));
	const FVector Point(1, 1, 1);
	// Scale (2, 3, 4), yaw 90 maps (x, y, z) to (-y, x, z), then translate.
	EXPECT_VECTOR_NEAR(Transform.TransformPosition(Point), FVector(7, 22, 34), 1e-9);
	// TransformVector skips translation: (1, 1, 1) scaled to (2, 3, 4), then turned to (-3, 2, 4).
	EXPECT_VECTOR_NEAR(Transform.TransformVector(Point), FVector(-3, 2, 4), 1e-9);
	// Without scale the point only turns: (1, 1, 1) becomes (-1, 1, 1).
	EXPECT_VECTOR_NEAR(Transform.TransformVectorNoScale(Point), FVector(-1, 1, 1), 1e-9);
	// Turning gives (-1, 1, 1); adding (10, 20, 30) gives (9, 21, 31).
	EXPECT_VECTOR_NEAR(Transform.TransformPositionNoScale(Point), FVector(9, 21, 31), 1e-9);
	// The inverse subtracts translation, turns back and divides by scale, returning to (1, 1, 1).
	EXPECT_VECTOR_NEAR(Transform.InverseTransformPosition(FVector(7, 22, 34)), Point, 1e-9);
	EXPECT_VECTOR_NEAR(Transform.InverseTransformVector(FVector(-3, 2, 4)), Point, 1e-9);

	// The matrix form transforms row vectors the same way.
	EXPECT_VECTOR_NEAR(FVector(Transform.ToMatrixWithScale().TransformPosition(Point)), FVector(7, 22, 34), 1e-9);
}

TEST(TransformTest, CompositionAppliesTheLeftOperandFirst)
{
	const FTransform Move(FVector(100, 0, 0));
	const FTransform Turn(FRotator(0, 90, 0));
	// Move first takes the origin to (100, 0, 0); the yaw of 90 then carries it to (0, 100, 0).
	EXPECT_VECTOR_NEAR((Move * Turn).TransformPosition(FVector::ZeroVector), FVector(0, 100, 0), 1e-9);
	// Turning first leaves the origin where it is, so only the move shows: (100, 0, 0).
	EXPECT_VECTOR_NEAR((Turn * Move).TransformPosition(FVector::ZeroVector), FVector(100, 0, 0), 1e-9);

	FTransform Accumulated = Move;
	Accumulated *= Turn;
	// *= must compose in the same order as Move * Turn.
	EXPECT_TRUE(Accumulated.Equals(Move * Turn));
}

// A pair applied as A then B; the cases below keep B's scale uniform or A unrotated so the product
// is exact.
struct FComposeCase
{
	FTransform A;
	FTransform B;
};

// Composition is exact when B's scale is uniform (or A has no rotation).
const FComposeCase ComposeCases[] = {
	{FTransform(FRotator(10, 20, 30), FVector(1, 2, 3), FVector(1, 2, 3)),
		FTransform(FRotator(-40, 50, 60), FVector(-5, 6, 7), FVector(2, 2, 2))},
	{FTransform(FRotator(0, 0, 0), FVector(0, 0, 1), FVector(1, 3, 1)),
		FTransform(FRotator(0, 0, 90), FVector(4, 0, 0), FVector(1, 1, 1))},
	{FTransform(FRotator(80, -170, 5), FVector(10, -20, 30), FVector(0.5, 0.5, 0.5)),
		FTransform(FRotator(0, 90, 0), FVector(0, 0, 0), FVector(3, 3, 3))},
	// Negative scale takes the matrix road.
	{FTransform(FRotator(15, 25, 35), FVector(1, 1, 1), FVector(-1, 2, 1)),
		FTransform(FRotator(5, -60, 0), FVector(3, 2, 1), FVector(1, 1, 1))},
};

TEST(TransformTest, CompositionMatchesApplyingBothInTurn)
{
	const FVector Points[] = {FVector(0, 0, 0), FVector(1, 0, 0), FVector(-3, 4, 5), FVector(10, -20, 7)};
	for (const FComposeCase& Case : ComposeCases)
	{
		const FTransform Composed = Case.A * Case.B;
		for (const FVector& Point : Points)
		{
			// The composed transform must agree with running A and then B on each sample point.
			EXPECT_VECTOR_NEAR(
				Composed.TransformPosition(Point), Case.B.TransformPosition(Case.A.TransformPosition(Point)), 1e-6);
		}
		// Matrices act on row vectors, so A's matrix times B's matrix also applies A first.
		EXPECT_TRUE(Composed.ToMatrixWithScale().Equals(Case.A.ToMatrixWithScale() * Case.B.ToMatrixWithScale(), 1e-6));
	}
}

TEST(TransformTest, InverseUndoesTheTransform)
{
	const FTransform Transforms[] = {
		FTransform(FRotator(10, 20, 30), FVector(1, 2, 3), FVector(2, 2, 2)),
		FTransform(FRotator(-80, 170, -5), FVector(-100, 0, 50), FVector(0.25, 0.25, 0.25)),
		FTransform(FRotator(0, 45, 0), FVector(0, 0, 0), FVector(1, 1, 1)),
	};
	const FVector Point(3, -4, 5);
	for (const FTransform& Transform : Transforms)
	{
		const FTransform Inverse = Transform.Inverse();
		// A round trip through the transform and its inverse must return (3, -4, 5).
		EXPECT_VECTOR_NEAR(Inverse.TransformPosition(Transform.TransformPosition(Point)), Point, 1e-9);
		// Both orders of composing with the inverse must give the identity, as every case uses
		// uniform scale.
		EXPECT_TRUE((Transform * Inverse).Equals(FTransform::Identity, 1e-9));
		EXPECT_TRUE((Inverse * Transform).Equals(FTransform::Identity, 1e-9));
		// The inverse must also match the inverse of the matrix form.
		EXPECT_TRUE(Inverse.ToMatrixWithScale().Equals(Transform.ToMatrixWithScale().Inverse(), 1e-9));
	}
}

TEST(TransformTest, RelativeTransformRecomposesToTheOriginal)
{
	const FTransform Parent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2, 2, 2));
	const FTransform Child(FRotator(30, 10, 0), FVector(0, 50, 10), FVector(4, 2, 2));
	// Child relative to Parent is the transform that, applied before Parent, rebuilds Child.
	const FTransform Relative = Child.GetRelativeTransform(Parent);
	EXPECT_TRUE((Relative * Parent).Equals(Child, 1e-9));
	// Scale divides componentwise: (4, 2, 2) / (2, 2, 2) = (2, 1, 1).
	EXPECT_VECTOR_NEAR(Relative.GetScale3D(), FVector(2, 1, 1), 1e-12);

	// The child sits 50 along world Y from a parent at (100, 0, 0) turned to face +Y.
	const FTransform AtParent(FRotator(0, 0, 0), FVector(100, 50, 0));
	// Subtracting the parent's (100, 0, 0) from (100, 50, 0) leaves (0, 50, 0); undoing the yaw of
	// 90 turns that to (50, 0, 0).
	EXPECT_VECTOR_NEAR(
		AtParent.GetRelativeTransform(FTransform(FRotator(0, 90, 0), FVector(100, 0, 0))).GetTranslation(),
		FVector(50, 0, 0), 1e-9);
}

TEST(TransformTest, SetFromMatrixRecoversScaleRotationAndTranslation)
{
	const FTransform Original(FRotator(20, -30, 40), FVector(5, 6, 7), FVector(1, 2, 3));
	// Constructing from a matrix splits it back into scale, rotation and translation.
	const FTransform FromMatrix(Original.ToMatrixWithScale());
	EXPECT_TRUE(FromMatrix.Equals(Original, 1e-9));
	EXPECT_TRUE(FromMatrix.Rotator().Equals(FRotator(20, -30, 40), 1e-6));

	// A mirroring matrix comes back with the mirror on X and the same matrix.
	const FTransform Mirrored(FRotator(10, 0, 0), FVector(1, 0, 0), FVector(1, -2, 1));
	const FMatrix MirroredMatrix = Mirrored.ToMatrixWithScale();
	FTransform Recovered;
	Recovered.SetFromMatrix(MirroredMatrix);
	// The mirror is given on Y but comes back on X; only the rebuilt matrix is required to match.
	EXPECT_LT(Recovered.GetScale3D().X, 0.0);
	EXPECT_TRUE(Recovered.ToMatrixWithScale().Equals(MirroredMatrix, 1e-9));
}

TEST(TransformTest, AccessorsAndIdentity)
{
	FTransform Transform;
	// A default-constructed transform equals the identity with zero tolerance.
	EXPECT_TRUE(Transform.Equals(FTransform::Identity, 0.0));
	Transform.SetLocation(FVector(1, 2, 3));
	Transform.SetRotation(FRotator(0, 90, 0).Quaternion());
	Transform.SetScale3D(FVector(2, 2, 2));
	EXPECT_EQ(Transform.GetLocation(), FVector(1, 2, 3));
	EXPECT_EQ(Transform.GetTranslation(), FVector(1, 2, 3));
	EXPECT_TRUE(Transform.Rotator().Equals(FRotator(0, 90, 0), 1e-9));
	// A yaw of 90 turns the X axis to +Y; the scaled axis is that unit axis times the scale of 2.
	EXPECT_VECTOR_NEAR(Transform.GetUnitAxis(EAxis::X), FVector(0, 1, 0), 1e-9);
	EXPECT_VECTOR_NEAR(Transform.GetScaledAxis(EAxis::X), FVector(0, 2, 0), 1e-9);

	// The opposite quaternion is the same rotation.
	const FTransform Negated(-Transform.GetRotation(), Transform.GetTranslation(), Transform.GetScale3D());
	// Equals treats a quaternion and its negation as the same rotation.
	EXPECT_TRUE(Negated.Equals(Transform));
	EXPECT_FALSE(Transform.Equals(FTransform::Identity));
}

}
