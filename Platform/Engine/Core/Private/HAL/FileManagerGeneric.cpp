/*
 * Implements IFileManager over std::filesystem and stat, converting engine paths to UTF-8 on the
 * way in. Failures come back as error codes and return values, not exceptions, and several
 * operations judge success by checking the file system after acting. Name searches match each
 * entry's file name against a case-insensitive '*' and '?' pattern. Get hands out one
 * function-local instance.
 */
#include "HAL/FileManager.h"

#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
std::filesystem::path ToPath(const TCHAR* Path)
{
	return std::filesystem::path(std::string(TCHAR_TO_UTF8(Path)));
}

FString FromPath(const std::filesystem::path& Path)
{
	return FString(Path.string().c_str());
}

// Matches '*' (any run) and '?' (one character), ignoring case as the engine does.
bool MatchesWildcard(const TCHAR* Name, const TCHAR* Pattern)
{
	// Recursion walks both strings, and '*' tries every split of the remaining name, shortest
	// first. So "a*.txt" matches "AB.TXT" and "a.txt" but not "a.txt.bak".
	if (*Pattern == 0)
	{
		return *Name == 0;
	}
	if (*Pattern == TEXT('*'))
	{
		for (const TCHAR* Rest = Name;; ++Rest)
		{
			if (MatchesWildcard(Rest, Pattern + 1))
			{
				return true;
			}
			// The empty remainder has already been tried, so the search stops at the name's end.
			if (*Rest == 0)
			{
				return false;
			}
		}
	}
	if (*Name == 0)
	{
		return false;
	}
	if (*Pattern == TEXT('?') || FChar::ToLower(*Pattern) == FChar::ToLower(*Name))
	{
		return MatchesWildcard(Name + 1, Pattern + 1);
	}
	return false;
}

