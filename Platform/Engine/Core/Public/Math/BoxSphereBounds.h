/*
 * Bounds that combine a box and a sphere around one origin, where the extents and radius may use a
 * narrower type than the origin. Building from a box or a point set, TransformBy and operator+
 * each rebuild the box first and then choose a radius no larger than the sphere around that box.
 * No validity flag exists; SphereRadius defaults to 0.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/Box.h"
#include "Math/MathFwd.h"
#include "Math/Matrix.h"
#include "Math/Transform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Misc/CoreMiscDefines.h"

namespace UE
{
namespace Math
{

// A box and a sphere sharing one origin, as the engine keeps component bounds.
template <typename T, typename TExtent>
struct TBoxSphereBounds
{
	using FReal = T;

	TVector<T> Origin;
	TVector<TExtent> BoxExtent;
	TExtent SphereRadius = 0;

	constexpr TBoxSphereBounds() = default;
	constexpr explicit TBoxSphereBounds(EForceInit) {}
	constexpr TBoxSphereBounds(const TVector<T>& InOrigin, const TVector<TExtent>& InBoxExtent, TExtent InSphereRadius)
		: Origin(InOrigin)
		, BoxExtent(InBoxExtent)
		, SphereRadius(InSphereRadius)
	{
	}
	// Example: box (0,0,0)-(2,4,4) gives Origin (1,2,2), BoxExtent (1,2,2) and SphereRadius 3, the
	// half-diagonal. The box's IsValid is not checked.
	explicit TBoxSphereBounds(const TBox<T>& Box)
	{
		TVector<T> LocalExtent;
		Box.GetCenterAndExtents(Origin, LocalExtent);
		BoxExtent = TVector<TExtent>(LocalExtent);
		SphereRadius = BoxExtent.Size();
	}
	// The bounds of a point set: the box around them and the smallest sphere
	// about the box centre that holds them.
	TBoxSphereBounds(const TVector<T>* Points, uint32 NumPoints)
	{
		const TBox<T> BoundingBox(Points, (int32)NumPoints);
		TVector<T> LocalExtent;
		BoundingBox.GetCenterAndExtents(Origin, LocalExtent);
		BoxExtent = TVector<TExtent>(LocalExtent);
		T SquaredSphereRadius = T(0);
		for (uint32 Index = 0; Index < NumPoints; ++Index)
		{
			// Squared distances are compared so that only one square root is taken at the end.
			// Every point lies in the box, so the radius never exceeds the half-diagonal.
			SquaredSphereRadius = FMath::Max(SquaredSphereRadius, (Points[Index] - Origin).SizeSquared());
		}
		SphereRadius = (TExtent)FMath::Sqrt(SquaredSphereRadius);
	}
	template <typename FArg, typename FExtentArg>
	requires(!std::is_same_v<T, FArg> || !std::is_same_v<TExtent, FExtentArg>) explicit TBoxSphereBounds(
		const TBoxSphereBounds<FArg, FExtentArg>& From)
		: Origin(TVector<T>(From.Origin))
		, BoxExtent(TVector<TExtent>(From.BoxExtent))
		, SphereRadius((TExtent)From.SphereRadius)
	{
	}

	TBox<T> GetBox() const { return TBox<T>(Origin - TVector<T>(BoxExtent), Origin + TVector<T>(BoxExtent)); }
	// Any non-zero Extrema gives the maximum corner; 0 gives the minimum.
	TVector<T> GetBoxExtrema(uint32 Extrema) const
	{
		return Extrema ? Origin + TVector<T>(BoxExtent) : Origin - TVector<T>(BoxExtent);
	}
	TBoxSphereBounds ExpandBy(TExtent ExpandAmount) const
	{
		// The same amount is added to each axis of the extent and to the radius.
		return TBoxSphereBounds(Origin, BoxExtent + ExpandAmount, SphereRadius + ExpandAmount);
	}

	// The box grows to hold the transformed box; the sphere is the smaller of
	// the scaled sphere and the sphere around the new box.
	TBoxSphereBounds TransformBy(const TMatrix<T>& M) const
	{
		TBoxSphereBounds Result;
		Result.Origin = TVector<T>(M.TransformPosition(Origin));
		for (int32 Col = 0; Col < 3; ++Col)
		{
			Result.BoxExtent[Col] = (TExtent)(FMath::Abs(M.M[0][Col]) * BoxExtent.X +
				FMath::Abs(M.M[1][Col]) * BoxExtent.Y + FMath::Abs(M.M[2][Col]) * BoxExtent.Z);
		}
		// The old radius times the largest axis scale encloses the old sphere after any rotation;
		// for thin shapes the sphere around the new box can be smaller, and then it is used
		// instead.
		const T MaxRadius = M.GetMaximumAxisScale();
		Result.SphereRadius = FMath::Min((TExtent)(SphereRadius * MaxRadius), Result.BoxExtent.Size());
		return Result;
	}
	TBoxSphereBounds TransformBy(const TTransform<T>& M) const { return TransformBy(M.ToMatrixWithScale()); }

	T ComputeSquaredDistanceFromBoxToPoint(const TVector<T>& Point) const
	{
		return GetBox().ComputeSquaredDistanceToPoint(Point);
	}
	bool ContainsNaN() const
	{
		return Origin.ContainsNaN() || BoxExtent.ContainsNaN() || !FMath::IsFinite(SphereRadius);
	}

	FString ToString() const
	{
		return FString::Printf(TEXT("Origin=%s, BoxExtent=(%s), SphereRadius=(%f)"), *Origin.ToString(),
			*BoxExtent.ToString(), SphereRadius);
	}

	// The union of the two boxes, with a sphere holding both spheres.
	TBoxSphereBounds operator+(const TBoxSphereBounds& Other) const
	{
		TBox<T> BoundingBox = GetBox();
		BoundingBox += Other.GetBox();
		TBoxSphereBounds Result(BoundingBox);
		// Each candidate is the distance from the new origin to an old centre plus that old
		// radius, which is what holds that sphere. Example: radius-1 spheres with unit extents at
		// (0,0,0) and (4,0,0) give origin (2,0,0), candidates 3 and 3, against a half-diagonal of
		// about 3.32, so the radius is 3.
		const TExtent SphereFromThis = (TExtent)(Origin - Result.Origin).Size() + SphereRadius;
		const TExtent SphereFromOther = (TExtent)(Other.Origin - Result.Origin).Size() + Other.SphereRadius;
		Result.SphereRadius = FMath::Min(Result.SphereRadius, FMath::Max(SphereFromThis, SphereFromOther));
		return Result;
	}
	bool operator==(const TBoxSphereBounds& Other) const
	{
		// Exact floating-point comparison with no tolerance.
		return Origin == Other.Origin && BoxExtent == Other.BoxExtent && SphereRadius == Other.SphereRadius;
	}
	bool operator!=(const TBoxSphereBounds& Other) const { return !(*this == Other); }
};

template <typename T, typename TExtent>
inline TBoxSphereBounds<T, TExtent> Union(const TBoxSphereBounds<T, TExtent>& A, const TBoxSphereBounds<T, TExtent>& B)
{
	return A + B;
}

}
}
