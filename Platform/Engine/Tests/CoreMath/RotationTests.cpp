/*
 * Fixes the rotation conventions shared by rotators, quaternions and rotation matrices, and checks
 * that conversions between them round-trip. The axis table lists unit vectors and where each
 * rotation sends them. Each case is checked through the rotator, its quaternion and its matrix,
 * plus both unrotate paths. Further tests settle which operand of a quaternion product acts first,
 * how a direction becomes a rotator, and how wound angles and the pitch singularity behave. They
 * also cover axis clamping and normalisation, and quaternion axis-angle construction,
 * find-between, slerp and initialisation. Angles are in degrees unless a function takes radians.
 */
#include "MathTestHelpers.h"

namespace
{

// One row of the axis table: a rotation, an input vector, and where the rotation must send it.
struct FAxisCase
{
	FRotator Rotation;
	FVector Input;
	FVector Expected;
};

// The engine's frame is left-handed with X forward, Y right and Z up:
// positive yaw turns right, positive pitch looks up, positive roll banks right.
const FAxisCase AxisCases[] = {
	{FRotator(0, 90, 0), FVector(1, 0, 0), FVector(0, 1, 0)},
	{FRotator(0, -90, 0), FVector(1, 0, 0), FVector(0, -1, 0)},
	{FRotator(90, 0, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
	{FRotator(-90, 0, 0), FVector(1, 0, 0), FVector(0, 0, -1)},
	{FRotator(0, 0, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
	{FRotator(0, 0, 90), FVector(0, 0, 1), FVector(0, 1, 0)},
	{FRotator(90, 0, 0), FVector(0, 0, 1), FVector(-1, 0, 0)},
	// Roll first, then pitch, then yaw.
	{FRotator(90, 90, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
	{FRotator(0, 90, 90), FVector(0, 1, 0), FVector(0, 0, -1)},
	{FRotator(90, 0, 90), FVector(0, 1, 0), FVector(1, 0, 0)},
};

TEST(RotationConventionTest, RotatorQuaternionAndMatrixAgreeOnTheAxes)
{
	// Both unrotate paths must map Expected back to Input, so each row also checks the inverse.
	for (const FAxisCase& Case : AxisCases)
	{
		// The rotator prints through the shared PrintTo overload, so a failure names its row.
		SCOPED_TRACE(::testing::PrintToString(Case.Rotation));
		// Composite rows follow roll, then pitch, then yaw. For (90,90,0), pitch sends X up to Z
		// and yaw about Z leaves it there. For (90,0,90), roll sends Y to -Z and pitch 90 turns -Z
		// into +X.
		EXPECT_VECTOR_NEAR(Case.Rotation.RotateVector(Case.Input), Case.Expected, 1e-9);
		EXPECT_VECTOR_NEAR(Case.Rotation.Quaternion().RotateVector(Case.Input), Case.Expected, 1e-9);
		EXPECT_VECTOR_NEAR(FVector(FRotationMatrix(Case.Rotation).TransformVector(Case.Input)), Case.Expected, 1e-9);
		EXPECT_VECTOR_NEAR(Case.Rotation.Quaternion().UnrotateVector(Case.Expected), Case.Input, 1e-9);
		EXPECT_VECTOR_NEAR(Case.Rotation.UnrotateVector(Case.Expected), Case.Input, 1e-9);
	}
}

TEST(RotationConventionTest, DirectionAndOrientationOfAVector)
{
	EXPECT_VECTOR_NEAR(FRotator(0, 90, 0).Vector(), FVector(0, 1, 0), 1e-9);
	// Pitch 45 tilts forward halfway toward up, giving (cos 45, 0, sin 45).
	EXPECT_VECTOR_NEAR(FRotator(45, 0, 0).Vector(), FVector(UE_DOUBLE_INV_SQRT_2, 0, UE_DOUBLE_INV_SQRT_2), 1e-9);

	// The horizontal part (1,1) has length sqrt 2, equal to Z, so yaw is atan2(1,1) = 45, pitch is
	// atan2(sqrt 2, sqrt 2) = 45, and the direction supplies no roll.
	const FVector Direction(1, 1, FMath::Sqrt(2.0));
	const FRotator Orientation = Direction.Rotation();
	EXPECT_NEAR(Orientation.Yaw, 45.0, 1e-9);
	EXPECT_NEAR(Orientation.Pitch, 45.0, 1e-9);
	EXPECT_EQ(Orientation.Roll, 0.0);
	EXPECT_TRUE(Direction.ToOrientationQuat().Equals(Orientation.Quaternion(), 1e-9));
	EXPECT_VECTOR_NEAR(Orientation.Vector(), Direction.GetSafeNormal(), 1e-9);
}

TEST(RotationConventionTest, QuaternionProductAppliesTheRightOperandFirst)
{
	const FQuat Yaw90 = FRotator(0, 90, 0).Quaternion();
	const FQuat Pitch90 = FRotator(90, 0, 0).Quaternion();
	const FVector X(1, 0, 0);

	// Yaw90*Pitch90 applies pitch first: X goes up to Z and yaw leaves it there. The reverse order
	// yaws X to Y, and pitch about Y leaves it.
	EXPECT_VECTOR_NEAR((Yaw90 * Pitch90).RotateVector(X), FVector(0, 0, 1), 1e-9);
	EXPECT_VECTOR_NEAR((Pitch90 * Yaw90).RotateVector(X), FVector(0, 1, 0), 1e-9);
	// Multiplying a quaternion by a vector rotates it, so nesting and composing must agree.
	EXPECT_VECTOR_NEAR(Yaw90 * (Pitch90 * X), (Yaw90 * Pitch90) * X, 1e-9);

	// A rotator's quaternion is yaw * pitch * roll.
	const FRotator Combined(30, 60, 45);
	// The rightmost factor acts first, which matches the roll, pitch, yaw order of the axis table.
	const FQuat Composed =
		FRotator(0, 60, 0).Quaternion() * FRotator(30, 0, 0).Quaternion() * FRotator(0, 0, 45).Quaternion();
	EXPECT_TRUE(Combined.Quaternion().Equals(Composed, 1e-9));
}

TEST(RotationRoundTripTest, RotatorToQuaternionAndBackForATableOfAngles)
{
	// The rows include yaw and roll near ±180 and pitch near ±90 to exercise the edges of the
	// normalised ranges.
	const FRotator Rotators[] = {
		FRotator(0, 0, 0),
		FRotator(30, 45, 60),
		FRotator(-45, 170, -120),
		FRotator(10, -179, 179),
		FRotator(89, 10, -20),
		FRotator(-89.5, -90, 90),
		FRotator(0, 180, 0),
		FRotator(12.5, -33.25, 178),
		FRotator(-60, 0, 180),
	};
	for (const FRotator& Rotator : Rotators)
	{
		SCOPED_TRACE(::testing::PrintToString(Rotator));
		const FQuat Quat = Rotator.Quaternion();
		EXPECT_TRUE(Quat.IsNormalized());
		// Equals with a tolerance lets angles that differ by a whole turn, such as 180 and -180,
		// match.
		EXPECT_TRUE(Quat.Rotator().Equals(Rotator, 1e-6)) << ::testing::PrintToString(Quat.Rotator());
		EXPECT_TRUE(FRotator(Quat).Equals(Rotator, 1e-6));

		const FMatrix Matrix = FRotationMatrix(Rotator);
		EXPECT_TRUE(Matrix.Rotator().Equals(Rotator, 1e-6)) << ::testing::PrintToString(Matrix.Rotator());
		EXPECT_TRUE(Matrix.ToQuat().Equals(Quat, 1e-9));
		EXPECT_TRUE(FQuatRotationMatrix(Quat).Equals(Matrix, 1e-9));

		// Euler packs roll, pitch and yaw into X, Y and Z, and MakeFromEuler must read them back
		// exactly.
		const FVector Euler = Rotator.Euler();
		EXPECT_EQ(Euler, FVector(Rotator.Roll, Rotator.Pitch, Rotator.Yaw));
		EXPECT_EQ(FRotator::MakeFromEuler(Euler), Rotator);
	}
}

TEST(RotationRoundTripTest, WoundAnglesGiveTheSameQuaternion)
{
	// 370, -400 and 725 differ from 10, -40 and 5 by whole turns, so the quaternions and Equals
	// agree while == compares raw components.
	const FRotator Wound(370, -400, 725);
	const FRotator Unwound(10, -40, 5);
	EXPECT_TRUE(Wound.Quaternion().Equals(Unwound.Quaternion(), 1e-9));
	EXPECT_TRUE(Wound.Equals(Unwound, 1e-9));
	EXPECT_FALSE(Wound == Unwound);
}

TEST(RotationRoundTripTest, PitchAtTheSingularityKeepsTheOrientation)
{
	// At pitch ±90, yaw and roll turn about the same axis, so Back may split 30 and 20
	// differently; only pitch and the resulting quaternion are required to match.
	for (const double Pitch : {90.0, -90.0})
	{
		const FRotator Rotator(Pitch, 30, 20);
		const FQuat Quat = Rotator.Quaternion();
		const FRotator Back = Quat.Rotator();
		EXPECT_DOUBLE_EQ(Back.Pitch, Pitch);
		EXPECT_TRUE(Back.Quaternion().Equals(Quat, 1e-6)) << ::testing::PrintToString(Back);
	}
}

TEST(RotatorTest, AxisNormalisation)
{
	struct FCase
	{
		double Angle;
		double Clamped;
		double Normalized;
	};
	// ClampAxis maps into 0..360 and NormalizeAxis into -180..180 keeping +180. For example, -180
	// becomes 180, and -725 becomes 355 or -5.
	const FCase Cases[] = {{180, 180, 180}, {-180, 180, 180}, {540, 180, 180}, {190, 190, -170}, {-10, 350, -10},
		{360, 0, 0}, {-725, 355, -5}};
	for (const FCase& Case : Cases)
	{
		EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.Angle), Case.Clamped) << Case.Angle;
		EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.Angle), Case.Normalized) << Case.Angle;
	}
	// The constructor order is pitch, yaw, roll; GetNormalized applies NormalizeAxis to each
	// component and Clamp applies ClampAxis.
	EXPECT_EQ(FRotator(190, -190, 540).GetNormalized(), FRotator(-170, 170, 180));
	EXPECT_EQ(FRotator(-10, 370, 0).Clamp(), FRotator(350, 10, 0));
}

TEST(RotatorTest, InverseUndoesTheRotation)
{
	const FRotator Rotator(20, 75, -30);
	const FVector Point(3, -2, 7);
	EXPECT_VECTOR_NEAR(Rotator.GetInverse().RotateVector(Rotator.RotateVector(Point)), Point, 1e-9);
	// A rotation times its inverse must be the identity to 1e-12.
	EXPECT_TRUE((Rotator.Quaternion() * Rotator.Quaternion().Inverse()).IsIdentity(1e-12));
}

TEST(QuatTest, AxisAngleAndFindBetween)
{
	// Rotating about an axis agrees with the quaternion of the same axis and angle.
	const FVector Axis = FVector(1, 2, 2) / 3.0;
	const FVector Point(4, -1, 0.5);
	// RotateAngleAxis takes degrees while the FQuat axis-angle constructor takes radians, hence
	// the conversion.
	EXPECT_VECTOR_NEAR(
		Point.RotateAngleAxis(50.0, Axis), FQuat(Axis, FMath::DegreesToRadians(50.0)).RotateVector(Point), 1e-9);
	EXPECT_VECTOR_NEAR(FVector(1, 0, 0).RotateAngleAxis(90.0, FVector(0, 0, 1)),
		FRotator(0, 90, 0).RotateVector(FVector(1, 0, 0)), 1e-9);

	// A quarter turn of pi/2 about Z equals yaw 90, and GetAngle and GetRotationAxis recover both
	// parts.
	const FQuat AboutZ(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);
	EXPECT_TRUE(AboutZ.Equals(FRotator(0, 90, 0).Quaternion(), 1e-9));
	EXPECT_NEAR(AboutZ.GetAngle(), UE_DOUBLE_HALF_PI, 1e-9);
	EXPECT_VECTOR_NEAR(AboutZ.GetRotationAxis(), FVector(0, 0, 1), 1e-9);

	const FVector From(1, 0, 0);
	const FVector To(0, 3, 4);
	// Unnormalised inputs are accepted, and From is rotated onto To's direction (0,0.6,0.8), not
	// onto To itself.
	const FQuat Between = FQuat::FindBetweenVectors(From, To);
	EXPECT_VECTOR_NEAR(Between.RotateVector(From), To.GetSafeNormal(), 1e-9);

	// Opposite vectors still give a half turn.
	const FQuat HalfTurn = FQuat::FindBetweenNormals(FVector(1, 0, 0), FVector(-1, 0, 0));
	EXPECT_VECTOR_NEAR(HalfTurn.RotateVector(FVector(1, 0, 0)), FVector(-1, 0, 0), 1e-9);

	// Q and -Q are the same rotation.
	EXPECT_TRUE(AboutZ.Equals(-AboutZ));
	EXPECT_FALSE(AboutZ == -AboutZ);
}

TEST(QuatTest, SlerpFollowsTheShorterArc)
{
	const FQuat A = FRotator(0, 10, 0).Quaternion();
	// B is negated so the two quaternions lie on opposite hemispheres, yet Slerp must take the 40
	// degree arc and land halfway, at yaw 30.
	const FQuat B = -FRotator(0, 50, 0).Quaternion();
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.5).Equals(FRotator(0, 30, 0).Quaternion(), 1e-9));
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.0).Equals(A, 1e-9));
	EXPECT_NEAR(A.AngularDistance(B), FMath::DegreesToRadians(40.0), 1e-9);
}

TEST(QuatTest, ForceInitGivesIdentityAndZero)
{
	// ForceInit gives the identity rotation, while ForceInitToZero gives all-zero components.
	EXPECT_EQ(FQuat(ForceInit), FQuat::Identity);
	EXPECT_EQ(FQuat(ForceInitToZero), FQuat(0, 0, 0, 0));
	// A quaternion too short to normalise becomes the identity.
	EXPECT_EQ(FQuat(0, 0, 0, 0).GetNormalized(), FQuat::Identity);
}

}
