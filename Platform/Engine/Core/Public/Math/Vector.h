/*
 * Defines TVector<T>, a value type holding three floating-point components. It offers
 * component-wise arithmetic, | as dot product and ^ as cross product, and queries for length,
 * normals, distance, rotation and text round-tripping. Methods that return vectors build new ones.
 * Only the compound operators, the non-const index accessors, Set, SetComponentForAxis, Normalize
 * and InitFromString change the object. The named direction constants are inline statics after the
 * struct, followed by free helpers: scalar-times-vector, GetTypeHash, the TVector2 and
 * FLinearColor conversions, and ClampVector.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Axis.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// A 3D vector in the engine's left-handed frame: X forward, Y right, Z up.
template <typename T>
struct TVector
{
	// Integer T is rejected at compile time; lengths, normals and reciprocal-based division here
	// need fractional results.
	static_assert(std::is_floating_point_v<T>, "TVector takes a floating-point component type");

	using FReal = T;

	// The three components must stay adjacent and in this order, because operator[] and Component
	// index from &X.
	T X = 0;
	T Y = 0;
	T Z = 0;

	// Defined after the struct; Zero(), One() and UnitX/Y/Z return copies of them. Forward is +X,
	// Right is +Y and Up is +Z.
	static const TVector<T> ZeroVector;
	static const TVector<T> OneVector;
	static const TVector<T> UpVector;
	static const TVector<T> DownVector;
	static const TVector<T> ForwardVector;
	static const TVector<T> BackwardVector;
	static const TVector<T> RightVector;
	static const TVector<T> LeftVector;
	static const TVector<T> XAxisVector;
	static const TVector<T> YAxisVector;
	static const TVector<T> ZAxisVector;

	static TVector<T> Zero() { return ZeroVector; }
	static TVector<T> One() { return OneVector; }
	static TVector<T> UnitX() { return XAxisVector; }
	static TVector<T> UnitY() { return YAxisVector; }
	static TVector<T> UnitZ() { return ZAxisVector; }

	constexpr TVector() = default;
	constexpr explicit TVector(T InF)
		: X(InF)
		, Y(InF)
		, Z(InF)
	{
	}
	constexpr TVector(T InX, T InY, T InZ)
		: X(InX)
		, Y(InY)
		, Z(InZ)
	{
	}
	// The body is empty, yet the default member initialisers still set all three components to 0.
	constexpr explicit TVector(EForceInit) {}
	constexpr explicit TVector(const TVector2<T> V, T InZ)
		: X(V.X)
		, Y(V.Y)
		, Z(InZ)
	{
	}
	constexpr explicit TVector(const FLinearColor& InColor)
		: X((T)InColor.R)
		, Y((T)InColor.G)
		, Z((T)InColor.B)
	{
	}
	constexpr explicit TVector(FIntVector InVector)
		: X((T)InVector.X)
		, Y((T)InVector.Y)
		, Z((T)InVector.Z)
	{
	}
	// Z is set to 0, since the point supplies only X and Y.
	constexpr explicit TVector(FIntPoint A)
		: X((T)A.X)
		, Y((T)A.Y)
		, Z(T(0))
	{
	}
	// Drops W.
	explicit TVector(const TVector4<T>& V);

	// Between the float and double variants the conversion is explicit.
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TVector(const TVector<FArg>& From)
		: X((T)From.X)
		, Y((T)From.Y)
		, Z((T)From.Z)
	{
	}

	// Cross product.
	constexpr TVector operator^(const TVector& V) const
	{
		// Example: (1,0,0) ^ (0,1,0) = (0*0-0*1, 0*0-1*0, 1*1-0*0) = (0,0,1).
		return TVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}
	constexpr TVector Cross(const TVector& V) const { return *this ^ V; }
	static constexpr TVector CrossProduct(const TVector& A, const TVector& B) { return A ^ B; }

	// Dot product.
	constexpr T operator|(const TVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	constexpr T Dot(const TVector& V) const { return *this | V; }
	static constexpr T DotProduct(const TVector& A, const TVector& B) { return A | B; }

	constexpr TVector operator+(const TVector& V) const { return TVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr TVector operator-(const TVector& V) const { return TVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr TVector operator*(const TVector& V) const { return TVector(X * V.X, Y * V.Y, Z * V.Z); }
	// Component-wise, so a zero component in V gives an infinite or NaN result in that slot.
	constexpr TVector operator/(const TVector& V) const { return TVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr TVector operator-() const { return TVector(-X, -Y, -Z); }

	// The scalar forms convert the argument to T first and then apply it to every component, so
	// Bias adds the same amount to X, Y and Z.
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector operator+(FArg Bias) const { return TVector(X + (T)Bias, Y + (T)Bias, Z + (T)Bias); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector operator-(FArg Bias) const { return TVector(X - (T)Bias, Y - (T)Bias, Z - (T)Bias); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector operator*(FArg Scale) const { return TVector(X * (T)Scale, Y * (T)Scale, Z * (T)Scale); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector operator/(FArg Scale) const
	{
		// Uses one reciprocal and three multiplies. Scale 0 makes RScale infinite, so nonzero
		// components become infinite and zero ones NaN.
		const T RScale = T(1) / (T)Scale;
		return TVector(X * RScale, Y * RScale, Z * RScale);
	}

	TVector& operator+=(const TVector& V)
	{
		X += V.X;
		Y += V.Y;
		Z += V.Z;
		return *this;
	}
	TVector& operator-=(const TVector& V)
	{
		X -= V.X;
		Y -= V.Y;
		Z -= V.Z;
		return *this;
	}
	TVector& operator*=(const TVector& V)
	{
		X *= V.X;
		Y *= V.Y;
		Z *= V.Z;
		return *this;
	}
	TVector& operator/=(const TVector& V)
	{
		X /= V.X;
		Y /= V.Y;
		Z /= V.Z;
		return *this;
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector& operator*=(FArg Scale) { return *this = *this * Scale; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector& operator/=(FArg Scale) { return *this = *this / Scale; }

	// Exact comparison; Equals is the tolerant one.
	constexpr bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const TVector& V) const { return X != V.X || Y != V.Y || Z != V.Z; }

	// Index must be 0, 1 or 2; there is no range check.
	T& operator[](int32 Index) { return (&X)[Index]; }
	const T& operator[](int32 Index) const { return (&X)[Index]; }
	T& Component(int32 Index) { return (&X)[Index]; }
	const T& Component(int32 Index) const { return (&X)[Index]; }
	T GetComponentForAxis(EAxis::Type Axis) const
	{
		switch (Axis)
		{
			case EAxis::X:
				return X;
			case EAxis::Y:
				return Y;
			case EAxis::Z:
				return Z;
			// Any other axis value reads as 0 here and is ignored by SetComponentForAxis.
			default:
				return T(0);
		}
	}
	void SetComponentForAxis(EAxis::Type Axis, T Component)
	{
		switch (Axis)
		{
			case EAxis::X:
				X = Component;
				break;
			case EAxis::Y:
				Y = Component;
				break;
			case EAxis::Z:
				Z = Component;
				break;
			default:
				break;
		}
	}

	bool Equals(const TVector& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// The tolerance applies per axis, so the accepted region is a cube: (0,0,0) and
		// (1e-4,1e-4,1e-4) count as equal though they are about 1.7e-4 apart.
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	bool AllComponentsEqual(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}

	void Set(T InX, T InY, T InZ)
	{
		X = InX;
		Y = InY;
		Z = InZ;
	}

	T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	T GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	T GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	TVector ComponentMin(const TVector& Other) const
	{
		return TVector(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z));
	}
	TVector ComponentMax(const TVector& Other) const
	{
		return TVector(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z));
	}
	static TVector Min(const TVector& A, const TVector& B) { return A.ComponentMin(B); }
	static TVector Max(const TVector& A, const TVector& B) { return A.ComponentMax(B); }
	TVector GetAbs() const { return TVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }

	T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	T Length() const { return Size(); }
	T SizeSquared() const { return X * X + Y * Y + Z * Z; }
	T SquaredLength() const { return SizeSquared(); }
	T Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
	T SizeSquared2D() const { return X * X + Y * Y; }

	bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	bool IsZero() const { return X == T(0) && Y == T(0) && Z == T(0); }
	bool IsUnit(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Works on the squared length: a length of 1.00004 squares to about 1.00008, which is
		// within the default 1e-4.
		return FMath::Abs(T(1) - SizeSquared()) < LengthSquaredTolerance;
	}
	// Looser than IsUnit's default; it applies UE_THRESH_VECTOR_NORMALIZED to the squared length.
	bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_VECTOR_NORMALIZED); }
	bool IsUniform(T Tolerance = UE_KINDA_SMALL_NUMBER) const { return AllComponentsEqual(Tolerance); }

	// Normalises in place when the length is above the tolerance; otherwise
	// leaves the vector alone and returns false.
	bool Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		// Tolerance bounds the squared length, so the default 1e-8 accepts any length above 1e-4.
		// (3,0,4) has SquareSum 25 and Scale 0.2, giving (0.6,0,0.8).
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			return true;
		}
		return false;
	}
	TVector GetUnsafeNormal() const
	{
		// There is no length check, so callers must know the vector is not near zero.
		const T Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
		return TVector(X * Scale, Y * Scale, Z * Scale);
	}
	TVector GetSafeNormal(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		// An exactly unit vector is returned as is, skipping InvSqrt. A SquareSum equal to
		// Tolerance is still normalised, since only < rejects it.
		if (SquareSum == T(1))
		{
			return *this;
		}
		if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector(X * Scale, Y * Scale, Z * Scale);
	}
	TVector GetSafeNormal2D(T Tolerance = UE_SMALL_NUMBER, const TVector& ResultIfZero = ZeroVector) const
	{
		// Z is ignored entirely: (3,4,7) has SquareSum 25 and becomes (0.6,0.8,0). An XY part
		// already of unit length just has Z cleared.
		const T SquareSum = X * X + Y * Y;
		if (SquareSum == T(1))
		{
			return Z == T(0) ? *this : TVector(X, Y, T(0));
		}
		if (SquareSum < Tolerance)
		{
			return ResultIfZero;
		}
		const T Scale = FMath::InvSqrt(SquareSum);
		return TVector(X * Scale, Y * Scale, T(0));
	}
	void ToDirectionAndLength(TVector& OutDir, T& OutLength) const
	{
		OutLength = Size();
		// This threshold is on the length itself, not its square. A zero vector yields OutLength 0
		// and a zero direction.
		if (OutLength > T(UE_SMALL_NUMBER))
		{
			const T OneOverLength = T(1) / OutLength;
			OutDir = TVector(X * OneOverLength, Y * OneOverLength, Z * OneOverLength);
		}
		else
		{
			OutDir = ZeroVector;
		}
	}
	TVector GetSignVector() const
	{
		// Each slot is -1 or +1, never 0, so the result can flip signs by multiplication.
		return TVector(FMath::IsNegativeOrNegativeZero(X) ? T(-1) : T(1),
			FMath::IsNegativeOrNegativeZero(Y) ? T(-1) : T(1), FMath::IsNegativeOrNegativeZero(Z) ? T(-1) : T(1));
	}
	TVector Projection() const
	{
		// Divides by Z to put the point on the Z = 1 plane: (2,4,2) becomes (1,2,1). A Z of 0
		// makes X and Y non-finite.
		const T RZ = T(1) / Z;
		return TVector(X * RZ, Y * RZ, T(1));
	}
	// Component-wise 1/x, with zero components mapping to a big number.
	TVector Reciprocal() const
	{
		return TVector(X != T(0) ? T(1) / X : T(UE_BIG_NUMBER), Y != T(0) ? T(1) / Y : T(UE_BIG_NUMBER),
			Z != T(0) ? T(1) / Z : T(UE_BIG_NUMBER));
	}
	TVector GetClampedToSize(T Min, T Max) const
	{
		T VecSize = Size();
		// A near-zero vector keeps a zero direction, so it stays zero even when Min is positive.
		// (0,0,10) with Min 2 and Max 5 becomes (0,0,5).
		const TVector VecDir = (VecSize > T(UE_SMALL_NUMBER)) ? (*this / VecSize) : ZeroVector;
		VecSize = FMath::Clamp(VecSize, Min, Max);
		return VecDir * VecSize;
	}
	TVector GetClampedToMaxSize(T MaxSize) const
	{
		// A MaxSize below 1e-4 returns zero instead of scaling.
		if (MaxSize < T(UE_KINDA_SMALL_NUMBER))
		{
			return ZeroVector;
		}
		const T VSq = SizeSquared();
		// Compares squares so the square root is only taken when scaling: (6,8,0) with MaxSize 5
		// has VSq 100 > 25 and Scale 0.5, giving (3,4,0).
		if (VSq > FMath::Square(MaxSize))
		{
			const T Scale = MaxSize * FMath::InvSqrt(VSq);
			return TVector(X * Scale, Y * Scale, Z * Scale);
		}
		return *this;
	}
	TVector BoundToCube(T Radius) const
	{
		// Each component is clamped on its own, so the result lies in the axis-aligned cube from
		// -Radius to Radius.
		return TVector(
			FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
	}
	// Rotates about a unit axis by an angle in degrees; positive angles turn
	// as a rotator's positive yaw does about +Z.
	TVector RotateAngleAxis(const T AngleDeg, const TVector& Axis) const
	{
		// Builds the axis-angle rotation matrix inline; Axis must have unit length. Rotating
		// (1,0,0) by 90 about (0,0,1) gives S 1, C about 0 and ZS 1, so the result is (0,1,0):
		// forward turns to right.
		T S, C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		const T XX = Axis.X * Axis.X;
		const T YY = Axis.Y * Axis.Y;
		const T ZZ = Axis.Z * Axis.Z;
		const T XY = Axis.X * Axis.Y;
		const T YZ = Axis.Y * Axis.Z;
		const T ZX = Axis.Z * Axis.X;
		const T XS = Axis.X * S;
		const T YS = Axis.Y * S;
		const T ZS = Axis.Z * S;
		const T OMC = T(1) - C;
		return TVector((OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
			(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
			(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
	}
	// A need not be unit, because dividing by A|A rescales it: (3,4,0) onto (2,0,0) gives (2,0,0)
	// * 6/4 = (3,0,0). ProjectOnToNormal skips the division and expects a unit Normal.
	TVector ProjectOnTo(const TVector& A) const { return A * ((*this | A) / (A | A)); }
	TVector ProjectOnToNormal(const TVector& Normal) const { return Normal * (*this | Normal); }
	TVector MirrorByVector(const TVector& MirrorNormal) const
	{
		// Reflects across the plane whose unit normal is MirrorNormal: (1,-1,0) with (0,1,0) has
		// dot -1 and becomes (1,1,0).
		return *this - MirrorNormal * (T(2) * (*this | MirrorNormal));
	}
	// Tests finiteness, so infinite components also return true.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// Both unit vectors perpendicular to this (unit) vector and to each other.
	void FindBestAxisVectors(TVector& Axis1, TVector& Axis2) const
	{
		const T NX = FMath::Abs(X);
		const T NY = FMath::Abs(Y);
		const T NZ = FMath::Abs(Z);
		// For a unit vector, this seeds with a world axis that is not its dominant one (X when Z
		// dominates, otherwise Z), so the projection below cannot vanish.
		if (NZ > NX && NZ > NY)
		{
			Axis1 = TVector(1, 0, 0);
		}
		else
		{
			Axis1 = TVector(0, 0, 1);
		}
		// Removes the part of Axis1 along this vector and renormalises; the cross product then
		// gives the third axis. For (0,0,1): Axis1 is (1,0,0) and Axis2 is (1,0,0) ^ (0,0,1) =
		// (0,-1,0).
		TVector Tmp = Axis1 - *this * (Axis1 | *this);
		Axis1 = Tmp.GetSafeNormal();
		Axis2 = Axis1 ^ *this;
	}

	static T Dist(const TVector& V1, const TVector& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	static T Distance(const TVector& V1, const TVector& V2) { return Dist(V1, V2); }
	static T DistSquared(const TVector& V1, const TVector& V2)
	{
		return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y) + FMath::Square(V2.Z - V1.Z);
	}
	// The 2D and XY forms ignore Z.
	static T Dist2D(const TVector& V1, const TVector& V2) { return FMath::Sqrt(DistSquared2D(V1, V2)); }
	static T DistXY(const TVector& V1, const TVector& V2) { return Dist2D(V1, V2); }
	static T DistSquared2D(const TVector& V1, const TVector& V2)
	{
		return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y);
	}
	static T DistSquaredXY(const TVector& V1, const TVector& V2) { return DistSquared2D(V1, V2); }
	static T BoxPushOut(const TVector& Normal, const TVector& Size)
	{
		// The extent of a box of that Size measured along Normal: Normal (0,0,1) with Size
		// (10,20,30) gives 30.
		return FMath::Abs(Normal.X * Size.X) + FMath::Abs(Normal.Y * Size.Y) + FMath::Abs(Normal.Z * Size.Z);
	}
	// True when both are unit vectors pointing the same way within the
	// tolerance on the cosine of their angle.
	static bool Parallel(
		const TVector& Normal1, const TVector& Normal2, T ParallelCosineThreshold = T(UE_THRESH_NORMALS_ARE_PARALLEL))
	{
		// Because of the Abs, opposite normals such as (0,0,1) and (0,0,-1) also pass. Coincident
		// below drops the Abs and requires the same direction.
		return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static bool Coincident(
		const TVector& Normal1, const TVector& Normal2, T ParallelCosineThreshold = T(UE_THRESH_NORMALS_ARE_PARALLEL))
	{
		return (Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static bool Orthogonal(const TVector& Normal1, const TVector& Normal2,
		T OrthogonalCosineThreshold = T(UE_THRESH_NORMALS_ARE_ORTHOGONAL))
	{
		// Passes when the magnitude of the cosine is at most the threshold, whatever its sign.
		return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
	}
	// Unsigned angle between two unit vectors, in radians.
	static T GetAngleBetween(const TVector& A, const TVector& B) { return FMath::Acos(A | B); }

	// The rotation that points X along this direction (no roll).
	TRotator<T> Rotation() const;
	TRotator<T> ToOrientationRotator() const;
	TQuat<T> ToOrientationQuat() const;

	TVector2<T> UnitCartesianToSpherical() const;

	// Writes only three decimals, so a value read back by InitFromString can differ beyond that.
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z); }
	// Reads the form ToString writes; false (and zeros) when a component is missing.
	bool InitFromString(const FString& InSourceString)
	{
		X = Y = Z = T(0);
		// The && chain stops at the first key not found, so the later components keep the zero set
		// above.
		return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y) &&
			FParse::Value(*InSourceString, TEXT("Z="), Z);
	}
	T HeadingAngle() const
	{
		// Returns an angle in radians within the XY plane, signed by Y: (0,1,5) gives PI/2 and
		// (0,-1,0) gives -PI/2. With no XY part the normal is zero, and Acos(0) yields PI/2.
		TVector PlaneDir = *this;
		PlaneDir.Z = T(0);
		PlaneDir = PlaneDir.GetSafeNormal();
		T Angle = FMath::Acos(PlaneDir.X);
		if (PlaneDir.Y < T(0))
		{
			Angle *= T(-1);
		}
		return Angle;
	}
};

template <typename T>
inline const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::OneVector(1, 1, 1);
template <typename T>
inline const TVector<T> TVector<T>::UpVector(0, 0, 1);
template <typename T>
inline const TVector<T> TVector<T>::DownVector(0, 0, -1);
template <typename T>
inline const TVector<T> TVector<T>::ForwardVector(1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::BackwardVector(-1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::RightVector(0, 1, 0);
template <typename T>
inline const TVector<T> TVector<T>::LeftVector(0, -1, 0);
template <typename T>
inline const TVector<T> TVector<T>::XAxisVector(1, 0, 0);
template <typename T>
inline const TVector<T> TVector<T>::YAxisVector(0, 1, 0);
template <typename T>
inline const TVector<T> TVector<T>::ZAxisVector(0, 0, 1);

template <typename T, typename FArg>
requires std::is_arithmetic_v<FArg>
constexpr TVector<T> operator*(FArg Scale, const TVector<T>& V)
{
	// Lets the scalar come first; it forwards to the member operator, so the same conversion to T
	// applies.
	return V * Scale;
}

// Keeps X and Y and drops Z.
template <typename T>
inline TVector2<T>::TVector2(const TVector<T>& V)
	: X(V.X)
	, Y(V.Y)
{
}

template <typename T>
inline TVector2<T> TVector<T>::UnitCartesianToSpherical() const
{
	// X of the result is the angle from +Z, acos(Z / length), and Y is the angle around Z from +X;
	// (0,1,0) gives (PI/2, PI/2).
	return TVector2<T>(FMath::Acos(Z / Size()), FMath::Atan2(Y, X));
}

template <typename T>
inline uint32 GetTypeHash(const TVector<T>& Vector)
{
	return Private::HashComponents(&Vector, sizeof(Vector));
}

}
}

// Alpha is always 1; the double overload below narrows each component to float.
inline FLinearColor::FLinearColor(const FVector3f& Vector)
	: R(Vector.X)
	, G(Vector.Y)
	, B(Vector.Z)
	, A(1.0f)
{
}

inline FLinearColor::FLinearColor(const FVector3d& Vector)
	: R((float)Vector.X)
	, G((float)Vector.Y)
	, B((float)Vector.Z)
	, A(1.0f)
{
}

// Free helpers the engine offers next to the vector type.
template <typename T>
inline UE::Math::TVector<T> ClampVector(
	const UE::Math::TVector<T>& V, const UE::Math::TVector<T>& Min, const UE::Math::TVector<T>& Max)
{
	// Each component is clamped to its own bounds taken from Min and Max.
	return UE::Math::TVector<T>(
		FMath::Clamp(V.X, Min.X, Max.X), FMath::Clamp(V.Y, Min.Y, Max.Y), FMath::Clamp(V.Z, Min.Z, Max.Z));
}
