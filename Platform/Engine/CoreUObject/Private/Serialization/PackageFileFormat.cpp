/*
 * Names a package's bulk data file by replacing its extension with .ubulk.
 */
#include "Serialization/PackageFileFormat.h"

#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogLinker);

namespace UE::CoreUObject::PackageFile
{
FString BulkFilenameFor(const FString& PackageFilename)
{
	return FPaths::ChangeExtension(PackageFilename, TEXT(".ubulk"));
}
}
