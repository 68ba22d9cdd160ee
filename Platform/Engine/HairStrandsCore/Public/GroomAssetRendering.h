#pragma once

#include "CoreMinimal.h"
#include "GroomAssetRendering.generated.h"

// How a hair group's strands are drawn: their width along the strand.
USTRUCT(BlueprintType)
struct FHairGeometrySettings
{
	GENERATED_BODY()

	/** When on, HairWidth replaces the widths the strands were imported with. */
	UPROPERTY(EditAnywhere, Category = "Geometry")
	bool HairWidth_Override = false;

	UPROPERTY(EditAnywhere, Category = "Geometry")
	float HairWidth = 0.01f;

	/** Scale of the width at the root and at the tip of each strand. */
	UPROPERTY(EditAnywhere, Category = "Geometry")
	float HairRootScale = 1.0f;

	UPROPERTY(EditAnywhere, Category = "Geometry")
	float HairTipScale = 1.0f;
};

USTRUCT(BlueprintType)
struct FHairGroupsRendering
{
	GENERATED_BODY()

	/** The slot of the groom's hair-group materials the group is drawn with; none means the first. */
	UPROPERTY(EditAnywhere, Category = "Rendering")
	FName MaterialSlotName;

	UPROPERTY(EditAnywhere, Category = "Rendering")
	FHairGeometrySettings GeometrySettings;
};
