#pragma once

#include "CoreMinimal.h"
#include "GroomAssetInterpolation.h"
#include "GroomAssetRendering.h"
#include "GroomBuilder.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "GroomAsset.generated.h"

/** A material slot of a groom; hair groups name the slot they are drawn with. */
USTRUCT(BlueprintType)
struct FHairGroupsMaterial
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Material")
	TObjectPtr<UMaterialInterface> Material;

	UPROPERTY(EditAnywhere, Category = "Material")
	FName SlotName;
};

// A groom: hair groups of strands, with per group the interpolation settings it was imported with
// and its rendering settings, and the groom's material slots.
//
// The strands are kept as imported (FHairDescriptionGroups) so that they can be read back; they
// are not reflected properties, so duplicating a groom copies only its settings and materials. A
// saved groom keeps them in its package's bulk data, one set of blobs per hair group.
UCLASS(BlueprintType)
class HAIRSTRANDSCORE_API UGroomAsset : public UObject
{
	GENERATED_BODY()

public:
	int32 GetNumHairGroups() const { return HairGroupsRendering.Num(); }

	TArray<FHairGroupsRendering>& GetHairGroupsRendering() { return HairGroupsRendering; }
	const TArray<FHairGroupsRendering>& GetHairGroupsRendering() const { return HairGroupsRendering; }
	TArray<FHairGroupsInterpolation>& GetHairGroupsInterpolation() { return HairGroupsInterpolation; }
	const TArray<FHairGroupsInterpolation>& GetHairGroupsInterpolation() const { return HairGroupsInterpolation; }
	TArray<FHairGroupsMaterial>& GetHairGroupsMaterials() { return HairGroupsMaterials; }
	const TArray<FHairGroupsMaterial>& GetHairGroupsMaterials() const { return HairGroupsMaterials; }
	void SetHairGroupsMaterials(const TArray<FHairGroupsMaterial>& InMaterials) { HairGroupsMaterials = InMaterials; }

	/** Copies the strands of every hair group; false when the groom has none. */
	bool GetHairDescriptionGroups(FHairDescriptionGroups& Out) const;
	/** The strands of every hair group, read in place (what the stand-in's renderer draws). */
	const FHairDescriptionGroups& GetHairDescriptionGroupsRef() const { return HairDescriptionGroups; }

	/**
	 * Sets the groom's hair groups: their strands, and one interpolation setting per group, with
	 * default rendering settings. Only the hair importer calls this.
	 */
	void InitHairGroups(FHairDescriptionGroups InGroups, const TArray<FHairGroupsInterpolation>& InInterpolation);

	void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	// Strands whose blobs are missing or do not fit together are not loaded; a warning says so.
	void LoadBulkBlobs(const FBulkBlobReader& Reader) override;

private:
	UPROPERTY(EditAnywhere, Category = "HairRendering")
	TArray<FHairGroupsRendering> HairGroupsRendering;

	UPROPERTY(EditAnywhere, Category = "HairInterpolation")
	TArray<FHairGroupsInterpolation> HairGroupsInterpolation;

	UPROPERTY(EditAnywhere, Category = "HairMaterials")
	TArray<FHairGroupsMaterial> HairGroupsMaterials;

	FHairDescriptionGroups HairDescriptionGroups;
};
