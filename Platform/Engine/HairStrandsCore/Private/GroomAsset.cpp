#include "GroomAsset.h"

bool UGroomAsset::GetHairDescriptionGroups(FHairDescriptionGroups& Out) const
{
	Out = HairDescriptionGroups;
	return Out.IsValid();
}

void UGroomAsset::InitHairGroups(
	FHairDescriptionGroups InGroups, const TArray<FHairGroupsInterpolation>& InInterpolation)
{
	checkf(InInterpolation.Num() == InGroups.HairGroups.Num(),
		TEXT("A groom needs one interpolation setting per hair group: %d settings for %d groups"),
		InInterpolation.Num(), InGroups.HairGroups.Num());
	HairDescriptionGroups = MoveTemp(InGroups);
	HairGroupsInterpolation = InInterpolation;
	HairGroupsRendering.Reset();
	HairGroupsRendering.SetNum(HairDescriptionGroups.HairGroups.Num());
}
