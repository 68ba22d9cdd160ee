/*
 * Turns a hair description into a new groom asset. The description is split into hair groups, and
 * each group is paired with the import options' interpolation setting at the same index. The
 * groups then move into a UGroomAsset created under the context's parent, or under the transient
 * package when there is none.
 */
#include "HairStrandsImporter.h"

#include "GroomAsset.h"
#include "GroomBuilder.h"
#include "GroomImportOptions.h"
#include "HairDescription.h"
#include "UObject/Package.h"

FHairImportContext::FHairImportContext(
	UGroomImportOptions* InImportOptions, UObject* InParent, UClass* InClass, FName InName, EObjectFlags InFlags)
	: ImportOptions(InImportOptions)
	, Parent(InParent)
	, Class(InClass)
	, Name(InName)
	, Flags(InFlags)
{
}

UGroomAsset* FHairStrandsImporter::ImportHair(
	const FHairImportContext& ImportContext, FHairDescription& HairDescription, UGroomAsset* ExistingHair)
{
	checkf(ExistingHair == nullptr, TEXT("The hair importer stand-in does not re-import into an existing groom"));
	checkf(ImportContext.ImportOptions != nullptr, TEXT("A groom import needs its import options"));
	checkf(ImportContext.Class == nullptr || ImportContext.Class == UGroomAsset::StaticClass(),
		TEXT("The hair importer stand-in makes UGroomAsset objects only"));

	FHairDescriptionGroups Groups;
	// A description without strands yields null and a warning, and no object is created.
	if (!FGroomBuilder::BuildHairDescriptionGroups(HairDescription, Groups))
	{
		UE_LOG(LogHairStrands, Warning, TEXT("No groom imported as %s: the hair description has no strands"),
			*ImportContext.Name.ToString());
		return nullptr;
	}
	const TArray<FHairGroupsInterpolation>& Interpolation = ImportContext.ImportOptions->InterpolationSettings;
	// Settings are matched to groups by index, so a description with three groups needs exactly
	// three settings.
	checkf(Interpolation.Num() == Groups.HairGroups.Num(),
		TEXT("The import options hold %d interpolation settings for %d hair groups"), Interpolation.Num(),
		Groups.HairGroups.Num());

	UObject* Outer = ImportContext.Parent ? ImportContext.Parent : static_cast<UObject*>(GetTransientPackage());
	UGroomAsset* Groom =
		NewObject<UGroomAsset>(Outer, UGroomAsset::StaticClass(), ImportContext.Name, ImportContext.Flags);
	// Groups is moved into the asset and must not be read after this line.
	Groom->InitHairGroups(MoveTemp(Groups), Interpolation);
	return Groom;
}
