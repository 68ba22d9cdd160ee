/*
 * Extends the two-component integer point with a third component. Arithmetic works component by
 * component and returns new values, and the compound operators reassign through the plain ones.
 * ZeroValue and NoneValue serve as sentinels, and IsZero compares against ZeroValue. Hashing feeds
 * the raw bytes to the shared helper in MathFwd.h.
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

// A three-dimensional integer vector, as used for grid cells and volume sizes.
template <typename InIntType>
struct TIntVector3
{
	using IntType = InIntType;

	IntType X = 0;
	IntType Y = 0;
	IntType Z = 0;

	static const TIntVector3 ZeroValue;
	static const TIntVector3 NoneValue;

	constexpr TIntVector3() = default;
	constexpr TIntVector3(IntType InX, IntType InY, IntType InZ)
		: X(InX)
		, Y(InY)
		, Z(InZ)
	{
	}
	constexpr explicit TIntVector3(IntType InValue)
		: X(InValue)
		, Y(InValue)
		, Z(InValue)
	{
	}
	constexpr explicit TIntVector3(EForceInit) {}
	template <typename OtherIntType>
	constexpr explicit TIntVector3(const TIntVector3<OtherIntType>& Other)
		: X((IntType)Other.X)
		, Y((IntType)Other.Y)
		, Z((IntType)Other.Z)
	{
	}

	// Indexes from the address of X, relying on X, Y and Z being laid out in order; Index must be
	// 0, 1 or 2.
	IntType& operator[](int32 Index) { return (&X)[Index]; }
	const IntType& operator[](int32 Index) const { return (&X)[Index]; }

	constexpr bool operator==(const TIntVector3& Other) const { return X == Other.X && Y == Other.Y && Z == Other.Z; }
	constexpr bool operator!=(const TIntVector3& Other) const { return !(*this == Other); }

	constexpr TIntVector3 operator+(const TIntVector3& Other) const
	{
		return TIntVector3(X + Other.X, Y + Other.Y, Z + Other.Z);
	}
	constexpr TIntVector3 operator-(const TIntVector3& Other) const
	{
		return TIntVector3(X - Other.X, Y - Other.Y, Z - Other.Z);
	}
	constexpr TIntVector3 operator*(const TIntVector3& Other) const
	{
		return TIntVector3(X * Other.X, Y * Other.Y, Z * Other.Z);
	}
	constexpr TIntVector3 operator*(IntType Scale) const { return TIntVector3(X * Scale, Y * Scale, Z * Scale); }
	// Only a scalar divisor is offered, and each component truncates toward zero, so (7, -7, 8) /
	// 2 gives (3, -3, 4).
	constexpr TIntVector3 operator/(IntType Divisor) const
	{
		return TIntVector3(X / Divisor, Y / Divisor, Z / Divisor);
	}
	constexpr TIntVector3 operator-() const { return TIntVector3(-X, -Y, -Z); }
	TIntVector3& operator+=(const TIntVector3& Other) { return *this = *this + Other; }
	TIntVector3& operator-=(const TIntVector3& Other) { return *this = *this - Other; }
	TIntVector3& operator*=(IntType Scale) { return *this = *this * Scale; }
	TIntVector3& operator/=(IntType Divisor) { return *this = *this / Divisor; }

	IntType GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	IntType GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	// The squared sum is formed in IntType and the root is then truncated: (2, 3, 6) gives 7 and
	// (1, 1, 1) gives 1.
	IntType Size() const { return IntType(FMath::Sqrt(double(X * X + Y * Y + Z * Z))); }
	bool IsZero() const { return *this == ZeroValue; }
	FString ToString() const
	{
		// Widens each component to long long so the %lld format matches whatever IntType is.
		return FString::Printf(TEXT("X=%lld Y=%lld Z=%lld"), (long long)X, (long long)Y, (long long)Z);
	}
	TIntVector3 ComponentMin(const TIntVector3& Other) const
	{
		return TIntVector3(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z));
	}
	TIntVector3 ComponentMax(const TIntVector3& Other) const
	{
		return TIntVector3(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z));
	}
};

template <typename T>
inline const TIntVector3<T> TIntVector3<T>::ZeroValue(0, 0, 0);
// NoneValue holds INDEX_NONE in all three components, so it differs from ZeroValue.
template <typename T>
inline const TIntVector3<T> TIntVector3<T>::NoneValue(INDEX_NONE, INDEX_NONE, INDEX_NONE);

template <typename T>
inline uint32 GetTypeHash(const TIntVector3<T>& Vector)
{
	return Private::HashComponents(&Vector, sizeof(Vector));
}

}
}
