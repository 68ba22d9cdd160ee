// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "ZEVSubstanceParameterGroups.h"

namespace UE::ZEVWeftaMisc
{
/** The parameter group of the Substance template material that carries the tiling. */
inline const TCHAR* TilingGroupName = TEXT("Tiling");

/** The static switch that makes the template material take the tiling's U and V apart. */
inline const TCHAR* SplitUVSwitchName = TEXT("Split UV");

/** One scalar of the tiling: its value and, where the slider follows it, the slider's range. */
struct FZEVTilingScalar
{
	const TCHAR* Name;
	float Value;
	TOptional<FVector2f> SliderRange;
};

/**
 * The slider range [DefaultMin, DefaultMax] widened to hold Value: a value below the minimum
 * becomes the minimum, one above the maximum the maximum.
 */
FVector2f WidenSliderRange(float Value, float DefaultMin, float DefaultMax);

/**
 * The tiling scalars from a UV transform's scale, translation and rotation about Z (in degrees):
 * "U Amount" and "V Amount" (slider at least 0..1), "U Offset" and "V Offset" (slider unchanged)
 * and "UV Rotation Angle" in turns (slider at least -1..1).
 */
TArray<FZEVTilingScalar> MakeTilingScalars(const FVector2f& Scale, const FVector2f& Offset, float RotationDegrees);

/** MakeTilingScalars of the transform's scale, translation and rotation's Euler angle about Z. */
TArray<FZEVTilingScalar> MakeTilingScalars(const FTransform3f& UVTransform);

/**
 * Overrides the tiling parameters that the group holds by name and of their kind: "Split UV" (a
 * static switch) switched on, and the scalars of MakeTilingScalars with their slider ranges. Other
 * parameters, and those of another kind, are left as they are.
 */
void SetTilingParameters(FZEVEditorParameterGroup& TilingGroup, const FTransform3f& UVTransform);
} // namespace UE::ZEVWeftaMisc
