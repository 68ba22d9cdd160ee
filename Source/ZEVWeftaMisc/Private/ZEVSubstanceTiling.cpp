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
	// The range only ever grows. A value of 2.5 with defaults 0..1 gives 0..2.5, and -0.5 gives
	// -0.5..1.
	return FVector2f(Value < DefaultMin ? Value : DefaultMin, Value > DefaultMax ? Value : DefaultMax);
}

TArray<FZEVTilingScalar> MakeTilingScalars(const FVector2f& Scale, const FVector2f& Offset, float RotationDegrees)
{
	// 90 degrees gives 0.25 turns. 450 degrees gives 1.25 turns, and the slider widens to
	// -1..1.25.
	const float Turns = RotationDegrees * TurnsPerDegree;
	// The offsets get an empty range, so SetTilingParameters leaves their sliders as they were.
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
	// Only X and Y of the scale and translation are used, with the Z Euler angle of the rotation
	// in degrees.
	return MakeTilingScalars(
		FVector2f(Scale.X, Scale.Y), FVector2f(Translation.X, Translation.Y), UVTransform.GetRotation().Euler().Z);
}

void SetTilingParameters(FZEVEditorParameterGroup& TilingGroup, const FTransform3f& UVTransform)
{
	const TArray<FZEVTilingScalar> Scalars = MakeTilingScalars(UVTransform);
	for (FZEVEditorParameterValue& Parameter : TilingGroup.Parameters)
	{
		const FString Name = Parameter.Info.Name.ToString();
		// The switch needs both its name and the static-switch kind. The continue keeps it out of
		// the scalar lookup.
		if (Parameter.Type == EMaterialParameterType::StaticSwitch && Name == SplitUVSwitchName)
		{
			Parameter.Value = FMaterialParameterValue(true);
			Parameter.bOverride = true;
			continue;
		}
		const FZEVTilingScalar* Scalar = Scalars.FindByPredicate([&Name](const FZEVTilingScalar& Candidate) {
			return Name == Candidate.Name;
		});
		// A parameter with a tiling scalar's name but another kind, such as a vector called "U
		// Amount", is left untouched.
		if (Parameter.Type == EMaterialParameterType::Scalar && Scalar)
		{
			Parameter.Value = FMaterialParameterValue(Scalar->Value);
			Parameter.bOverride = true;
			// The slider bounds change only when the scalar carries a range. The offsets keep
			// whatever bounds they had.
			if (Scalar->SliderRange.IsSet())
			{
				Parameter.SliderMin = Scalar->SliderRange->X;
				Parameter.SliderMax = Scalar->SliderRange->Y;
			}
		}
	}
}
} // namespace UE::ZEVWeftaMisc
