#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "UObject/Object.h"
#include "SubsurfaceProfile.generated.h"

// How light scatters under a skin-like surface. The stand-in keeps the settings the editor edits;
// it renders no subsurface scattering.
USTRUCT(BlueprintType)
struct FSubsurfaceProfileStruct
{
	GENERATED_BODY()

	// The colour the surface has once the light has scattered.
	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	FLinearColor SurfaceAlbedo = FLinearColor(0.91058f, 0.338275f, 0.2718f, 1.0f);

	// How far light travels under the surface, per colour channel, scaled by MeanFreePathDistance.
	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	FLinearColor MeanFreePathColor = FLinearColor(1.0f, 0.088964f, 0.072095f, 1.0f);

	// In centimetres.
	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	float MeanFreePathDistance = 1.2f;

	// Scene units per centimetre.
	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	float WorldUnitScale = 0.1f;

	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	bool bEnableBurley = true;

	// Whether MeanFreePathColor and MeanFreePathDistance drive the scattering (else the dmfp of the albedo).
	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	bool bEnableMeanFreePath = false;

	UPROPERTY(EditAnywhere, Category = "Burley Normalized")
	FLinearColor Tint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);

	UPROPERTY(EditAnywhere, Category = "Transmission")
	float ExtinctionScale = 1.0f;

	UPROPERTY(EditAnywhere, Category = "Dual Specular")
	float Roughness0 = 0.75f;

	UPROPERTY(EditAnywhere, Category = "Dual Specular")
	float Roughness1 = 1.3f;

	// The share of the second specular lobe.
	UPROPERTY(EditAnywhere, Category = "Dual Specular")
	float LobeMix = 0.15f;
};

// A subsurface profile asset, shared by the materials that name it.
UCLASS(MinimalAPI, BlueprintType)
class USubsurfaceProfile : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "SubsurfaceProfile", meta = (ShowOnlyInnerProperties))
	FSubsurfaceProfileStruct Settings;
};
