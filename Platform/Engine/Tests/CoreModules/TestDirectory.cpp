/*
 * Makes a uniquely named folder under the user temp folder, writes files into it by relative path,
 * and removes it, contents included, on destruction.
 */
#include "TestDirectory.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

// An empty extension lets the fresh temp name serve as the folder itself.
FTestDirectory::FTestDirectory()
	: Path(FPaths::CreateTempFilename(FPlatformProcess::UserTempDir(), TEXT("ZevEngineTest"), TEXT("")))
{
	// True makes any missing parent folders as well.
	IFileManager::Get().MakeDirectory(*Path, true);
}

FTestDirectory::~FTestDirectory()
{
	IFileManager::Get().DeleteDirectory(*Path, false, true);
}

FString FTestDirectory::WriteFile(const FString& RelativePath, const FString& Contents) const
{
	const FString FullPath = FPaths::Combine(Path, RelativePath);
	FFileHelper::SaveStringToFile(Contents, *FullPath);
	return FullPath;
}
