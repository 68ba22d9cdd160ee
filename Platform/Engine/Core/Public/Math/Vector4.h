/*
 * Defines a four-component floating-point vector template whose W separates points from
 * directions. The component-wise constructors default W to 1, while the default constructor leaves
 * it 0. Arithmetic operators return new vectors, and the compound assignments reuse them; the
 * helpers with a 3 suffix use only X, Y and Z. After the struct come a scalar-first multiply,
 * three- and four-component dot products and a hash. The file also defines the conversions from
 * TVector4 to the 3D vector, the 2D vector and FLinearColor.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Color.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// A four-component vector; as a point W is 1, as a direction W is 0.
template <typename T>
struct TVector4
{
	// Rejecting integer types at compile time keeps Size, the normalisers and the scalar divide in
	// floating point.
	static_assert(std::is_floating_point_v<T>, "TVector4 takes a floating-point component type");

	using FReal = T;

	// All four fields default to zero, W included, so a default-constructed or EForceInit vector
	// is (0,0,0,0). The component constructor below instead defaults W to 1.
	T X = 0;
	T Y = 0;
	T Z = 0;
	T W = 0;

	// These are functions rather than static constants, and each call builds a new vector.
	static TVector4<T> Zero() { return TVector4(T(0), T(0), T(0), T(0)); }
	static TVector4<T> One() { return TVector4(T(1), T(1), T(1), T(1)); }

	constexpr TVector4() = default;
	constexpr TVector4(T InX, T InY, T InZ, T InW = T(1))
		: X(InX)
		, Y(InY)
		, Z(InZ)
		, W(InW)
	{
	}
	// Extends a 3D vector, with W defaulting to 1 so the result is treated as a point.
	constexpr TVector4(const TVector<T>& InVector, T InW = T(1))
		: X(InVector.X)
		, Y(InVector.Y)
		, Z(InVector.Z)
		, W(InW)
	{
	}
	// Maps R, G, B and A onto X, Y, Z and W, in that order.
	constexpr TVector4(const FLinearColor& InColor)
		: X((T)InColor.R)
		, Y((T)InColor.G)
		, Z((T)InColor.B)
		, W((T)InColor.A)
	{
	}
	// The first 2D vector supplies X and Y, and the second supplies Z and W.
	constexpr TVector4(TVector2<T> InXY, TVector2<T> InZW)
		: X(InXY.X)
		, Y(InXY.Y)
		, Z(InZW.X)
		, W(InZW.Y)
	{
	}
	constexpr explicit TVector4(EForceInit) {}

	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TVector4(const TVector4<FArg>& From)
		: X((T)From.X)
		, Y((T)From.Y)
		, Z((T)From.Z)
		, W((T)From.W)
	{
	}

	// Indexes from the address of X, so indices 0 to 3 select X, Y, Z and W in declaration order.
	T& operator[](int32 Index) { return (&X)[Index]; }
	const T& operator[](int32 Index) const { return (&X)[Index]; }
	T& Component(int32 Index) { return (&X)[Index]; }
	const T& Component(int32 Index) const { return (&X)[Index]; }

	constexpr TVector4 operator-() const { return TVector4(-X, -Y, -Z, -W); }
	constexpr TVector4 operator+(const TVector4& V) const { return TVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	constexpr TVector4 operator-(const TVector4& V) const { return TVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	// Works component-wise across all four components, W included.
	constexpr TVector4 operator*(const TVector4& V) const { return TVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
	constexpr TVector4 operator/(const TVector4& V) const { return TVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector4 operator*(FArg Scale) const
	{
		return TVector4(X * (T)Scale, Y * (T)Scale, Z * (T)Scale, W * (T)Scale);
	}
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector4 operator/(FArg Scale) const
	{
		// Computes one reciprocal and does four multiplies. W is scaled too, so dividing a point
		// whose W is 1 by 2 gives W 0.5.
		const T RScale = T(1) / (T)Scale;
		return TVector4(X * RScale, Y * RScale, Z * RScale, W * RScale);
	}
	TVector4& operator+=(const TVector4& V) { return *this = *this + V; }
	TVector4& operator-=(const TVector4& V) { return *this = *this - V; }
	TVector4& operator*=(const TVector4& V) { return *this = *this * V; }
	TVector4& operator/=(const TVector4& V) { return *this = *this / V; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector4& operator*=(FArg Scale) { return *this = *this * Scale; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector4& operator/=(FArg Scale) { return *this = *this / Scale; }
	// Cross product of the XYZ parts; W of the result is 0.
	constexpr TVector4 operator^(const TVector4& V) const
	{
		// Takes the cross product of the XYZ parts, so (1,0,0)^(0,1,0) gives (0,0,1,0). W is 0
		// whatever the inputs' W, so the result is a direction.
		return TVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, T(0));
	}

	constexpr bool operator==(const TVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const TVector4& V) const { return !(*this == V); }

	bool Equals(const TVector4& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
			FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
	}
	void Set(T InX, T InY, T InZ, T InW)
	{
		X = InX;
		Y = InY;
		Z = InZ;
		W = InW;
	}
	bool IsNearlyZero3(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	// Compares the squared length of XYZ with 1, which avoids a square root. The test is strict,
	// so a difference exactly equal to the tolerance fails.
	bool IsUnit3(T LengthSquaredTolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(T(1) - SizeSquared3()) < LengthSquaredTolerance;
	}
	T Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
	T SizeSquared3() const { return X * X + Y * Y + Z * Z; }
	// Size and SizeSquared include W, while Size3 and SizeSquared3 don't. For the point (3,4,0,1),
	// Size3 is 5 but Size is about 5.10.
	T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	// Normalises the XYZ part; W becomes 0.
	TVector4 GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
	{
		// Only XYZ enter the length, and Tolerance is compared with its square: (0,3,4,1) has
		// square sum 25 and becomes (0,0.6,0.8,0).
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector4(X * Scale, Y * Scale, Z * Scale, T(0));
		}
		return TVector4(T(0), T(0), T(0), T(0));
	}
	// Does the same scaling as GetSafeNormal without the tolerance test, so the caller must know
	// that XYZ is not near zero.
	TVector4 GetUnsafeNormal3() const
	{
		const T Scale = FMath::InvSqrt(X * X + Y * Y + Z * Z);
		return TVector4(X * Scale, Y * Scale, Z * Scale, T(0));
	}
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }
	// W is optional and then 1.
	bool InitFromString(const FString& InSourceString)
	{
		// W starts at 1, so a string without W= yields a point. X, Y and Z start at zero for a
		// failed parse.
		X = Y = Z = T(0);
		W = T(1);
		const bool bSuccessful = FParse::Value(*InSourceString, TEXT("X="), X) &&
			FParse::Value(*InSourceString, TEXT("Y="), Y) && FParse::Value(*InSourceString, TEXT("Z="), Z);
		// W is read whatever happened above, and its result is ignored, so "X=1 Y=2 Z=3" returns
		// true with W at 1.
		FParse::Value(*InSourceString, TEXT("W="), W);
		return bSuccessful;
	}
	TRotator<T> Rotation() const;
	TRotator<T> ToOrientationRotator() const;
	TQuat<T> ToOrientationQuat() const;
};

template <typename T, typename FArg>
requires std::is_arithmetic_v<FArg>
constexpr TVector4<T> operator*(FArg Scale, const TVector4<T>& V)
{
	// Scalar-first form, as in 2*V, forwarding to the member operator.
	return V * Scale;
}

template <typename T>
constexpr T Dot3(const TVector4<T>& V1, const TVector4<T>& V2)
{
	// Leaves W out, so a point's W of 1 does not add to the result; Dot4 includes it.
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z;
}

template <typename T>
constexpr T Dot4(const TVector4<T>& V1, const TVector4<T>& V2)
{
	return V1.X * V2.X + V1.Y * V2.Y + V1.Z * V2.Z + V1.W * V2.W;
}

// Converting to the 3D vector keeps X, Y and Z and drops W.
template <typename T>
inline TVector<T>::TVector(const TVector4<T>& V)
	: X(V.X)
	, Y(V.Y)
	, Z(V.Z)
{
}

// Keeps X and Y and drops Z and W.
template <typename T>
inline TVector2<T>::TVector2(const TVector4<T>& V)
	: X(V.X)
	, Y(V.Y)
{
}

template <typename T>
inline uint32 GetTypeHash(const TVector4<T>& Vector)
{
	// Passes the vector's address and full byte size to HashComponents.
	return Private::HashComponents(&Vector, sizeof(Vector));
}

}
}

inline FLinearColor::FLinearColor(const FVector4f& Vector)
	: R(Vector.X)
	, G(Vector.Y)
	, B(Vector.Z)
	, A(Vector.W)
{
}

// Narrows each double component to float.
inline FLinearColor::FLinearColor(const FVector4d& Vector)
	: R((float)Vector.X)
	, G((float)Vector.Y)
	, B((float)Vector.Z)
	, A((float)Vector.W)
{
}
