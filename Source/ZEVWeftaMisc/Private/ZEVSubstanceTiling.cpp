// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceTiling.h"

namespace UE::ZEVWeftaMisc
{
namespace
{
// The template material's rotation parameter counts whole turns.
constexpr float TurnsPerDegree = 1.0f / 360.0f;
} // namespace

FVector2f WidenSliderRange(float Value, float DefaultMin, float DefaultMax)
{
	return FVector2f(Value < DefaultMin ? Value : DefaultMin, Value > DefaultMax ? Value : DefaultMax);
}

TArray<FZEVTilingScalar> MakeTilingScalars(const FVector2f& Scale, const FVector2f& Offset, float RotationDegrees)
{
	const float Turns = RotationDegrees * TurnsPerDegree;
	return {
		{TEXT("U Amount"), Scale.X, WidenSliderRange(Scale.X, 0.0f, 1.0f)},
		{TEXT("V Amount"), Scale.Y, WidenSliderRange(Scale.Y, 0.0f, 1.0f)},
		{TEXT("U Offset"), Offset.X, {}},
		{TEXT("V Offset"), Offset.Y, {}},
		{TEXT("UV Rotation Angle"), Turns, WidenSliderRange(Turns, -1.0f, 1.0f)},
	};
}

TArray<FZEVTilingScalar> MakeTilingScalars(const FTransform3f& UVTransform)
{
	const FVector3f Scale = UVTransform.GetScale3D();
	const FVector3f Translation = UVTransform.GetTranslation();
	return MakeTilingScalars(
		FVector2f(Scale.X, Scale.Y), FVector2f(Translation.X, Translation.Y), UVTransform.GetRotation().Euler().Z);
}
} // namespace UE::ZEVWeftaMisc