class FFileManagerGeneric final : public IFileManager
{
public:
	bool MakeDirectory(const TCHAR* Path, bool Tree) override
	{
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Path);
		// An existing directory counts as success for either mode.
		if (std::filesystem::is_directory(Target, Error))
		{
			return true;
		}
		if (Tree)
		{
			std::filesystem::create_directories(Target, Error);
		}
		else
		{
			std::filesystem::create_directory(Target, Error);
		}
		// Success is judged by the result, so a directory that another process created meanwhile
		// also returns true.
		return std::filesystem::is_directory(Target, Error);
	}

	bool Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
	{
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Filename);
		// Symlinks are deleted as links, including ones whose target is missing. Anything else,
		// such as a directory, counts as absent.
		if (!std::filesystem::is_regular_file(Target, Error) && !std::filesystem::is_symlink(Target, Error))
		{
			return !RequireExists;
		}
		// Read-only means the owner write bit is clear, as IsReadOnly tests it.
		if (!EvenReadOnly && IsReadOnly(Filename))
		{
			if (!Quiet)
			{
				UE_LOG(LogFileManager, Warning, TEXT("Could not delete read-only file '%s'"), Filename);
			}
			return false;
		}
		if (!std::filesystem::remove(Target, Error))
		{
			if (!Quiet)
			{
				UE_LOG(LogFileManager, Warning, TEXT("Could not delete '%s': %s"), Filename,
					UTF8_TO_TCHAR(Error.message().c_str()));
			}
			return false;
		}
		return true;
	}

	bool DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree) override
	{
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Path);
		if (!std::filesystem::is_directory(Target, Error))
		{
			return !RequireExists;
		}
		if (Tree)
		{
			std::filesystem::remove_all(Target, Error);
		}
		else
		{
			std::filesystem::remove(Target, Error);
		}
		// Success means the path is gone afterwards, so removing a non-empty directory without
		// Tree returns false.
		return !std::filesystem::exists(Target, Error);
	}

	bool FileExists(const TCHAR* Filename) override { return FPaths::FileExists(FString(Filename)); }

	bool DirectoryExists(const TCHAR* InDirectory) override { return FPaths::DirectoryExists(FString(InDirectory)); }

	FDateTime GetTimeStamp(const TCHAR* Filename) override
	{
		struct stat Info;
		// Returns the modification time in whole seconds, or MinValue when stat fails.
		if (stat(TCHAR_TO_UTF8(Filename), &Info) != 0)
		{
			return FDateTime::MinValue();
		}
		return FDateTime::FromUnixTimestamp(static_cast<int64>(Info.st_mtime));
	}

	int64 FileSize(const TCHAR* Filename) override
	{
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Filename);
		// -1 covers missing files, directories and a failed size query.
		if (!std::filesystem::is_regular_file(Target, Error))
		{
			return -1;
		}
		const std::uintmax_t Size = std::filesystem::file_size(Target, Error);
		return Error ? -1 : (int64)Size;
	}

	bool IsReadOnly(const TCHAR* Filename) override
	{
		std::error_code Error;
		const std::filesystem::file_status Status = std::filesystem::status(ToPath(Filename), Error);
		// A path that cannot be examined, such as a missing one, is reported as writable.
		if (Error)
		{
			return false;
		}
		return (Status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
	}

	bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes,
		bool bDoNotRetryOrError) override
	{
		(void)EvenIfReadOnly;
		(void)Attributes;
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Dest);
		// Without Replace, an existing destination fails the move. Missing parent directories of
		// the destination are created first.
		if (!Replace && std::filesystem::exists(Target, Error))
		{
			return false;
		}
		if (Target.has_parent_path())
		{
			std::filesystem::create_directories(Target.parent_path(), Error);
		}
		std::filesystem::rename(ToPath(Src), Target, Error);
		// If the fallback also fails, the warning shows the rename's error message, not the
		// copy's.
		if (Error)
		{
			// Across file systems a rename fails; copy and delete instead.
			std::error_code CopyError;
			std::filesystem::copy_file(
				ToPath(Src), Target, std::filesystem::copy_options::overwrite_existing, CopyError);
			if (CopyError || !std::filesystem::remove(ToPath(Src), CopyError))
			{
				if (!bDoNotRetryOrError)
				{
					UE_LOG(LogFileManager, Warning, TEXT("Could not move '%s' to '%s': %s"), Src, Dest,
						UTF8_TO_TCHAR(Error.message().c_str()));
				}
				return false;
			}
		}
		return true;
	}

	uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes) override
	{
		(void)Attributes;
		std::error_code Error;
		const std::filesystem::path Target = ToPath(Dest);
		if (!std::filesystem::is_regular_file(ToPath(Src), Error))
		{
			return COPY_Fail;
		}
		if (std::filesystem::exists(Target, Error))
		{
			// An existing destination is overwritten only with Replace and, unless EvenIfReadOnly
			// is set, only when it is writable.
			if (!Replace || (!EvenIfReadOnly && IsReadOnly(Dest)))
			{
				return COPY_Fail;
			}
		}
		if (Target.has_parent_path())
		{
			std::filesystem::create_directories(Target.parent_path(), Error);
		}
		std::filesystem::copy_file(ToPath(Src), Target, std::filesystem::copy_options::overwrite_existing, Error);
		return Error ? COPY_Fail : COPY_OK;
	}

	void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override
	{
		const FString Wildcard(Filename);
		FString Directory = FPaths::GetPath(Wildcard);
		FString Pattern = FPaths::GetCleanFilename(Wildcard);
		if (Pattern.IsEmpty())
		{
			Pattern = TEXT("*");
		}
		if (Directory.IsEmpty())
		{
			Directory = TEXT(".");
		}
		std::error_code Error;
		// The first iteration error ends the listing and keeps what was found so far.
		for (std::filesystem::directory_iterator It(ToPath(*Directory), Error), End; !Error && It != End;
			 It.increment(Error))
		{
			const bool bIsDirectory = It->is_directory(Error);
			if ((bIsDirectory && !Directories) || (!bIsDirectory && !Files))
			{
				continue;
			}
			const FString Name = FromPath(It->path().filename());
			if (MatchesWildcard(*Name, *Pattern))
			{
				FileNames.Add(Name);
			}
		}
	}

	void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename, bool Files,
		bool Directories, bool bClearFileNames) override
	{
		// Unlike FindFiles, results are full paths, and the list is emptied only when asked.
		if (bClearFileNames)
		{
			FileNames.Empty();
		}
		std::error_code Error;
		for (std::filesystem::recursive_directory_iterator It(ToPath(StartDirectory), Error), End; !Error && It != End;
			 It.increment(Error))
		{
			const bool bIsDirectory = It->is_directory(Error);
			if ((bIsDirectory && !Directories) || (!bIsDirectory && !Files))
			{
				continue;
			}
			// Filename is matched against each entry's name at every depth, not against its path.
			if (MatchesWildcard(*FromPath(It->path().filename()), Filename))
			{
				FileNames.Add(FromPath(It->path()));
			}
		}
	}
};
}

IFileManager& IFileManager::Get()
{
	static FFileManagerGeneric Singleton;
	return Singleton;
}

void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Pattern(TEXT("*"));
	// The extension may come with or without its dot: "txt" and ".txt" both give "*.txt", and none
	// lists every file. Only files are returned, not directories.
	if (FileExtension && *FileExtension)
	{
		Pattern += (*FileExtension == TEXT('.')) ? FString(FileExtension) : FString(TEXT(".")) + FileExtension;
	}
	FindFiles(FoundFiles, *(FString(Directory) / Pattern), true, false);
}
