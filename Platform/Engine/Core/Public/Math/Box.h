/*
 * An axis-aligned bounding box over float or double components, with a validity flag that tells
 * the empty box apart from a box shrunk to one point. Boxes grow by taking in points or other
 * boxes through operator+=, and the point-array constructors are built on that path. Queries such
 * as centre, extent, containment, overlap and distance read Min and Max directly without looking
 * at IsValid, so callers test it first. TransformBy maps the box through a matrix and encloses the
 * result in a new axis-aligned box.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/MathFwd.h"
#include "Math/Matrix.h"
#include "Math/Transform.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Misc/CoreMiscDefines.h"

#include <type_traits>

namespace UE
{
namespace Math
{

// An axis-aligned box. A default box is empty (not valid); adding a point to
// an empty box makes it that point.
template <typename T>
struct TBox
{
	static_assert(std::is_floating_point_v<T>, "TBox takes a floating-point component type");

	using FReal = T;

	TVector<T> Min;
	TVector<T> Max;
	// Defaults to false, so TBox() and TBox(EForceInit) start empty, and Min and Max carry no
	// meaning until a point is added.
	bool IsValid = false;

	constexpr TBox() = default;
	constexpr explicit TBox(EForceInit) {}
	// The caller must pass Min <= Max on each axis; the box is marked valid without checking.
	constexpr TBox(const TVector<T>& InMin, const TVector<T>& InMax)
		: Min(InMin)
		, Max(InMax)
		, IsValid(true)
	{
	}
	// A Count of zero or less leaves the box empty.
	TBox(const TVector<T>* Points, int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			*this += Points[Index];
		}
	}
	explicit TBox(const TArray<TVector<T>>& Points)
		: TBox(Points.GetData(), Points.Num())
	{
	}
	template <typename FArg>
	requires(!std::is_same_v<T, FArg>) explicit TBox(const TBox<FArg>& From)
		: Min(TVector<T>(From.Min))
		, Max(TVector<T>(From.Max))
		, IsValid(From.IsValid)
	{
	}

	static TBox BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent)
	{
		return TBox(Origin - Extent, Origin + Extent);
	}

	// IsValid is not compared, only the two corners.
	bool operator==(const TBox& Other) const { return Min == Other.Min && Max == Other.Max; }
	bool operator!=(const TBox& Other) const { return !(*this == Other); }
	bool Equals(const TBox& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
	}

	// Example: an empty box plus (1,2,3) becomes Min = Max = (1,2,3); adding (0,5,3) then gives
	// Min (0,2,3) and Max (1,5,3).
	TBox& operator+=(const TVector<T>& Other)
	{
		if (IsValid)
		{
			Min = Min.ComponentMin(Other);
			Max = Max.ComponentMax(Other);
		}
		else
		{
			Min = Max = Other;
			IsValid = true;
		}
		return *this;
	}
	TBox operator+(const TVector<T>& Other) const { return TBox(*this) += Other; }
	// An empty Other leaves this box unchanged, and an empty this box takes Other whole.
	TBox& operator+=(const TBox& Other)
	{
		if (IsValid && Other.IsValid)
		{
			Min = Min.ComponentMin(Other.Min);
			Max = Max.ComponentMax(Other.Max);
		}
		else if (Other.IsValid)
		{
			*this = Other;
		}
		return *this;
	}
	TBox operator+(const TBox& Other) const { return TBox(*this) += Other; }
	// Any index other than 0 yields Max.
	TVector<T>& operator[](int32 Index) { return Index == 0 ? Min : Max; }
	const TVector<T>& operator[](int32 Index) const { return Index == 0 ? Min : Max; }

	// Makes the box empty again.
	void Init()
	{
		Min = Max = TVector<T>::ZeroVector;
		IsValid = false;
	}

	TVector<T> GetCenter() const { return (Min + Max) * T(0.5); }
	// Half the size.
	TVector<T> GetExtent() const { return (Max - Min) * T(0.5); }
	TVector<T> GetSize() const { return Max - Min; }
	T GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	void GetCenterAndExtents(TVector<T>& Center, TVector<T>& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}

	TBox ExpandBy(T W) const { return TBox(Min - TVector<T>(W, W, W), Max + TVector<T>(W, W, W)); }
	TBox ExpandBy(const TVector<T>& V) const { return TBox(Min - V, Max + V); }
	TBox ExpandBy(const TVector<T>& Neg, const TVector<T>& Pos) const { return TBox(Min - Neg, Max + Pos); }
	TBox ShiftBy(const TVector<T>& Offset) const { return TBox(Min + Offset, Max + Offset); }
	// Keeps the size and moves the centre to Destination; the result is marked valid even when
	// this box was empty.
	TBox MoveTo(const TVector<T>& Destination) const
	{
		const TVector<T> Offset = Destination - GetCenter();
		return TBox(Min + Offset, Max + Offset);
	}

	bool IsInside(const TVector<T>& In) const
	{
		// Strict on all three axes, so a point lying on a face counts as outside; IsInsideOrOn
		// counts faces as inside.
		return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
	}
	bool IsInsideOrOn(const TVector<T>& In) const
	{
		return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
	}
	// Testing the two corners is enough, because an axis-aligned box lies inside another exactly
	// when both of its extreme corners do.
	bool IsInside(const TBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
	bool IsInsideXY(const TVector<T>& In) const { return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y; }
	// True when the boxes overlap or touch.
	bool Intersect(const TBox& Other) const
	{
		// The separation tests are non-strict, so boxes that share a face or an edge count as
		// intersecting; IsValid is not consulted.
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y ||
			Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
	}
	bool IntersectXY(const TBox& Other) const
	{
		return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
	}
	// The common part, or an empty box.
	TBox Overlap(const TBox& Other) const
	{
		if (!Intersect(Other))
		{
			return TBox();
		}
		// Example: (0,0,0)-(2,2,2) with (1,1,1)-(3,3,3) gives (1,1,1)-(2,2,2); boxes that only
		// touch give a flat box of zero thickness.
		return TBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
	}
	TVector<T> GetClosestPointTo(const TVector<T>& Point) const { return ClampVector(Point, Min, Max); }
	T ComputeSquaredDistanceToPoint(const TVector<T>& Point) const
	{
		// Adds a squared gap only on axes where the point lies outside the box's range, so a point
		// inside gives 0. Example: box (0,0,0)-(1,1,1) and point (3,0.5,-1) give 4 + 0 + 1 = 5.
		T DistSquared = T(0);
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Point[Axis] < Min[Axis])
			{
				DistSquared += FMath::Square(Point[Axis] - Min[Axis]);
			}
			else if (Point[Axis] > Max[Axis])
			{
				DistSquared += FMath::Square(Point[Axis] - Max[Axis]);
			}
		}
		return DistSquared;
	}

	// The axis-aligned box around the transformed box; an empty box stays empty.
	TBox TransformBy(const TMatrix<T>& M) const
	{
		if (!IsValid)
		{
			return TBox();
		}
		const TVector<T> Center = GetCenter();
		const TVector<T> Extent = GetExtent();
		const TVector<T> NewCenter(M.TransformPosition(Center));
		TVector<T> NewExtent;
		// Row r of M maps local axis r, so each new half-extent sums the absolute share of every
		// old half-extent along world axis Col; translation only moves the centre.
		for (int32 Col = 0; Col < 3; ++Col)
		{
			NewExtent[Col] = FMath::Abs(M.M[0][Col]) * Extent.X + FMath::Abs(M.M[1][Col]) * Extent.Y +
				FMath::Abs(M.M[2][Col]) * Extent.Z;
		}
		return TBox(NewCenter - NewExtent, NewCenter + NewExtent);
	}
	TBox TransformBy(const TTransform<T>& M) const { return TransformBy(M.ToMatrixWithScale()); }
	TBox InverseTransformBy(const TTransform<T>& M) const { return TransformBy(M.ToMatrixWithScale().Inverse()); }
	bool ContainsNaN() const { return Min.ContainsNaN() || Max.ContainsNaN(); }

	FString ToString() const
	{
		return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"),
			*Min.ToString(), *Max.ToString());
	}
};

template <typename T>
inline uint32 GetTypeHash(const TBox<T>& Box)
{
	// IsValid stays out of the hash, matching operator==.
	return GetTypeHash(Box.Min) * 31u + GetTypeHash(Box.Max);
}

}
}
