#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class FHairDescription;
class UGroomAsset;
class UGroomImportOptions;

/** Where and how a groom is imported: its options, outer, class, name and flags. */
struct HAIRSTRANDSEDITOR_API FHairImportContext
{
	FHairImportContext(UGroomImportOptions* InImportOptions, UObject* InParent = nullptr, UClass* InClass = nullptr,
		FName InName = FName(), EObjectFlags InFlags = RF_NoFlags);

	UGroomImportOptions* ImportOptions = nullptr;
	UObject* Parent = nullptr;
	UClass* Class = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
};

struct HAIRSTRANDSEDITOR_API FHairStrandsImporter
{
	/**
	 * A new groom made from the description's hair groups, with the context's outer, name and
	 * flags, and one interpolation setting of the options per group. Null, with a log line, when the
	 * description has no readable strands. The stand-in makes new grooms only: an existing groom to
	 * re-import into is not supported, and the options must hold one interpolation setting per group.
	 */
	static UGroomAsset* ImportHair(const FHairImportContext& ImportContext, FHairDescription& HairDescription,
		UGroomAsset* ExistingHair = nullptr);
};
