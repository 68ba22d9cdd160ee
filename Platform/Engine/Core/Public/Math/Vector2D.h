/*
 * Defines a two-component floating-point vector template with arithmetic, component-wise
 * comparisons, geometric helpers and string conversion. Every operator builds and returns a new
 * vector. The compound assignments reuse those operators and assign the result back to *this. The
 * ZeroVector, UnitVector and Unit45Deg constants are defined inline after the struct, along with a
 * free scalar-first multiply and a hash function. The constructor from the 4D vector is defined in
 * Vector4.h.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/IntPoint.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// A two-dimensional vector (texture coordinates, screen positions).
template <typename T>
struct TVector2
{
	// Rejecting integer types at compile time keeps Size, GetSafeNormal, GetRotated and the scalar
	// divide working in floating point.
	static_assert(std::is_floating_point_v<T>, "TVector2 takes a floating-point component type");

	using FReal = T;

	// Both components default to zero, so any constructor that doesn't set them, the default and
	// EForceInit ones included, yields (0,0).
	T X = 0;
	T Y = 0;

	static const TVector2<T> ZeroVector;
	static const TVector2<T> UnitVector;
	// Both components are equal, so this points along the 45-degree diagonal between +X and +Y.
	static const TVector2<T> Unit45Deg;

	constexpr TVector2() = default;
	constexpr TVector2(T InX, T InY)
		: X(InX)
		, Y(InY)
	{
	}
	// This constructor is explicit so a bare scalar never silently becomes a vector; TVector2(2)
	// gives (2,2).
	constexpr explicit TVector2(T InF)
		: X(InF)
		, Y(InF)
	{
	}
	constexpr explicit TVector2(EForceInit) {}
	// Converts integer coordinates with a plain cast, so (3,-4) becomes (3.0,-4.0).
	constexpr explicit TVector2(const FIntPoint& InPos)
		: X((T)InPos.X)
		, Y((T)InPos.Y)
	{
	}
	// Takes X and Y of a 3D vector.
	explicit TVector2(const TVector<T>& V);
	explicit TVector2(const TVector4<T>& V);

	// The requires clause keeps this away from the same-type case, which is left to the implicit
	// copy constructor. Conversions between precisions must be written out, and double to float
	// can lose precision.
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TVector2(const TVector2<FArg>& From)
		: X((T)From.X)
		, Y((T)From.Y)
	{
	}

	constexpr TVector2 operator+(const TVector2& V) const { return TVector2(X + V.X, Y + V.Y); }
	constexpr TVector2 operator-(const TVector2& V) const { return TVector2(X - V.X, Y - V.Y); }
	// This is a component-wise product, not a dot product: (2,3)*(4,5) is (8,15). Use operator|
	// for the dot product.
	constexpr TVector2 operator*(const TVector2& V) const { return TVector2(X * V.X, Y * V.Y); }
	constexpr TVector2 operator/(const TVector2& V) const { return TVector2(X / V.X, Y / V.Y); }
	constexpr TVector2 operator-() const { return TVector2(-X, -Y); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector2 operator+(FArg A) const { return TVector2(X + (T)A, Y + (T)A); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector2 operator-(FArg A) const { return TVector2(X - (T)A, Y - (T)A); }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector2 operator*(FArg Scale) const { return TVector2(X * (T)Scale, Y * (T)Scale); }
	// Takes the reciprocal once and multiplies both components by it, so dividing by 4 multiplies
	// by 0.25. Results can differ in the last bit from a true division.
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector2 operator/(FArg Scale) const
	{
		const T RScale = T(1) / (T)Scale;
		return TVector2(X * RScale, Y * RScale);
	}

	// Each compound operator forwards to its binary counterpart, assigns the new vector back and
	// returns *this for chaining.
	TVector2& operator+=(const TVector2& V) { return *this = *this + V; }
	TVector2& operator-=(const TVector2& V) { return *this = *this - V; }
	TVector2& operator*=(const TVector2& V) { return *this = *this * V; }
	TVector2& operator/=(const TVector2& V) { return *this = *this / V; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector2& operator*=(FArg Scale) { return *this = *this * Scale; }
	template <typename FArg>
	requires std::is_arithmetic_v<FArg> TVector2& operator/=(FArg Scale) { return *this = *this / Scale; }

	// Dot product.
	constexpr T operator|(const TVector2& V) const { return X * V.X + Y * V.Y; }
	// The Z component of the 3D cross product.
	constexpr T operator^(const TVector2& V) const { return X * V.Y - Y * V.X; }

	constexpr bool operator==(const TVector2& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const TVector2& V) const { return X != V.X || Y != V.Y; }
	// Component-wise: true when both components are smaller.
	constexpr bool operator<(const TVector2& Other) const { return X < Other.X && Y < Other.Y; }
	// Like operator<, these require the relation to hold on both components. For (1,3) and (2,2),
	// none of <, >, <= or >= holds, so these operators do not order vectors for sorting.
	constexpr bool operator>(const TVector2& Other) const { return X > Other.X && Y > Other.Y; }
	constexpr bool operator<=(const TVector2& Other) const { return X <= Other.X && Y <= Other.Y; }
	constexpr bool operator>=(const TVector2& Other) const { return X >= Other.X && Y >= Other.Y; }

	// Index 0 selects X, and any other value selects Y.
	T& operator[](int32 Index) { return Index == 0 ? X : Y; }
	T operator[](int32 Index) const { return Index == 0 ? X : Y; }
	T& Component(int32 Index) { return (*this)[Index]; }
	T Component(int32 Index) const { return (*this)[Index]; }

	static constexpr T DotProduct(const TVector2& A, const TVector2& B) { return A | B; }
	static constexpr T CrossProduct(const TVector2& A, const TVector2& B) { return A ^ B; }
	// Skips the square root, which suits comparisons: (0,0) to (3,4) gives 25, where Distance
	// gives 5.
	static T DistSquared(const TVector2& V1, const TVector2& V2)
	{
		return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y);
	}
	static T Distance(const TVector2& V1, const TVector2& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
	static T Dist(const TVector2& V1, const TVector2& V2) { return Distance(V1, V2); }
	static TVector2 Max(const TVector2& A, const TVector2& B)
	{
		return TVector2(FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y));
	}
	static TVector2 Min(const TVector2& A, const TVector2& B)
	{
		return TVector2(FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y));
	}

	// Tests each component's absolute difference rather than the distance. So (0,0) and (t,t)
	// count as equal, though they lie t times the square root of two apart.
	bool Equals(const TVector2& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	void Set(T InX, T InY)
	{
		X = InX;
		Y = InY;
	}
	T GetMax() const { return FMath::Max(X, Y); }
	T GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	T GetMin() const { return FMath::Min(X, Y); }
	T Size() const { return FMath::Sqrt(X * X + Y * Y); }
	T Length() const { return Size(); }
	T SizeSquared() const { return X * X + Y * Y; }
	T SquaredLength() const { return SizeSquared(); }

	// Tolerance is compared with the squared length. Above it, the vector is scaled by the inverse
	// square root: (3,4) has square sum 25 and scale 0.2, and becomes (0.6,0.8). At or below it,
	// the zero vector is returned.
	TVector2 GetSafeNormal(T Tolerance = UE_SMALL_NUMBER) const
	{
		const T SquareSum = X * X + Y * Y;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector2(X * Scale, Y * Scale);
		}
		return TVector2(T(0), T(0));
	}
	// Uses the same test and scaling as GetSafeNormal but works in place; a vector too short to
	// normalise is set to zero.
	void Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			return;
		}
		X = T(0);
		Y = T(0);
	}
	bool IsNearlyZero(T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
	}
	// Exact comparison; IsNearlyZero allows for rounding error.
	bool IsZero() const { return X == T(0) && Y == T(0); }
	// Rotates counter-clockwise by the angle in degrees.
	TVector2 GetRotated(T AngleDeg) const
	{
		T S, C;
		FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
		// Applies the rotation matrix [C -S; S C]. Rotating (1,0) by 90 gives S=1 and C=0, so the
		// result is (0,1), up to rounding in the sine and cosine.
		return TVector2(C * X - S * Y, S * X + C * Y);
	}
	TVector2 GetAbs() const { return TVector2(FMath::Abs(X), FMath::Abs(Y)); }
	// Zero maps to +1 because the test is >= 0, and negative zero also compares equal to zero.
	TVector2 GetSignVector() const { return TVector2(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1)); }
	TVector2 ClampAxes(T MinAxisVal, T MaxAxisVal) const
	{
		return TVector2(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
	}
	TVector2 ComponentMin(const TVector2& Other) const { return Min(*this, Other); }
	TVector2 ComponentMax(const TVector2& Other) const { return Max(*this, Other); }
	// Each component is rounded with RoundToInt and narrowed to int32, so (1.6,-2.4) becomes
	// (2,-2).
	FIntPoint IntPoint() const { return FIntPoint((int32)FMath::RoundToInt(X), (int32)FMath::RoundToInt(Y)); }
	FIntPoint RoundToIntPoint() const { return IntPoint(); }
	TVector2 RoundToVector() const { return TVector2((T)FMath::RoundToInt(X), (T)FMath::RoundToInt(Y)); }
	// IsFinite rejects infinities as well as NaN, so (inf,0) also reports true.
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }

	// Prints three decimals per component, so (1,2.5) becomes X=1.000 Y=2.500.
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
	bool InitFromString(const FString& InSourceString)
	{
		// Clearing first leaves zero in any component the parse doesn't reach. Because && stops at
		// a missing X, Y then stays zero too. "X=1.5 Y=-2" sets (1.5,-2) and returns true.
		X = Y = T(0);
		return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y);
	}
};

// Defined as inline variables, so each precision's constants exist once across translation units
// without a separate source file.
template <typename T>
inline const TVector2<T> TVector2<T>::ZeroVector(T(0), T(0));
template <typename T>
inline const TVector2<T> TVector2<T>::UnitVector(T(1), T(1));
template <typename T>
inline const TVector2<T> TVector2<T>::Unit45Deg(T(UE_DOUBLE_INV_SQRT_2), T(UE_DOUBLE_INV_SQRT_2));

// Lets the scalar come first, as in 2*V, by forwarding to the member operator.
template <typename T, typename FArg>
requires std::is_arithmetic_v<FArg>
constexpr TVector2<T> operator*(FArg Scale, const TVector2<T>& V)
{
	return V * Scale;
}

template <typename T>
inline uint32 GetTypeHash(const TVector2<T>& Vector)
{
	// Passes the vector's address and full byte size to HashComponents.
	return Private::HashComponents(&Vector, sizeof(Vector));
}

}
}
