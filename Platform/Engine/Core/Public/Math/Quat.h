/*
 * Represents rotations as four-component quaternions and converts between them, rotators, matrices
 * and direction vectors. Composition is the Hamilton product, and RotateVector and UnrotateVector
 * apply a rotation and its inverse. Slerp, FindBetween and AngularDistance build on the dot
 * product operator|. Most results assume a unit quaternion, which Normalize restores, falling back
 * to Identity when the length is too small. The file also defines TMatrix::ToQuat,
 * TRotator::Quaternion, TRotator's quaternion constructor and GetInverse, and both
 * ToOrientationQuat methods, so those conversions all meet in TQuat's rotator and matrix
 * constructors and in Rotator.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Axis.h"
#include "Math/MathFwd.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// A rotation quaternion. A * B rotates by B first, then by A.
template <typename T>
struct alignas(16) TQuat
{
	static_assert(std::is_floating_point_v<T>, "TQuat takes a floating-point component type");

	using FReal = T;

	// All four components default to 0, so a default-constructed quaternion is the zero
	// quaternion, not Identity.
	T X = 0;
	T Y = 0;
	T Z = 0;
	T W = 0;

	static const TQuat<T> Identity;

	constexpr TQuat() = default;
	// ForceInit gives the identity, ForceInitToZero all zeros.
	constexpr explicit TQuat(EForceInit ZeroOrNot)
		: W(ZeroOrNot == ForceInitToZero ? T(0) : T(1))
	{
	}
	constexpr TQuat(T InX, T InY, T InZ, T InW)
		: X(InX)
		, Y(InY)
		, Z(InZ)
		, W(InW)
	{
	}
	explicit TQuat(const TRotator<T>& R);
	// The rotation part of a matrix; a matrix with a zero axis gives the identity.
	explicit TQuat(const TMatrix<T>& M);
	// A rotation by an angle in radians about a unit axis.
	TQuat(TVector<T> Axis, T AngleRad)
	{
		T S, C;
		// Half the angle goes into the components: about axis (0, 0, 1) by PI/2 this gives (0, 0,
		// 0.7071, 0.7071). An axis that is not unit length gives a quaternion that is not unit
		// length either.
		FMath::SinCos(&S, &C, AngleRad * T(0.5));
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = C;
	}
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TQuat(const TQuat<FArg>& From)
		: X((T)From.X)
		, Y((T)From.Y)
		, Z((T)From.Z)
		, W((T)From.W)
	{
	}

	constexpr TQuat operator+(const TQuat& Q) const { return TQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	TQuat& operator+=(const TQuat& Q) { return *this = *this + Q; }
	constexpr TQuat operator-(const TQuat& Q) const { return TQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	constexpr TQuat operator-() const { return TQuat(-X, -Y, -Z, -W); }
	TQuat& operator-=(const TQuat& Q) { return *this = *this - Q; }
	constexpr TQuat operator*(const TQuat& Q) const
	{
		// Component form of the Hamilton product. It is not commutative, so swapping the operands
		// gives the other rotation order.
		return TQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	TQuat& operator*=(const TQuat& Q) { return *this = *this * Q; }
	TVector<T> operator*(const TVector<T>& V) const { return RotateVector(V); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TQuat operator*(FArg Scale) const
	{
		return TQuat(X * (T)Scale, Y * (T)Scale, Z * (T)Scale, W * (T)Scale);
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TQuat& operator*=(FArg Scale) { return *this = *this * Scale; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TQuat operator/(FArg Scale) const
	{
		// The reciprocal is taken once and multiplied in, so a zero Scale makes every component
		// infinite or NaN.
		const T Recip = T(1) / (T)Scale;
		return TQuat(X * Recip, Y * Recip, Z * Recip, W * Recip);
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TQuat& operator/=(FArg Scale) { return *this = *this / Scale; }
	// Exact comparison; Equals also accepts the negated quaternion.
	constexpr bool operator==(const TQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const TQuat& Q) const { return !(*this == Q); }
	// Dot product.
	constexpr T operator|(const TQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	// Q and -Q are the same rotation.
	bool Equals(const TQuat& Q, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// The second group compares against the negated Q, so (0, 0, 0, 1) and (0, 0, 0, -1) are
		// equal here even though operator== says they differ.
		return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
				   FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance) ||
			(FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance &&
				FMath::Abs(W + Q.W) <= Tolerance);
	}
	bool IsIdentity(T Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }

	static TQuat MakeFromEuler(const TVector<T>& Euler);
	static TQuat MakeFromRotator(const TRotator<T>& R) { return TQuat(R); }
	TVector<T> Euler() const;

	// Normalises in place; a quaternion too short to normalise becomes the identity.
	void Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z + W * W;
		// The squared length is compared with the tolerance, and a value exactly at it still
		// normalises.
		if (SquareSum >= Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
		}
		else
		{
			*this = Identity;
		}
	}
	TQuat GetNormalized(T Tolerance = UE_SMALL_NUMBER) const
	{
		TQuat Result = *this;
		Result.Normalize(Tolerance);
		return Result;
	}
	bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_QUAT_NORMALIZED); }
	T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	// Rotation angle in radians, in [0, 2*PI].
	T GetAngle() const { return T(2) * FMath::Acos(W); }
	void ToAxisAndAngle(TVector<T>& Axis, T& Angle) const
	{
		Angle = GetAngle();
		Axis = GetRotationAxis();
	}
	void ToAxisAndAngle(TVector<T>& Axis, float& Angle) const requires(!std::is_same_v<T, float>)
	{
		Angle = (float)GetAngle();
		Axis = GetRotationAxis();
	}
	// The unit rotation axis; X for (nearly) no rotation.
	TVector<T> GetRotationAxis() const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		// Below the threshold the axis is too short to normalise, so X is returned as a fixed
		// fallback.
		if (SquareSum < T(UE_SMALL_NUMBER))
		{
			return TVector<T>::XAxisVector;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector<T>(X * Scale, Y * Scale, Z * Scale);
	}

	TVector<T> RotateVector(TVector<T> V) const
	{
		const TVector<T> Q(X, Y, Z);
		// Computes v + 2w(q x v) + q x (2(q x v)) using two cross products; this equals the true
		// rotation only for a unit quaternion.
		const TVector<T> TT = (Q ^ V) * T(2);
		return V + (TT * W) + (Q ^ TT);
	}
	TVector<T> UnrotateVector(TVector<T> V) const
	{
		// Negating X, Y and Z gives the conjugate, so this matches Inverse().RotateVector(V) for a
		// unit quaternion.
		const TVector<T> Q(-X, -Y, -Z);
		const TVector<T> TT = (Q ^ V) * T(2);
		return V + (TT * W) + (Q ^ TT);
	}
	// The conjugate: the inverse rotation of a unit quaternion.
	TQuat Inverse() const { return TQuat(-X, -Y, -Z, W); }
	void EnforceShortestArcWith(const TQuat& OtherQuat)
	{
		// Q and -Q rotate alike, so flipping when the dot is negative changes nothing except that
		// a later interpolation with OtherQuat takes the shorter way.
		if ((*this | OtherQuat) < T(0))
		{
			*this = -*this;
		}
	}

	TVector<T> GetAxisX() const { return RotateVector(TVector<T>(1, 0, 0)); }
	TVector<T> GetAxisY() const { return RotateVector(TVector<T>(0, 1, 0)); }
	TVector<T> GetAxisZ() const { return RotateVector(TVector<T>(0, 0, 1)); }
	TVector<T> GetForwardVector() const { return GetAxisX(); }
	TVector<T> GetRightVector() const { return GetAxisY(); }
	TVector<T> GetUpVector() const { return GetAxisZ(); }
	TVector<T> Vector() const { return GetAxisX(); }

	TRotator<T> Rotator() const;
	TMatrix<T> ToMatrix() const;

	// Angle in radians between the two orientations.
	T AngularDistance(const TQuat& Q) const
	{
		const T InnerProd = *this | Q;
		// 2d^2 - 1 is the cosine of the full angle, so the sign of the dot does not matter.
		// Identity against 90 degrees about Z has d = 0.7071, giving Acos(0) = PI/2. Both inputs
		// must be unit length.
		return FMath::Acos(T(2) * InnerProd * InnerProd - T(1));
	}
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }
	bool InitFromString(const FString& InSourceString)
	{
		// Zeroing first leaves 0 in every field not read, and the && stops at the first missing
		// key.
		X = Y = Z = W = T(0);
		return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y) &&
			FParse::Value(*InSourceString, TEXT("Z="), Z) && FParse::Value(*InSourceString, TEXT("W="), W);
	}

	// The shortest rotation that turns A into B.
	static TQuat FindBetweenNormals(const TVector<T>& Normal1, const TVector<T>& Normal2)
	{
		// A NormAB of 1 is the product of the lengths only when both inputs are unit vectors.
		return FindBetweenHelper(Normal1, Normal2, T(1));
	}
	static TQuat FindBetweenVectors(const TVector<T>& Vector1, const TVector<T>& Vector2)
	{
		return FindBetweenHelper(Vector1, Vector2, FMath::Sqrt(Vector1.SizeSquared() * Vector2.SizeSquared()));
	}
	static TQuat FindBetween(const TVector<T>& Vector1, const TVector<T>& Vector2)
	{
		return FindBetweenVectors(Vector1, Vector2);
	}

	static T ErrorAutoNormalize(const TQuat& A, const TQuat& B)
	{
		TQuat QA = A.GetNormalized();
		TQuat QB = B.GetNormalized();
		const T Cosom = FMath::Abs(QA | QB);
		// Abs makes Cosom at least 0 and the clamp keeps it inside the domain of Acos. The error
		// therefore runs from 0 for the same rotation to 0.5 for rotations a half-turn apart.
		return (Cosom >= T(1)) ? T(0) : FMath::Acos(Cosom) / T(UE_DOUBLE_PI);
	}

	// Spherical interpolation along the shorter arc, without normalising.
	static TQuat Slerp_NotNormalized(const TQuat& Quat1, const TQuat& Quat2, T Slerp)
	{
		const T RawCosom = Quat1 | Quat2;
		const T Cosom = FMath::Abs(RawCosom);
		T Scale0;
		T Scale1;
		// Near-parallel inputs fall back to linear weights, because Sin(Omega) approaches 0 and
		// dividing by it would blow up.
		if (Cosom < T(0.9999))
		{
			const T Omega = FMath::Acos(Cosom);
			const T InvSin = T(1) / FMath::Sin(Omega);
			Scale0 = FMath::Sin((T(1) - Slerp) * Omega) * InvSin;
			Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
		}
		else
		{
			Scale0 = T(1) - Slerp;
			Scale1 = Slerp;
		}
		// When the dot was negative, Quat2 is added as -Quat2, so the blend follows the shorter
		// arc.
		Scale1 = RawCosom >= T(0) ? Scale1 : -Scale1;
		return TQuat(Scale0 * Quat1.X + Scale1 * Quat2.X, Scale0 * Quat1.Y + Scale1 * Quat2.Y,
			Scale0 * Quat1.Z + Scale1 * Quat2.Z, Scale0 * Quat1.W + Scale1 * Quat2.W);
	}
	static TQuat Slerp(const TQuat& Quat1, const TQuat& Quat2, T Slerp)
	{
		return Slerp_NotNormalized(Quat1, Quat2, Slerp).GetNormalized();
	}

private:
	static TQuat FindBetweenHelper(const TVector<T>& A, const TVector<T>& B, T NormAB)
	{
		// NewW is |A||B|(1 + cos) and the cross product is |A||B| sin times the axis, so after
		// Normalize the result holds the half-angle. For example, X to Y gives (0, 0, 1, 1), which
		// normalises to (0, 0, 0.7071, 0.7071).
		T NewW = NormAB + (A | B);
		TQuat Result;
		// Zero inputs make NormAB and NewW both 0, so this branch runs with all components zero
		// and Normalize turns the result into Identity.
		if (NewW >= T(1e-6) * NormAB)
		{
			Result = TQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, NewW);
		}
		else
		{
			// Opposite vectors: turn half a circle about any perpendicular axis.
			NewW = T(0);
			// Both candidate axes are perpendicular to A. Picking by the larger of |A.X| and |A.Y|
			// avoids an axis that is near zero.
			Result = FMath::Abs(A.X) > FMath::Abs(A.Y) ? TQuat(-A.Z, T(0), A.X, NewW) : TQuat(T(0), -A.Z, A.Y, NewW);
		}
		Result.Normalize();
		return Result;
	}
};

template <typename T>
inline const TQuat<T> TQuat<T>::Identity(0, 0, 0, 1);

template <typename T, typename FArg>
requires std::is_arithmetic_v<FArg>
constexpr TQuat<T> operator*(FArg Scale, const TQuat<T>& Q)
{
	return Q * Scale;
}

template <typename T>
inline TQuat<T>::TQuat(const TRotator<T>& R)
{
	T SP, SY, SR;
	T CP, CY, CR;
	const T HalfDegToRad = T(UE_DOUBLE_PI / 360.0);
	// Angles are in degrees, and Fmod keeps each one below 360 in magnitude before halving. Yaw 90
	// alone gives (0, 0, 0.7071, 0.7071).
	FMath::SinCos(&SP, &CP, FMath::Fmod(R.Pitch, T(360)) * HalfDegToRad);
	FMath::SinCos(&SY, &CY, FMath::Fmod(R.Yaw, T(360)) * HalfDegToRad);
	FMath::SinCos(&SR, &CR, FMath::Fmod(R.Roll, T(360)) * HalfDegToRad);

	X = CR * SP * SY - SR * CP * CY;
	Y = -CR * SP * CY - SR * CP * SY;
	Z = CR * CP * SY - SR * SP * CY;
	W = CR * CP * CY + SR * SP * SY;
}

template <typename T>
inline TQuat<T>::TQuat(const TMatrix<T>& M)
{
	// No scale is removed, so the result is a unit quaternion only when the upper 3x3 is a pure
	// rotation.
	if (M.GetScaledAxis(EAxis::X).IsNearlyZero() || M.GetScaledAxis(EAxis::Y).IsNearlyZero() ||
		M.GetScaledAxis(EAxis::Z).IsNearlyZero())
	{
		*this = Identity;
		return;
	}

	const T Trace = M.M[0][0] + M.M[1][1] + M.M[2][2];
	if (Trace > T(0))
	{
		// W = 0.5 * sqrt(Trace + 1), so Identity, with trace 3, gives W = 1 and X = Y = Z = 0.
		const T InvS = FMath::InvSqrt(Trace + T(1));
		W = T(0.5) * (T(1) / InvS);
		const T S = T(0.5) * InvS;
		X = (M.M[1][2] - M.M[2][1]) * S;
		Y = (M.M[2][0] - M.M[0][2]) * S;
		Z = (M.M[0][1] - M.M[1][0]) * S;
		return;
	}

	// Start from the largest diagonal element for precision.
	int32 i = 0;
	if (M.M[1][1] > M.M[0][0])
	{
		i = 1;
	}
	if (M.M[2][2] > M.M[i][i])
	{
		i = 2;
	}
	// Next cycles the axes, so j and k are the other two indices in order: i = 1 gives j = 2 and k
	// = 0.
	static constexpr int32 Next[3] = {1, 2, 0};
	const int32 j = Next[i];
	const int32 k = Next[j];

	T S = M.M[i][i] - M.M[j][j] - M.M[k][k] + T(1);
	const T InvS = FMath::InvSqrt(S);
	T Qt[4];
	Qt[i] = T(0.5) * (T(1) / InvS);
	S = T(0.5) * InvS;
	Qt[3] = (M.M[j][k] - M.M[k][j]) * S;
	Qt[j] = (M.M[i][j] + M.M[j][i]) * S;
	Qt[k] = (M.M[i][k] + M.M[k][i]) * S;
	X = Qt[0];
	Y = Qt[1];
	Z = Qt[2];
	W = Qt[3];
}

template <typename T>
inline TRotator<T> TQuat<T>::Rotator() const
{
	const T SingularityTest = Z * X - W * Y;
	const T YawY = T(2) * (W * Z + X * Y);
	const T YawX = T(1) - T(2) * (FMath::Square(Y) + FMath::Square(Z));

	// Pitch at +-90 degrees leaves yaw and roll on one axis; the yaw is kept.
	const T SingularityThreshold = T(0.4999995);
	const T RadToDeg = T(180.0 / UE_DOUBLE_PI);
	TRotator<T> RotatorFromQuat;

	// Pitch is Asin(2 * SingularityTest), and twice the threshold is 0.999999, so only pitches
	// within a small fraction of a degree of 90 are snapped.
	if (SingularityTest < -SingularityThreshold)
	{
		RotatorFromQuat.Pitch = T(-90);
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		// Roll is derived from Yaw and the quaternion's X and W, then wrapped by NormalizeAxis,
		// because at this pitch only their combination is defined.
		RotatorFromQuat.Roll =
			TRotator<T>::NormalizeAxis(-RotatorFromQuat.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
	}
	else if (SingularityTest > SingularityThreshold)
	{
		RotatorFromQuat.Pitch = T(90);
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		RotatorFromQuat.Roll = TRotator<T>::NormalizeAxis(RotatorFromQuat.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
	}
	else
	{
		RotatorFromQuat.Pitch = FMath::Asin(T(2) * SingularityTest) * RadToDeg;
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		RotatorFromQuat.Roll =
			FMath::Atan2(T(-2) * (W * X + Y * Z), T(1) - T(2) * (FMath::Square(X) + FMath::Square(Y))) * RadToDeg;
	}
	return RotatorFromQuat;
}

template <typename T>
inline TQuat<T> TQuat<T>::MakeFromEuler(const TVector<T>& Euler)
{
	return TRotator<T>::MakeFromEuler(Euler).Quaternion();
}

template <typename T>
inline TVector<T> TQuat<T>::Euler() const
{
	return Rotator().Euler();
}

template <typename T>
inline TQuat<T> TRotator<T>::Quaternion() const
{
	return TQuat<T>(*this);
}

template <typename T>
inline TRotator<T>::TRotator(const TQuat<T>& Quat)
{
	*this = Quat.Rotator();
}

template <typename T>
inline TRotator<T> TRotator<T>::GetInverse() const
{
	// Inverts through the quaternion and back rather than by negating the angles, because the
	// inverse applies the rotations in reverse order.
	return Quaternion().Inverse().Rotator();
}

template <typename T>
inline TQuat<T> TMatrix<T>::ToQuat() const
{
	return TQuat<T>(*this);
}

template <typename T>
inline TQuat<T> TVector<T>::ToOrientationQuat() const
{
	// Only yaw and pitch are derived, so roll is always 0; (0, 0, 1) gives pitch 90 and (0,
	// -0.7071, 0, 0.7071).
	const T YawRad = FMath::Atan2(Y, X);
	const T PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
	T SP, SY;
	T CP, CY;
	FMath::SinCos(&SP, &CP, PitchRad * T(0.5));
	FMath::SinCos(&SY, &CY, YawRad * T(0.5));
	return TQuat<T>(SP * SY, -SP * CY, CP * SY, CP * CY);
}

template <typename T>
inline TQuat<T> TVector4<T>::ToOrientationQuat() const
{
	return TVector<T>(X, Y, Z).ToOrientationQuat();
}

template <typename T>
inline uint32 GetTypeHash(const TQuat<T>& Quat)
{
	// The hash follows operator==, not Equals: Q and -Q have different bytes and so generally hash
	// differently.
	return Private::HashComponents(&Quat, sizeof(Quat));
}

}
}
