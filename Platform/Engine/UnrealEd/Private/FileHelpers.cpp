/*
 * Finds and saves editor packages. GetDirtyContentPackages gathers each dirty package that is not
 * transient and maps to a file on disk, sorted by name. SavePackages writes each package to the
 * asset file its long name maps to, saving it for the object FindPackageAsset picks. SavePackages
 * returns false if any package was refused or failed to save, but still goes on to the rest.
 */
#include "FileHelpers.h"

#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

DEFINE_LOG_CATEGORY_STATIC(LogFileHelpers, Log, All);

namespace
{
/** The object a package is saved for: the public object directly inside it named as the package. */
UObject* FindPackageAsset(UPackage* Package)
{
	const FString AssetName = FPackageName::GetShortName(Package->GetName());
	UObject* Named = FindObject<UObject>(Package, *AssetName);
	if (Named)
	{
		return Named;
	}
	// Fallback when nothing carries the package's short name: the first public object directly
	// inside it, with nested objects excluded by the false argument.
	UObject* First = nullptr;
	ForEachObjectWithOuter(
		Package,
		[&First](UObject* Object) {
		if (First == nullptr && Object->HasAnyFlags(RF_Public))
		{
			First = Object;
		}
		},
		false);
	return First;
}
} // namespace

void FEditorFileUtils::GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages)
{
	for (TObjectIterator<UPackage> It; It; ++It)
	{
		UPackage* Package = *It;
		FString Filename;
		if (Package->IsDirty() && Package != GetTransientPackage() && !Package->HasAnyFlags(RF_Transient) &&
			FPackageName::TryConvertLongPackageNameToFilename(Package->GetName(), Filename))
		{
			OutDirtyPackages.Add(Package);
		}
	}
	// Sorting by name makes the order independent of object iteration order.
	OutDirtyPackages.Sort([](const UPackage& A, const UPackage& B) {
		return A.GetName() < B.GetName();
	});
}

bool UEditorLoadingAndSavingUtils::SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty)
{
	bool bAllSaved = true;
	for (UPackage* Package : PackagesToSave)
	{
		// Null entries, and clean ones when bOnlyDirty, are skipped without counting as failures.
		if (Package == nullptr || (bOnlyDirty && !Package->IsDirty()))
		{
			continue;
		}
		FString Filename;
		if (!FPackageName::TryConvertLongPackageNameToFilename(
				Package->GetName(), Filename, FPackageName::GetAssetPackageExtension()))
		{
			UE_LOG(LogFileHelpers, Error, TEXT("%s is not saved: it is under no mounted content folder"),
				*Package->GetName());
			bAllSaved = false;
			continue;
		}
		UObject* Asset = FindPackageAsset(Package);
		if (Asset == nullptr)
		{
			UE_LOG(LogFileHelpers, Warning, TEXT("%s is not saved: it holds no asset"), *Package->GetName());
			bAllSaved = false;
			continue;
		}
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Standalone;
		// The &= keeps one failure from being hidden by later successes.
		bAllSaved &= UPackage::SavePackage(Package, Asset, *Filename, Args);
	}
	return bAllSaved;
}
