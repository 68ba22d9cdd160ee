#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "FileHelpers.generated.h"

class UPackage;

// The editor's package files.
class UNREALED_API FEditorFileUtils
{
public:
	// The packages of mounted content ("/Game/...", plug-in content) with unsaved changes, by name.
	// The transient package and packages without a content folder are never listed.
	static void GetDirtyContentPackages(TArray<UPackage*>& OutDirtyPackages);
};

// Saving packages from editor scripts, without prompts.
UCLASS()
class UNREALED_API UEditorLoadingAndSavingUtils : public UObject
{
	GENERATED_BODY()

public:
	// Saves each package into its file in its mount point's content folder (only the dirty ones
	// with bOnlyDirty). True when every save succeeded; a refused save is logged and the others
	// still go ahead.
	static bool SavePackages(const TArray<UPackage*>& PackagesToSave, bool bOnlyDirty);
};
