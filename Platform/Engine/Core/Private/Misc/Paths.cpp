/*
 * Builds engine and project directory paths and edits path strings as plain text. It touches the
 * file system only to test whether a file or directory exists and to pick a free temporary name.
 * Every project directory comes from one stored absolute project file path, so SetProjectFilePath
 * must run before ProjectDir or any directory built on it; otherwise a check fails. Relative paths
 * are resolved against the process base directory, then given forward slashes, stripped of doubled
 * slashes and collapsed of '.' and '..' elements. The extension and filename helpers share two
 * scans: one for the last slash and one for a dot after it.
 */
#include "Misc/Paths.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/AssertionMacros.h"

#include <atomic>
#include <sys/stat.h>

namespace
{
// Holds the process's project file path in a function-local static, so it is built on first use;
// it stays empty until SetProjectFilePath stores a full path.
FString& ProjectFilePath()
{
	static FString Path;
	return Path;
}

bool IsSlash(TCHAR Char)
{
	return Char == TEXT('/') || Char == TEXT('\\');
}

// Index of the last slash or backslash, INDEX_NONE without one.
int32 FindLastSlash(const FString& InPath)
{
	for (int32 Index = InPath.Len() - 1; Index >= 0; --Index)
	{
		if (IsSlash(InPath[Index]))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// Index of the extension's dot within the last path element, INDEX_NONE without one.
int32 FindExtensionDot(const FString& InPath)
{
	const int32 SlashIndex = FindLastSlash(InPath);
	// Scans only to the right of the last slash, so a dot in a directory name, as in "a.b/c", is
	// not taken as an extension; a leading dot counts, so ".ini" has the extension "ini".
	for (int32 Index = InPath.Len() - 1; Index > SlashIndex; --Index)
	{
		if (InPath[Index] == TEXT('.'))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool StatPath(const FString& InPath, bool bDirectory)
{
	struct stat Info;
	// An empty path is refused before stat is called; any stat failure, including a missing entry,
	// reads as not existing.
	if (InPath.IsEmpty() || stat(TCHAR_TO_UTF8(*InPath), &Info) != 0)
	{
		return false;
	}
	// Only regular files count as files and only directories count as directories, so a device
	// node or socket passes neither test.
	return bDirectory ? S_ISDIR(Info.st_mode) : S_ISREG(Info.st_mode);
}

FString WithTrailingSlash(FString InPath)
{
	// Checks only for a forward slash, so a path ending in a backslash gets "/" added after it.
	if (!InPath.EndsWith(TEXT("/")))
	{
		InPath += TEXT("/");
	}
	return InPath;
}
}

FString FPaths::EngineDir()
{
#ifdef ZEV_ENGINE_DIR
	// Resolved once, against the base directory at the first call, and cached for the life of the
	// process.
	static const FString Dir = [] {
		FString Path = ConvertRelativePathToFull(FString(ZEV_ENGINE_DIR));
		return WithTrailingSlash(Path);
	}();
	return Dir;
#else
	// Without the macro, the path is recomputed on each call as Engine/ under the process base
	// directory.
	return FString(FPlatformProcess::BaseDir()) / TEXT("Engine/");
#endif
}

FString FPaths::EngineContentDir()
{
	return EngineDir() + TEXT("Content/");
}

FString FPaths::EngineConfigDir()
{
	return EngineDir() + TEXT("Config/");
}

FString FPaths::ProjectDir()
{
	checkf(IsProjectFilePathSet(),
		TEXT("FPaths::ProjectDir: no project is set; call FPaths::SetProjectFilePath with the .uproject path at engine "
			 "start"));
	// The project directory is the folder that holds the project file, with a trailing slash:
	// "/p/Game/Game.uproject" gives "/p/Game/".
	return WithTrailingSlash(GetPath(ProjectFilePath()));
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectSavedDir()
{
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectIntermediateDir()
{
	return ProjectDir() + TEXT("Intermediate/");
}

FString FPaths::ProjectPluginsDir()
{
	return ProjectDir() + TEXT("Plugins/");
}

FString FPaths::ProjectLogDir()
{
	// Logs and generated config both sit under Saved, e.g. "/p/Game/Saved/Logs/".
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/");
}

bool FPaths::IsProjectFilePathSet()
{
	return !ProjectFilePath().IsEmpty();
}

const FString& FPaths::GetProjectFilePath()
{
	return ProjectFilePath();
}

void FPaths::SetProjectFilePath(const FString& NewGameProjectFilePath)
{
	checkf(!NewGameProjectFilePath.IsEmpty(), TEXT("FPaths::SetProjectFilePath needs the path of a .uproject file"));
	// Stored as an absolute path, so later ProjectDir results do not depend on the base directory
	// at the time they are called.
	ProjectFilePath() = ConvertRelativePathToFull(NewGameProjectFilePath);
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const int32 DotIndex = FindExtensionDot(InPath);
	if (DotIndex == INDEX_NONE)
	{
		return FString();
	}
	// RightChop keeps the text from the given index on: for "a/b.txt" the dot is at 3, giving
	// ".txt" with the dot, or "txt" from index 4 without it.
	return InPath.RightChop(bIncludeDot ? DotIndex : DotIndex + 1);
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
	// With no slash, FindLastSlash gives INDEX_NONE, so the chop count is 0 and the whole string
	// comes back.
	return InPath.RightChop(FindLastSlash(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	// With bRemovePath false, the directory part is kept and only the extension goes: "a/b.txt"
	// gives "a/b".
	FString Result = bRemovePath ? GetCleanFilename(InPath) : InPath;
	const int32 DotIndex = FindExtensionDot(Result);
	if (DotIndex != INDEX_NONE)
	{
		Result = Result.Left(DotIndex);
	}
	return Result;
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 SlashIndex = FindLastSlash(InPath);
	// The separating slash is dropped, and a path with no slash yields an empty string; "/file"
	// also gives "" because its slash is at 0.
	return SlashIndex == INDEX_NONE ? FString() : InPath.Left(SlashIndex);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
	FString Trimmed = InPath;
	// Trailing separators are stripped first, so "a/b/" yields "b"; the Len() > 1 guard keeps a
	// lone "/" intact, which then yields an empty leaf.
	while (Trimmed.Len() > 1 && IsSlash(Trimmed[Trimmed.Len() - 1]))
	{
		Trimmed = Trimmed.LeftChop(1);
	}
	return GetCleanFilename(Trimmed);
}

FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 DotIndex = FindExtensionDot(InPath);
	// Unlike SetExtension, a path with no extension is returned unchanged instead of gaining the
	// new one.
	if (DotIndex == INDEX_NONE)
	{
		return InPath;
	}
	FString Result = InPath.Left(DotIndex);
	// A dot is added only when the new extension lacks one, so "txt" and ".txt" give the same
	// result; an empty extension removes the old one, so "a.txt" becomes "a".
	if (!InNewExtension.IsEmpty() && !InNewExtension.StartsWith(TEXT(".")))
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
	const int32 DotIndex = FindExtensionDot(InPath);
	// A path with no extension gets one appended: "a" with "txt" becomes "a.txt".
	FString Result = DotIndex == INDEX_NONE ? InPath : InPath.Left(DotIndex);
	if (!InNewExtension.IsEmpty() && !InNewExtension.StartsWith(TEXT(".")))
	{
		Result += TEXT(".");
	}
	return Result + InNewExtension;
}

bool FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
	// Each part is worked out separately from the full path: "dir/name.ext" splits into "dir",
	// "name" and "ext", and the function returns true in every case.
	PathPart = GetPath(InPath);
	FilenamePart = GetBaseFilename(InPath);
	ExtensionPart = GetExtension(InPath);
	return true;
}

bool FPaths::FileExists(const FString& InPath)
{
	return StatPath(InPath, false);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return StatPath(InPath, true);
}

bool FPaths::IsRelative(const FString& InPath)
{
	// A path counts as absolute when it starts with a slash or backslash, or has ':' as its second
	// character, as in "C:"; anything else, including an empty string, is relative.
	const bool bRooted = InPath.StartsWith(TEXT("/")) || InPath.StartsWith(TEXT("\\"));
	const bool bDrive = InPath.Len() >= 2 && InPath[1] == TEXT(':');
	return !bRooted && !bDrive;
}

bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
	// Both paths are made absolute and lose a trailing slash before a case-sensitive compare, so
	// "a/b/" matches "a/b" but "A/b" does not.
	FString A = ConvertRelativePathToFull(PathA);
	FString B = ConvertRelativePathToFull(PathB);
	NormalizeDirectoryName(A);
	NormalizeDirectoryName(B);
	return A.Equals(B, ESearchCase::CaseSensitive);
}

bool FPaths::IsUnderDirectory(const FString& InPath, const FString& InDirectory)
{
	FString Path = ConvertRelativePathToFull(InPath);
	FString Directory = ConvertRelativePathToFull(InDirectory);
	NormalizeDirectoryName(Directory);
	// A directory that still ends in a slash after normalizing, such as "/" or "C:/", is a root
	// and can be prefix-tested directly; otherwise the appended slash stops "/a/bc" from counting
	// as under "/a/b".
	if (Directory.EndsWith(TEXT("/")))
	{
		return Path.StartsWith(Directory, ESearchCase::CaseSensitive);
	}
	return Path.Equals(Directory, ESearchCase::CaseSensitive) ||
		Path.StartsWith(Directory + TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeFilename(FString& InPath)
{
	// Only backslashes are rewritten; doubled slashes and dot elements are left to other helpers.
	InPath.ReplaceInline(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	// Drops one trailing slash, except from a lone "/", a "//" ending or a drive root such as
	// "C:/", where the slash is part of the root.
	if (InPath.Len() > 1 && InPath.EndsWith(TEXT("/")) && !InPath.EndsWith(TEXT("//")) && !InPath.EndsWith(TEXT(":/")))
	{
		InPath = InPath.LeftChop(1);
	}
}

bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	FString Path = InPath;
	NormalizeFilename(Path);
	// The leading and trailing slashes are recorded here because splitting with empty parts culled
	// loses both.
	const bool bAbsolute = Path.StartsWith(TEXT("/"));
	const bool bTrailingSlash = Path.Len() > 1 && Path.EndsWith(TEXT("/"));

	TArray<FString> Parts;
	Path.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part.Equals(TEXT("."), ESearchCase::CaseSensitive))
		{
			continue;
		}
		if (Part.Equals(TEXT(".."), ESearchCase::CaseSensitive))
		{
			// A '..' with nothing left to remove, as in "../a" or "/..", fails and leaves InPath
			// unchanged, since only the local copy has been edited.
			if (Kept.Num() == 0)
			{
				return false;
			}
			Kept.Pop();
			continue;
		}
		Kept.Add(Part);
	}

	FString Result = bAbsolute ? FString(TEXT("/")) : FString();
	Result += FString::Join(Kept, TEXT("/"));
	// The trailing slash is restored only when some element remains, so "/a/../" becomes "/"
	// rather than "//".
	if (bTrailingSlash && Kept.Num() > 0)
	{
		Result += TEXT("/");
	}
	InPath = Result;
	return true;
}

void FPaths::RemoveDuplicateSlashes(FString& InPath)
{
	// Repeats until no "//" is left, so a run of slashes of any length shrinks to one.
	while (InPath.Contains(TEXT("//"), ESearchCase::CaseSensitive))
	{
		InPath.ReplaceInline(TEXT("//"), TEXT("/"), ESearchCase::CaseSensitive);
	}
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(FString(FPlatformProcess::BaseDir()), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	// An absolute InPath ignores BasePath; a relative one is joined to it with the / operator.
	FString FullPath = IsRelative(InPath) ? BasePath / InPath : InPath;
	NormalizeFilename(FullPath);
	RemoveDuplicateSlashes(FullPath);
	// The result of the collapse is not checked: when '..' would climb above the root, the path is
	// kept as built, dots included.
	CollapseRelativeDirectories(FullPath);
	// A path that collapses to nothing becomes the root "/", so the result is never empty.
	if (FullPath.IsEmpty())
	{
		FullPath = TEXT("/");
	}
	return FullPath;
}

bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
	const FString Target = ConvertRelativePathToFull(InPath);
	// The base is the directory of InRelativeTo, so it is read as a file path: "/p/x/f.txt"
	// relative to "/p/y/g.txt" gives "../x/f.txt".
	const FString Source = GetPath(ConvertRelativePathToFull(FString(InRelativeTo)));

	TArray<FString> TargetParts;
	TArray<FString> SourceParts;
	Target.ParseIntoArray(TargetParts, TEXT("/"), true);
	Source.ParseIntoArray(SourceParts, TEXT("/"), true);

	// Counts the leading elements that both paths share, compared case-sensitively.
	int32 Common = 0;
	while (Common < TargetParts.Num() && Common < SourceParts.Num() &&
		TargetParts[Common].Equals(SourceParts[Common], ESearchCase::CaseSensitive))
	{
		++Common;
	}

	FString Result;
	for (int32 Index = Common; Index < SourceParts.Num(); ++Index)
	{
		// Adds one "../" for each base element below the shared prefix.
		Result += TEXT("../");
	}
	for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
	{
		Result += TargetParts[Index];
		if (Index + 1 < TargetParts.Num())
		{
			Result += TEXT("/");
		}
	}
	InPath = Result;
	return true;
}

FString FPaths::CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix, const TCHAR* Extension)
{
	// Shared across calls and threads, so two calls in the same process during the same tick still
	// produce different names.
	static std::atomic<uint32> Counter{0};
	const FString Directory(Path);
	while (true)
	{
		// The process id is shifted into the high bits and mixed with the cycle counter to
		// separate names across processes; the counter separates calls within one process.
		const uint64 Stamp = FPlatformTime::Cycles64() ^ (uint64(FPlatformProcess::GetCurrentProcessId()) << 40);
		const FString Name = FString::Printf(
			TEXT("%s%08X%08X%08X%s"), Prefix, (uint32)(Stamp >> 32), (uint32)Stamp, Counter.fetch_add(1), Extension);
		const FString Candidate = Directory / Name;
		// Loops until neither a file nor a directory has the name; nothing is created on disk
		// here.
		if (!FileExists(Candidate) && !DirectoryExists(Candidate))
		{
			return Candidate;
		}
	}
}
