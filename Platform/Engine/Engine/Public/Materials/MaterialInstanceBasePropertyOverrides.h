#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/EngineTypes.h"
#include "MaterialInstanceBasePropertyOverrides.generated.h"

// The parent's base properties that a material instance may replace. A value counts only while its
// bOverride_ switch is on.
USTRUCT()
struct FMaterialInstanceBasePropertyOverrides
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 bOverride_BlendMode : 1;

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 bOverride_TwoSided : 1;

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 bOverride_CastDynamicShadowAsMasked : 1;

	UPROPERTY(EditAnywhere, Category = "Material")
	TEnumAsByte<EBlendMode> BlendMode = BLEND_Opaque;

	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 TwoSided : 1;

	// Whether a translucent surface casts shadows as though it were masked.
	UPROPERTY(EditAnywhere, Category = "Material")
	uint8 bCastDynamicShadowAsMasked : 1;

	FMaterialInstanceBasePropertyOverrides()
		: bOverride_BlendMode(false)
		, bOverride_TwoSided(false)
		, bOverride_CastDynamicShadowAsMasked(false)
		, TwoSided(false)
		, bCastDynamicShadowAsMasked(false)
	{
	}
};
