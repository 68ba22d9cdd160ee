/*
 * Maps long package names such as /Game/Maps/Level to files on disk and back through a list of
 * mount points, each pairing a root like /Game/ with a content folder. Roots registered at run
 * time are combined with the default /Game/, /Engine/ and /Temp/ roots on every lookup, and a
 * registered root of the same name replaces the default. Converting a name to a file picks the
 * longest matching root, while converting a file to a name takes the first mount point whose
 * folder prefixes the file. Validation checks a name's shape and characters before requiring it to
 * sit under a read-only root or a mounted one.
 */
#include "Misc/PackageName.h"

#include "Misc/Paths.h"
#include "UObject/ObjectMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogPackageName, Log, All);

namespace
{
struct FMountPoint
{
	FString Root;
	FString ContentPath;
};

// Registered roots, longest first so that nested roots win.
TArray<FMountPoint>& RegisteredMountPoints()
{
	// Allocated once and never destroyed, so it stays usable while other statics are torn down.
	static TArray<FMountPoint>* MountPoints = new TArray<FMountPoint>();
	return *MountPoints;
}

FString WithTrailingSlash(const FString& Path)
{
	return Path.EndsWith(TEXT("/")) ? Path : Path + TEXT("/");
}

// The registered roots, then the engine's own, which follow the project
// and engine folders FPaths reports at the time of the call. Without a
// project the project's roots exist but map to no folder.
TArray<FMountPoint> AllMountPoints()
{
	// This is a copy: defaults are added on each call and never stored, so they always follow the
	// current FPaths values.
	TArray<FMountPoint> Result = RegisteredMountPoints();
	const auto AddDefault = [&Result](const TCHAR* Root, const FString& ContentPath) {
		for (const FMountPoint& Existing : Result)
		{
			// A registered root with the same name, in any letter case, takes the place of the
			// default.
			if (Existing.Root.Equals(Root, ESearchCase::IgnoreCase))
			{
				return;
			}
		}
		Result.Add(FMountPoint{Root, ContentPath});
	};
	const bool bHasProject = FPaths::IsProjectFilePathSet();
	AddDefault(TEXT("/Game/"), bHasProject ? FPaths::ProjectContentDir() : FString());
	AddDefault(TEXT("/Engine/"), FPaths::EngineContentDir());
	AddDefault(TEXT("/Temp/"), bHasProject ? FPaths::ProjectSavedDir() : FString());
	return Result;
}

const FMountPoint* FindMountPoint(const TArray<FMountPoint>& MountPoints, const FString& LongPackageName)
{
	const FMountPoint* Best = nullptr;
	for (const FMountPoint& MountPoint : MountPoints)
	{
		// The longest matching root wins whatever the list order; for example, /Game/Sub/A matches
		// /Game/Sub/ rather than /Game/. Among roots of equal length the first one stays.
		if (LongPackageName.StartsWith(MountPoint.Root, ESearchCase::IgnoreCase) &&
			(!Best || MountPoint.Root.Len() > Best->Root.Len()))
		{
			Best = &MountPoint;
		}
	}
	return Best;
}

// Returns false so a caller can write return Fail(...); OutReason may be null.
bool Fail(FText* OutReason, const FString& Reason)
{
	if (OutReason)
	{
		*OutReason = FText::FromString(Reason);
	}
	return false;
}
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	int32 Slash = INDEX_NONE;
	// For example, /Game/Maps/Level gives /Game/Maps and /Level gives the empty string; a name
	// without '/' is returned whole.
	return InLongPackageName.FindLastChar(TEXT('/'), Slash) ? InLongPackageName.Left(Slash) : InLongPackageName;
}

FString FPackageName::GetShortName(const FString& LongName)
{
	int32 Slash = INDEX_NONE;
	// For example, /Game/Maps/Level gives Level.
	return LongName.FindLastChar(TEXT('/'), Slash) ? LongName.RightChop(Slash + 1) : LongName;
}

FName FPackageName::GetShortFName(const FString& LongName)
{
	return FName(GetShortName(LongName));
}

FString FPackageName::GetLongPackageAssetName(const FString& InLongPackageName)
{
	return GetShortName(InLongPackageName);
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	// Cuts at the first dot, so /Game/A.B:C gives /Game/A.
	return InObjectPath.FindChar(TEXT('.'), Dot) ? InObjectPath.Left(Dot) : InObjectPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	// Scans back to the last '.' or ':', so /Game/A.B:C gives C and /Game/A.B gives B.
	for (int32 Index = InObjectPath.Len() - 1; Index >= 0; --Index)
	{
		if (InObjectPath[Index] == TEXT('.') || InObjectPath[Index] == TEXT(':'))
		{
			return InObjectPath.RightChop(Index + 1);
		}
	}
	return InObjectPath;
}

bool FPackageName::IsShortPackageName(const FString& PossiblyLongName)
{
	return !PossiblyLongName.Contains(TEXT("/"));
}

