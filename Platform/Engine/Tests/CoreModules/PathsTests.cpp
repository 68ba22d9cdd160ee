/*
 * Checks the static FPaths helpers as string operations: joining, splitting a path into folder,
 * file name, base name and extension, changing extensions, normalising slashes and collapsing '.'
 * and '..'. Later tests cover relative and full paths, the project folders derived from a project
 * file path, and temporary file names. These last tests use FTestDirectory wherever a folder must
 * really exist. Where several inputs share one check, the cases sit in a table and each failure
 * message carries its input.
 */
#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

namespace
{
TEST(PathsTest, CombineJoinsWithOneSlash)
{
	EXPECT_EQ(FPaths::Combine(TEXT("a"), TEXT("b")), TEXT("a/b"));
	// The trailing slash of 'a/' is reused, not doubled.
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("b")), TEXT("a/b"));
	// Literal and FString arguments can be mixed, and more than two parts chain from left to
	// right.
	EXPECT_EQ(FPaths::Combine(TEXT("/root"), FString(TEXT("b")), TEXT("c.txt")), TEXT("/root/b/c.txt"));
	EXPECT_EQ(FPaths::Combine(FString(), TEXT("b")), TEXT("b"));
}

TEST(PathsTest, SplittingAPath)
{
	// One row per path, listing what each of the four getters must return for it.
	struct FCase
	{
		const TCHAR* Path;
		const TCHAR* PathPart;
		const TCHAR* Clean;
		const TCHAR* Base;
		const TCHAR* Extension;
	};
	// Only the last dot counts, so 'c.tar.gz' has the base 'c.tar'. A dot in a folder name is no
	// extension. Backslashes split like slashes and stay in the folder part. A trailing slash
	// leaves all the file parts empty.
	const FCase Cases[] = {
		{TEXT("/a/b/c.txt"), TEXT("/a/b"), TEXT("c.txt"), TEXT("c"), TEXT("txt")},
		{TEXT("c.tar.gz"), TEXT(""), TEXT("c.tar.gz"), TEXT("c.tar"), TEXT("gz")},
		{TEXT("a.dir/file"), TEXT("a.dir"), TEXT("file"), TEXT("file"), TEXT("")},
		{TEXT("a\\b\\c.ini"), TEXT("a\\b"), TEXT("c.ini"), TEXT("c"), TEXT("ini")},
		{TEXT("/a/b/"), TEXT("/a/b"), TEXT(""), TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Path));
		const FString Path(Case.Path);
		EXPECT_TRUE(FPaths::GetPath(Path).Equals(Case.PathPart, ESearchCase::CaseSensitive));
		EXPECT_TRUE(FPaths::GetCleanFilename(Path).Equals(Case.Clean, ESearchCase::CaseSensitive));
		EXPECT_TRUE(FPaths::GetBaseFilename(Path).Equals(Case.Base, ESearchCase::CaseSensitive));
		EXPECT_TRUE(FPaths::GetExtension(Path).Equals(Case.Extension, ESearchCase::CaseSensitive));
	}
	// Passing true keeps the dot in the returned extension.
	EXPECT_EQ(FPaths::GetExtension(TEXT("x/y.uasset"), true), TEXT(".uasset"));
	// Passing false keeps the folder part and removes only the extension.
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("/x/y.uasset"), false), TEXT("/x/y"));
	// The leaf is the last element even when the path ends in a slash.
	EXPECT_EQ(FPaths::GetPathLeaf(TEXT("/x/y/z/")), TEXT("z"));
}

TEST(PathsTest, ChangeExtensionOnlyReplacesButSetExtensionAlsoAdds)
{
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a/b.txt"), TEXT("ini")), TEXT("a/b.ini"));
	// The new extension is accepted with or without its leading dot.
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a/b.txt"), TEXT(".ini")), TEXT("a/b.ini"));
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a/b.txt"), TEXT("")), TEXT("a/b"));
	// 'b' has no extension because the dot belongs to the folder. So ChangeExtension leaves the
	// path as it is, while SetExtension appends one.
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a.d/b"), TEXT("ini")), TEXT("a.d/b"));
	EXPECT_EQ(FPaths::SetExtension(TEXT("a.d/b"), TEXT("ini")), TEXT("a.d/b.ini"));
	EXPECT_EQ(FPaths::SetExtension(TEXT("a/b.txt"), TEXT(".ini")), TEXT("a/b.ini"));
}

