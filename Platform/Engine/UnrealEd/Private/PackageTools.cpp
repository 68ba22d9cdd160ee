/*
 * Cleans a package name: invalid long-package characters become '_', and each "//" becomes "/".
 */
#include "PackageTools.h"

#include "ObjectTools.h"

FString UPackageTools::SanitizePackageName(const FString& InPackageName)
{
	FString Sanitized = InPackageName;
	ObjectTools::SanitizeInvalidChars(Sanitized, INVALID_LONGPACKAGE_CHARACTERS);
	Sanitized.ReplaceInline(TEXT("//"), TEXT("/"));
	return Sanitized;
}
