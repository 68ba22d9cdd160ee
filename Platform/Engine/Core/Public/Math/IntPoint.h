/*
 * Holds two integer components with value semantics. Every arithmetic operator works component by
 * component and returns a new point, and each compound form reassigns through the plain operator.
 * The static ZeroValue and NoneValue give two sentinel points. Text round-trips through ToString
 * and InitFromString. GetTypeHash feeds the raw bytes to the shared helper in MathFwd.h, so two
 * points hash alike whenever their bytes match.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CoreMiscDefines.h"

namespace UE
{
namespace Math
{

// A two-dimensional integer point, as used for sizes and texel coordinates.
template <typename InIntType>
struct TIntPoint
{
	using IntType = InIntType;

	IntType X = 0;
	IntType Y = 0;

	static const TIntPoint ZeroValue;
	static const TIntPoint NoneValue;

	constexpr TIntPoint() = default;
	constexpr TIntPoint(IntType InX, IntType InY)
		: X(InX)
		, Y(InY)
	{
	}
	constexpr explicit TIntPoint(IntType InXY)
		: X(InXY)
		, Y(InXY)
	{
	}
	// Builds a point equal to ZeroValue, because the default member initializers still set X and Y
	// to 0.
	constexpr explicit TIntPoint(EForceInit) {}
	template <typename OtherIntType>
	constexpr explicit TIntPoint(const TIntPoint<OtherIntType>& Other)
		: X((IntType)Other.X)
		, Y((IntType)Other.Y)
	{
	}

	// Any index other than 0, including negative or out-of-range ones, selects Y.
	IntType& operator[](int32 Index) { return Index == 0 ? X : Y; }
	IntType operator[](int32 Index) const { return Index == 0 ? X : Y; }

	constexpr bool operator==(const TIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const TIntPoint& Other) const { return !(*this == Other); }

	constexpr TIntPoint operator+(const TIntPoint& Other) const { return TIntPoint(X + Other.X, Y + Other.Y); }
	constexpr TIntPoint operator-(const TIntPoint& Other) const { return TIntPoint(X - Other.X, Y - Other.Y); }
	constexpr TIntPoint operator*(const TIntPoint& Other) const { return TIntPoint(X * Other.X, Y * Other.Y); }
	constexpr TIntPoint operator*(IntType Scale) const { return TIntPoint(X * Scale, Y * Scale); }
	// Integer division truncates toward zero, so (7, -7) / 2 gives (3, -3), and the divisor
	// components must be non-zero.
	constexpr TIntPoint operator/(const TIntPoint& Other) const { return TIntPoint(X / Other.X, Y / Other.Y); }
	constexpr TIntPoint operator/(IntType Divisor) const { return TIntPoint(X / Divisor, Y / Divisor); }
	constexpr TIntPoint operator-() const { return TIntPoint(-X, -Y); }
	TIntPoint& operator+=(const TIntPoint& Other) { return *this = *this + Other; }
	TIntPoint& operator-=(const TIntPoint& Other) { return *this = *this - Other; }
	TIntPoint& operator*=(IntType Scale) { return *this = *this * Scale; }
	TIntPoint& operator/=(IntType Divisor) { return *this = *this / Divisor; }

	TIntPoint ComponentMin(const TIntPoint& Other) const
	{
		return TIntPoint(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y));
	}
	TIntPoint ComponentMax(const TIntPoint& Other) const
	{
		return TIntPoint(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y));
	}
	IntType GetMax() const { return FMath::Max(X, Y); }
	IntType GetMin() const { return FMath::Min(X, Y); }
	IntType SizeSquared() const { return X * X + Y * Y; }
	// Each component is widened to long long so the single %lld format fits any IntType; (3, -4)
	// prints as X=3 Y=-4.
	FString ToString() const { return FString::Printf(TEXT("X=%lld Y=%lld"), (long long)X, (long long)Y); }
	bool InitFromString(const FString& InSourceString)
	{
		// Values are read through int32 and then cast. The fields are overwritten even when the
		// result is false. The && stops early, so a missing X= leaves Y= unread and InY at 0.
		int32 InX = 0;
		int32 InY = 0;
		const bool bSuccessful =
			FParse::Value(*InSourceString, TEXT("X="), InX) && FParse::Value(*InSourceString, TEXT("Y="), InY);
		X = (IntType)InX;
		Y = (IntType)InY;
		return bSuccessful;
	}
	// The squares are summed in IntType before the square root, and the cast truncates: (3, 4)
	// gives 5 and (1, 1) gives 1.
	IntType Size() const { return IntType(FMath::Sqrt(double(X * X + Y * Y))); }

	static TIntPoint DivideAndRoundUp(TIntPoint Lhs, IntType Divisor)
	{
		// Rounds each quotient up, so (10, 7) with divisor 4 gives (3, 2) where operator/ would
		// give (2, 1).
		return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor), FMath::DivideAndRoundUp(Lhs.Y, Divisor));
	}
	static TIntPoint DivideAndRoundUp(TIntPoint Lhs, TIntPoint Divisor)
	{
		return TIntPoint(FMath::DivideAndRoundUp(Lhs.X, Divisor.X), FMath::DivideAndRoundUp(Lhs.Y, Divisor.Y));
	}
};

template <typename T>
inline const TIntPoint<T> TIntPoint<T>::ZeroValue(0, 0);
template <typename T>
inline const TIntPoint<T> TIntPoint<T>::NoneValue(INDEX_NONE, INDEX_NONE);

template <typename T>
inline uint32 GetTypeHash(const TIntPoint<T>& Point)
{
	return Private::HashComponents(&Point, sizeof(Point));
}

}
}