bool FPackageName::IsValidLongPackageName(
	const FString& InLongPackageName, bool bIncludeReadOnlyRoots, FText* OutReason)
{
	if (InLongPackageName.IsEmpty())
	{
		return Fail(OutReason, TEXT("Package name is empty"));
	}
	if (!InLongPackageName.StartsWith(TEXT("/")))
	{
		return Fail(OutReason, FString::Printf(TEXT("Package name '%s' does not start with '/'"), *InLongPackageName));
	}
	// A trailing '/' or a '//' would leave an empty element, as in /Game/ or /Game//A.
	if (InLongPackageName.EndsWith(TEXT("/")) || InLongPackageName.Contains(TEXT("//")))
	{
		return Fail(
			OutReason, FString::Printf(TEXT("Package name '%s' has an empty path element"), *InLongPackageName));
	}
	// The list contains '.', so an object path such as /Game/A.B fails here.
	const FString InvalidCharacters = INVALID_LONGPACKAGE_CHARACTERS;
	for (const TCHAR Character : InLongPackageName)
	{
		int32 Unused = INDEX_NONE;
		if (InvalidCharacters.FindChar(Character, Unused))
		{
			return Fail(OutReason,
				FString::Printf(TEXT("Package name '%s' contains an invalid character"), *InLongPackageName));
		}
	}
	// This is checked before mount points, so /Script/ and /Memory/ names need no mount; they are
	// valid only when bIncludeReadOnlyRoots is set, and the prefix test is case-sensitive.
	const bool bReadOnlyRoot =
		InLongPackageName.StartsWith(TEXT("/Script/")) || InLongPackageName.StartsWith(TEXT("/Memory/"));
	if (bReadOnlyRoot)
	{
		// Fail runs only when the flag is false, and its false then becomes the result.
		return bIncludeReadOnlyRoots ||
			Fail(OutReason, FString::Printf(TEXT("Package name '%s' is under a read-only root"), *InLongPackageName));
	}
	const TArray<FMountPoint> MountPoints = AllMountPoints();
	// Root matching ignores case, so /game/A matches /Game/.
	if (!FindMountPoint(MountPoints, InLongPackageName))
	{
		return Fail(
			OutReason, FString::Printf(TEXT("Package name '%s' is not under a mounted root"), *InLongPackageName));
	}
	return true;
}

bool FPackageName::TryConvertLongPackageNameToFilename(
	const FString& InLongPackageName, FString& OutFilename, const FString& InExtension)
{
	const TArray<FMountPoint> MountPoints = AllMountPoints();
	const FMountPoint* MountPoint = FindMountPoint(MountPoints, InLongPackageName);
	// An unmatched name, or a root with no folder such as /Game/ without a project, has no file.
	if (MountPoint == nullptr || MountPoint->ContentPath.IsEmpty())
	{
		return false;
	}
	// For example, /Game/Maps/Level with folder C:/Proj/Content and .uasset gives
	// C:/Proj/Content/Maps/Level.uasset; the part after the root keeps its own spelling.
	OutFilename =
		WithTrailingSlash(MountPoint->ContentPath) + InLongPackageName.RightChop(MountPoint->Root.Len()) + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	const bool bConverted = TryConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension);
	// Asserts instead of reporting failure; the Try form suits names that may not be mounted.
	checkf(bConverted, TEXT("LongPackageNameToFilename: '%s' is not under a mounted root"), *InLongPackageName);
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(
	const FString& InFilename, FString& OutPackageName, FString* OutFailureReason)
{
	FString Filename = InFilename;
	int32 Dot = INDEX_NONE;
	int32 Slash = INDEX_NONE;
	// Strips an extension only from the last path element: C:/P/Maps/Level.uasset loses .uasset,
	// while C:/P/My.Dir/Level keeps its dot.
	if (Filename.FindLastChar(TEXT('.'), Dot) && (!Filename.FindLastChar(TEXT('/'), Slash) || Dot > Slash))
	{
		Filename = Filename.Left(Dot);
	}
	// Registered mount points come first, and the first folder that prefixes the file wins, not
	// the longest.
	for (const FMountPoint& MountPoint : AllMountPoints())
	{
		const FString Content = WithTrailingSlash(MountPoint.ContentPath);
		// Empty folders are skipped, since their prefix would be just '/' and match every path
		// starting with '/'; the prefix test is case-sensitive.
		if (!MountPoint.ContentPath.IsEmpty() && Filename.StartsWith(Content, ESearchCase::CaseSensitive))
		{
			// For example, C:/Proj/Content/Maps/Level under /Game/ gives /Game/Maps/Level.
			OutPackageName = MountPoint.Root + Filename.RightChop(Content.Len());
			return true;
		}
	}
	if (OutFailureReason)
	{
		*OutFailureReason = FString::Printf(TEXT("'%s' is not in a mounted content folder"), *InFilename);
	}
	return false;
}

const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension(TEXT(".uasset"));
	return Extension;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, FString* OutFilename)
{
	FString Filename;
	// The checks run in order and stop at the first failure, so the disk is touched only for a
	// valid, mounted name.
	if (!IsValidLongPackageName(LongPackageName) ||
		!TryConvertLongPackageNameToFilename(LongPackageName, Filename, GetAssetPackageExtension()) ||
		!FPaths::FileExists(Filename))
	{
		return false;
	}
	// OutFilename is written only on success.
	if (OutFilename)
	{
		*OutFilename = Filename;
	}
	return true;
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	checkf(RootPath.StartsWith(TEXT("/")) && RootPath.EndsWith(TEXT("/")),
		TEXT("Mount point roots look like \"/Name/\", not '%s'"), *RootPath);
	// Any root of the same name is removed first, so registering again replaces its folder instead
	// of adding a duplicate.
	UnRegisterMountPoint(RootPath, FString());
	RegisteredMountPoints().Add(FMountPoint{RootPath, ContentPath});
	UE_LOG(LogPackageName, Log, TEXT("Mounted %s at %s"), *RootPath, *ContentPath);
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	(void)ContentPath;
	// Matches on the root alone, ignoring case; ContentPath plays no part.
	RegisteredMountPoints().RemoveAll([&RootPath](const FMountPoint& MountPoint) {
		return MountPoint.Root.Equals(RootPath, ESearchCase::IgnoreCase);
	});
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	// The default roots are included, so /Game/ exists even without a project.
	for (const FMountPoint& MountPoint : AllMountPoints())
	{
		if (MountPoint.Root.Equals(RootPath, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}
