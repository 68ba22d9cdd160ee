#pragma once

#include "CoreMinimal.h"
#include "Math/Box.h"

#include <limits>

namespace UE::Geometry
{
// An axis-aligned box that starts empty (Min above Max) and grows by the points it contains.
template <typename RealType>
struct TAxisAlignedBox3
{
	using FVectorType = UE::Math::TVector<RealType>;

	FVectorType Min = FVectorType(std::numeric_limits<RealType>::max());
	FVectorType Max = FVectorType(-std::numeric_limits<RealType>::max());

	TAxisAlignedBox3() = default;
	TAxisAlignedBox3(const FVectorType& InMin, const FVectorType& InMax)
		: Min(InMin)
		, Max(InMax)
	{
	}

	static TAxisAlignedBox3 Empty() { return TAxisAlignedBox3(); }

	bool IsEmpty() const { return Max.X < Min.X || Max.Y < Min.Y || Max.Z < Min.Z; }

	void Contain(const FVectorType& Point)
	{
		Min = FVectorType::Min(Min, Point);
		Max = FVectorType::Max(Max, Point);
	}

	FVectorType Center() const { return (Min + Max) * (RealType)0.5; }
	FVectorType Extents() const { return (Max - Min) * (RealType)0.5; }

	// An empty box becomes an invalid engine box.
	explicit operator UE::Math::TBox<RealType>() const
	{
		return IsEmpty() ? UE::Math::TBox<RealType>() : UE::Math::TBox<RealType>(Min, Max);
	}
};

using FAxisAlignedBox3d = TAxisAlignedBox3<double>;
using FAxisAlignedBox3f = TAxisAlignedBox3<float>;
}
