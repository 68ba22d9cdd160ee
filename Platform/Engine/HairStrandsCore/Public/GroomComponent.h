#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "GroomAsset.h"
#include "UObject/ObjectPtr.h"
#include "GroomComponent.generated.h"

// Shows a groom's strands, usually attached to the mesh component the groom grows on. Simulation
// and bindings to a skinned mesh are not supported.
UCLASS()
class HAIRSTRANDSCORE_API UGroomComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	void SetGroomAsset(UGroomAsset* Asset);
	UGroomAsset* GetGroomAsset() const { return GroomAsset; }

	// The box around every strand point, placed by LocalToWorld; a point without strands.
	FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	// Draws each strand as lines between its points, in the colour of the component's first
	// material, else the groom's first material, else brown.
	FPrimitiveSceneProxy* CreateSceneProxy() override;

	UPROPERTY(EditAnywhere, Category = "Groom")
	TObjectPtr<UGroomAsset> GroomAsset;
};
