#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

// What a package load reports about the file it reads.
DECLARE_LOG_CATEGORY_EXTERN(LogLinker, Log, All);

// Names shared by the package writer and reader (PackageFormat.md describes the file).
namespace UE::CoreUObject::PackageFile
{
inline constexpr const char* FormatName = "ZEVWefta package";
inline constexpr int32 FormatVersion = 1;

// The object flags a file keeps, by the names it writes them with.
struct FSavedFlag
{
	EObjectFlags Flag;
	const char* Name;
};

inline constexpr FSavedFlag SavedFlags[] = {
	{RF_Public, "Public"},
	{RF_Standalone, "Standalone"},
	{RF_Transactional, "Transactional"},
	{RF_DefaultSubObject, "DefaultSubObject"},
	{RF_ArchetypeObject, "ArchetypeObject"},
	{RF_TextExportTransient, "TextExportTransient"},
	{RF_DuplicateTransient, "DuplicateTransient"},
	{RF_NonPIEDuplicateTransient, "NonPIEDuplicateTransient"},
};

// "<Package>.ubulk" beside "<Package>.uasset".
FString BulkFilenameFor(const FString& PackageFilename);
}
