/*
 * Represents a plane as a normal, held in the inherited TVector components, plus W, the normal's
 * dot with any point on the plane. A point P lies on the plane when PlaneDot(P) is 0. The same
 * four values serve as a matrix row when TMatrix is built from planes.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"
#include "Misc/CoreMiscDefines.h"

namespace UE
{
namespace Math
{

// A plane X*x + Y*y + Z*z = W, also used as a matrix row.
template <typename T>
struct TPlane : public TVector<T>
{
	using FReal = T;
	using TVector<T>::X;
	using TVector<T>::Y;
	using TVector<T>::Z;

	T W = 0;

	constexpr TPlane() = default;
	constexpr TPlane(const TVector4<T>& V)
		: TVector<T>(V.X, V.Y, V.Z)
		, W(V.W)
	{
	}
	constexpr TPlane(T InX, T InY, T InZ, T InW)
		: TVector<T>(InX, InY, InZ)
		, W(InW)
	{
	}
	constexpr TPlane(TVector<T> InNormal, T InW)
		: TVector<T>(InNormal)
		, W(InW)
	{
	}
	// The plane through InBase with the normal InNormal.
	TPlane(TVector<T> InBase, const TVector<T>& InNormal)
		: TVector<T>(InNormal)
		, W(InBase | InNormal)
	{
	}
	// The plane through three points, wound clockwise seen from the normal.
	TPlane(TVector<T> A, TVector<T> B, TVector<T> C)
		: TVector<T>(((B - A) ^ (C - A)).GetSafeNormal())
	{
		// W is set after the base is built, because it needs the normal that the base initializer
		// has just produced.
		W = A | static_cast<const TVector<T>&>(*this);
	}
	constexpr explicit TPlane(EForceInit) {}
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) constexpr explicit TPlane(const TPlane<FArg>& From)
		: TVector<T>((T)From.X, (T)From.Y, (T)From.Z)
		, W((T)From.W)
	{
	}

	bool IsValid() const { return !this->IsNearlyZero(); }
	// For a unit normal this is the plane's point closest to the origin: normal (0, 0, 1) with W 5
	// gives (0, 0, 5).
	TVector<T> GetOrigin() const { return GetNormal() * W; }
	const TVector<T>& GetNormal() const { return *this; }
	// Signed distance of a point from the plane (for a unit normal).
	T PlaneDot(const TVector<T>& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
	bool Normalize(T Tolerance = UE_SMALL_NUMBER)
	{
		const T SquareSum = X * X + Y * Y + Z * Z;
		if (SquareSum > Tolerance)
		{
			const T Scale = FMath::InvSqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			// W is scaled with the normal so the same points stay on the plane: (0, 0, 2, 10)
			// becomes (0, 0, 1, 5). Below the tolerance nothing changes and false is returned.
			W *= Scale;
			return true;
		}
		return false;
	}
	// Negating all four values keeps the same points but reverses the normal, so PlaneDot changes
	// sign.
	TPlane Flip() const { return TPlane(-X, -Y, -Z, -W); }
	bool operator==(const TPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const TPlane& V) const { return !(*this == V); }
	bool Equals(const TPlane& V, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) < Tolerance && FMath::Abs(Y - V.Y) < Tolerance && FMath::Abs(Z - V.Z) < Tolerance &&
			FMath::Abs(W - V.W) < Tolerance;
	}
	// A plain four-component dot in which W enters with a plus sign, unlike in PlaneDot.
	T operator|(const TPlane& V) const { return X * V.X + Y * V.Y + Z * V.Z + W * V.W; }

	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W); }
};

}
}