TEST(PathsTest, NormalisingAndCollapsing)
{
	FString Filename(TEXT("C:\\Project\\Content\\A.uasset"));
	FPaths::NormalizeFilename(Filename);
	EXPECT_EQ(Filename, TEXT("C:/Project/Content/A.uasset"));

	struct FDirCase
	{
		const TCHAR* In;
		const TCHAR* Out;
	};
	// Trailing slashes are dropped and backslashes become '/'. A root ('/' or 'C:/') keeps its
	// slash so that it still names the root.
	for (const FDirCase& Case : {FDirCase{TEXT("/a/b/"), TEXT("/a/b")}, FDirCase{TEXT("a\\b\\"), TEXT("a/b")},
			 FDirCase{TEXT("/"), TEXT("/")}, FDirCase{TEXT("C:/"), TEXT("C:/")}})
	{
		FString Directory(Case.In);
		FPaths::NormalizeDirectoryName(Directory);
		EXPECT_TRUE(Directory.Equals(Case.Out, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.In);
	}

	struct FCollapseCase
	{
		const TCHAR* In;
		bool bResult;
		const TCHAR* Out;
	};
	// Collapsing returns false and leaves the path untouched when a '..' would climb above the
	// path's start. './' segments vanish and a trailing slash stays.
	const FCollapseCase CollapseCases[] = {
		{TEXT("a/b/../c"), true, TEXT("a/c")},
		{TEXT("/a/./b/./c/"), true, TEXT("/a/b/c/")},
		{TEXT("/a/b/c/../../d.txt"), true, TEXT("/a/d.txt")},
		{TEXT("../a"), false, TEXT("../a")},
		{TEXT("/a/../../b"), false, TEXT("/a/../../b")},
	};
	for (const FCollapseCase& Case : CollapseCases)
	{
		FString Path(Case.In);
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bResult) << TCHAR_TO_UTF8(Case.In);
		EXPECT_TRUE(Path.Equals(Case.Out, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Path);
	}
}

TEST(PathsTest, RelativeAndFullPaths)
{
	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	EXPECT_TRUE(FPaths::IsRelative(TEXT("../a")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("C:/a")));

	// The relative part is appended to the base and then collapsed, so '/base/dir/../x/./y.txt'
	// becomes '/base/x/y.txt'. An absolute second argument ignores the base.
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../x/./y.txt")), TEXT("/base/x/y.txt"));
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("/abs/z")), TEXT("/abs/z"));
	// Relative paths are taken from the executable's folder.
	EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("sub/f")), FString(FPlatformProcess::BaseDir()) + TEXT("sub/f"));

	FString Path(TEXT("/project/Content/Maps/A.umap"));
	// From '/project/Config/' one '..' reaches '/project', and from there 'Content/Maps/A.umap'
	// follows.
	EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, TEXT("/project/Config/")));
	EXPECT_EQ(Path, TEXT("../Content/Maps/A.umap"));
	Path = TEXT("/project/Content/Maps/A.umap");
	// Without a trailing slash the last element counts as a file.
	EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, TEXT("/project/Content/Other.uasset")));
	EXPECT_EQ(Path, TEXT("Maps/A.umap"));

	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/a/b/c"), TEXT("/a/b")));
	// Folders compare by whole elements, so 'bc' is not under 'b' even though the string starts
	// the same.
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/a/bc"), TEXT("/a/b")));
	EXPECT_TRUE(FPaths::IsSamePath(TEXT("/a/b/../c/"), TEXT("/a/c")));
}

TEST(PathsTest, ProjectFoldersFollowTheProjectFile)
{
	FTestDirectory Directory;
	const FString Previous = FPaths::GetProjectFilePath();
	// The '..' is collapsed when the path is stored, because the next checks expect a plain
	// '<dir>/Game.uproject'.
	FPaths::SetProjectFilePath(FPaths::Combine(Directory.GetPath(), TEXT("Sub/../Game.uproject")));

	const FString ProjectDir = Directory.GetPath() + TEXT("/");
	EXPECT_TRUE(FPaths::IsProjectFilePathSet());
	EXPECT_EQ(FPaths::GetProjectFilePath(), ProjectDir + TEXT("Game.uproject"));
	EXPECT_EQ(FPaths::ProjectDir(), ProjectDir);
	EXPECT_EQ(FPaths::ProjectContentDir(), ProjectDir + TEXT("Content/"));
	EXPECT_EQ(FPaths::ProjectConfigDir(), ProjectDir + TEXT("Config/"));
	EXPECT_EQ(FPaths::ProjectSavedDir(), ProjectDir + TEXT("Saved/"));
	EXPECT_EQ(FPaths::ProjectIntermediateDir(), ProjectDir + TEXT("Intermediate/"));
	EXPECT_EQ(FPaths::GeneratedConfigDir(), ProjectDir + TEXT("Saved/Config/"));
	EXPECT_TRUE(FPaths::EngineDir().EndsWith(TEXT("/")));
	EXPECT_EQ(FPaths::EngineContentDir(), FPaths::EngineDir() + TEXT("Content/"));
	EXPECT_TRUE(FPaths::DirectoryExists(FPaths::EngineDir()));

	// Puts back the project file path read at the start, since that setting outlives this test.
	if (!Previous.IsEmpty())
	{
		FPaths::SetProjectFilePath(Previous);
	}
}

TEST(PathsTest, TempFilenamesAreFreshAndInTheFolder)
{
	FTestDirectory Directory;
	const FString First = FPaths::CreateTempFilename(*Directory.GetPath(), TEXT("Pre"), TEXT(".dat"));
	const FString Second = FPaths::CreateTempFilename(*Directory.GetPath(), TEXT("Pre"), TEXT(".dat"));
	// Two calls with the same prefix and extension give different names, and neither call creates
	// the file itself.
	EXPECT_NE(First, Second);
	EXPECT_EQ(FPaths::GetPath(First), Directory.GetPath());
	EXPECT_TRUE(FPaths::GetCleanFilename(First).StartsWith(TEXT("Pre")));
	EXPECT_EQ(FPaths::GetExtension(First), TEXT("dat"));
	EXPECT_FALSE(FPaths::FileExists(First));
	EXPECT_TRUE(FPaths::DirectoryExists(Directory.GetPath()));
}
}
