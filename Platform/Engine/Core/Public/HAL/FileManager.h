#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/DateTime.h"

enum ECopyResult
{
	COPY_OK = 0,
	COPY_Fail = 1,
	COPY_Canceled = 2,
};

// The engine's file system interface. Paths are absolute or relative to the
// process's working folder.
class CORE_API IFileManager
{
public:
	virtual ~IFileManager() = default;

	static IFileManager& Get();

	// With Tree, makes the missing parent folders too. True when the folder exists afterwards.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	// False when the file could not be deleted, or (with RequireExists) did not exist.
	virtual bool Delete(
		const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) = 0;
	// With Tree, deletes the contents as well; without it the folder must be empty.
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;
	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
	// Size in bytes; -1 when there is no such file.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
	virtual bool IsReadOnly(const TCHAR* Filename) = 0;
	// The file's last modification time (UTC); FDateTime::MinValue() when there is no such file.
	virtual FDateTime GetTimeStamp(const TCHAR* Filename) = 0;
	// Moves or renames a file; with Replace an existing destination is overwritten.
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
		bool Attributes = false, bool bDoNotRetryOrError = false) = 0;
	// Copies a file, making the destination's folders; returns an ECopyResult.
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
		bool Attributes = false) = 0;

	// Names (without folder) of the entries matching a wildcard path such as
	// "Dir/*.ini" ('*' and '?' in the last element only).
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) = 0;
	// Names of the files in Directory with the extension ("ini" or ".ini"; all files when null or empty).
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
	// Full paths of the entries below StartDirectory (at any depth) whose
	// names match the wildcard Filename.
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename,
		bool Files, bool Directories, bool bClearFileNames = true) = 0;
};
