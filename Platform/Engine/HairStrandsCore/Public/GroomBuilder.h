#pragma once

#include "CoreMinimal.h"
#include "HairStrandsDatas.h"

class FHairDescription;

HAIRSTRANDSCORE_API DECLARE_LOG_CATEGORY_EXTERN(LogHairStrands, Log, All);

/** One hair group of a hair description: its id and its strands. */
struct FHairDescriptionGroup
{
	int32 GroupID = 0;
	FHairStrandsDatas Strands;
};

/** A hair description split into its hair groups. */
struct FHairDescriptionGroups
{
	TArray<FHairDescriptionGroup> HairGroups;

	bool IsValid() const { return HairGroups.Num() > 0; }
};

/**
 * Turns hair descriptions into hair groups. The stand-in knows one group only: every strand of a
 * description belongs to group 0 (a description that assigns groups itself is not supported), and
 * no guides are made.
 */
struct HAIRSTRANDSCORE_API FGroomBuilder
{
	/**
	 * Splits the description into its groups. False, with no group, for a description without
	 * strands, and with a log line for one whose strands are not readable: a missing VertexCount or
	 * Position attribute, or vertex counts that do not add up to the vertices. A vertex without a
	 * Width attribute has width 0, one without a Color attribute is black.
	 *
	 * bAllowAddEndControlPoint must be true: the stand-in does not change strands on the way.
	 */
	static bool BuildHairDescriptionGroups(
		const FHairDescription& HairDescription, FHairDescriptionGroups& Out, bool bAllowAddEndControlPoint = true);
};
