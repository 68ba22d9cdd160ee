#include "PackageTools.h"

FString UPackageTools::SanitizePackageName(const FString& InPackageName)
{
	const TCHAR* InvalidCharacters = INVALID_LONGPACKAGE_CHARACTERS;
	FString Sanitized;
	Sanitized.Reserve(InPackageName.Len());
	for (const TCHAR Character : InPackageName)
	{
		bool bInvalid = false;
		for (const TCHAR* Invalid = InvalidCharacters; *Invalid && !bInvalid; ++Invalid)
		{
			bInvalid = Character == *Invalid;
		}
		Sanitized.AppendChar(bInvalid ? TEXT('_') : Character);
	}
	Sanitized.ReplaceInline(TEXT("//"), TEXT("/"));
	return Sanitized;
}
