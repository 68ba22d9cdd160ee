// Copyright ZEV. All Rights Reserved.

// One groom from the strand records of a fabric.

#include "Utils/ZEVWeftaEditorFurGroom.h"

#include "GroomAsset.h"
#include "GroomBuilder.h"
#include "GroomImportOptions.h"
#include "HairDescription.h"
#include "HairStrandsImporter.h"
#include "UObject/Package.h"

namespace UE::ZEVWeftaEditor::Fur
{
namespace
{
/** The tip keeps a sliver of width even at full taper, so the strand stays visible to its end. */
constexpr float MinTipScale = 0.001f;
} // namespace

UGroomAsset* ImportFurGroom(const TArray<FurStrandRecord>& Records, const ZevWeftaCore::FurSettings& Settings,
	UObject* Outer, FName Name, EObjectFlags Flags)
{
	// New import options with default settings, in the transient package.
	UGroomImportOptions* ImportOptions = NewObject<UGroomImportOptions>(GetTransientPackage());

	FHairDescription HairDescription;
	// Strands are written with no offset, so they keep the positions given in the records.
	if (!BuildHairDescription(HairDescription, Records, FVector3f::ZeroVector))
	{
		UE_LOG(LogTemp, Warning, TEXT("Groom %s not made: its strands need more vertices than a groom holds."),
			*Name.ToString());
		return nullptr;
	}

	FHairDescriptionGroups HairGroups;
	FGroomBuilder::BuildHairDescriptionGroups(HairDescription, HairGroups, true);
	// The importer expects one interpolation setting per hair group, so the list is rebuilt to
	// match the group count.
	if (HairGroups.HairGroups.Num() != ImportOptions->InterpolationSettings.Num())
	{
		ImportOptions->InterpolationSettings.Reset();
		ImportOptions->InterpolationSettings.SetNum(HairGroups.HairGroups.Num());
	}

	const FHairImportContext ImportContext(ImportOptions, Outer, UGroomAsset::StaticClass(), Name, Flags);
	UGroomAsset* Groom = FHairStrandsImporter::ImportHair(ImportContext, HairDescription, nullptr);
	if (!Groom)
	{
		UE_LOG(LogTemp, Log, TEXT("Groom %s not made: the fabric has no strands."), *Name.ToString());
		return nullptr;
	}

	// Each group gets the fabric's width as an override; a Taper of 0.3 gives a tip scale of 0.7,
	// and any Taper of 1 or more gives the 0.001 floor.
	for (FHairGroupsRendering& Rendering : Groom->GetHairGroupsRendering())
	{
		FHairGeometrySettings& Geometry = Rendering.GeometrySettings;
		Geometry.HairWidth_Override = true;
		Geometry.HairWidth = Settings.Width;
		Geometry.HairRootScale = 1.0f;
		Geometry.HairTipScale = FMath::Max(1.0f - Settings.Taper, MinTipScale);
	}
	return Groom;
}
} // namespace UE::ZEVWeftaEditor::Fur
