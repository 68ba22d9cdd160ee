#pragma once

#include "CoreMinimal.h"

// The strands of one hair group as a groom keeps them: the points of every curve one after the
// other, and per curve its point count and the offset of its first point.

/** Per point: position, radius (half the width the description gave) and base colour. */
struct FHairStrandsPoints
{
	TArray<FVector3f> PointsPosition;
	TArray<float> PointsRadius;
	TArray<FLinearColor> PointsBaseColor;

	int32 Num() const { return PointsPosition.Num(); }
};

/** Per curve: how many points it has and where its first point is. */
struct FHairStrandsCurves
{
	TArray<int32> CurvesCount;
	TArray<int32> CurvesOffset;

	int32 Num() const { return CurvesCount.Num(); }
};

struct FHairStrandsDatas
{
	FHairStrandsPoints StrandsPoints;
	FHairStrandsCurves StrandsCurves;

	int32 GetNumCurves() const { return StrandsCurves.Num(); }
	int32 GetNumPoints() const { return StrandsPoints.Num(); }
};
