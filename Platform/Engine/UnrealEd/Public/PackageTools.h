#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PackageTools.generated.h"

UCLASS(Abstract, MinimalAPI)
class UPackageTools : public UObject
{
	GENERATED_BODY()

public:
	// The name with each character that long package names may not contain
	// (INVALID_LONGPACKAGE_CHARACTERS) replaced by '_', and "//" made "/".
	UNREALED_API static FString SanitizePackageName(const FString& InPackageName);
};
