// Copyright ZEV. All Rights Reserved.

// The sample scene's preview saved as project assets and written to disk by the editor's save of
// changed packages, then loaded into a fresh editor run (this program again, its "/Game/" on the
// saved content): every asset comes back equal, with the references between them resolved.

#include "AssetRegistry/IAssetRegistry.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "FileHelpers.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "ChildProcess.h"
#include "MeshSavingTestUtils.h"
#include "SavedAssetDescription.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ZEVWeftaEditorTests
{
namespace
{
using namespace std::chrono_literals;

/** Where the fresh run finds the saving run's project content. */
const char* const ContentVariable = "ZEV_SAVED_PROJECT_CONTENT";

/** One line per saved asset, "<object path>\t<description>", as the saving run saw them. */
FString ExpectationsFile(const FString& ContentFolder)
{
	return ContentFolder / TEXT("SavedAssets.txt");
}

std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

TEST(SaveAndLoad, EverySavedAssetLoadsBackEqualIntoAFreshEditorRun)
{
	FSamplePreview Preview;
	Preview.Build();

	BeginProgressNotification(3, FText::FromString(TEXT("Saving")), false);
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Saved"), TEXT("Shirt"), {Preview.Garment});
	EXPECT_EQ(GetProgressNotificationCompleted(), 1);
	// The avatar counts twice: once as a mesh, once for its skeletal source.
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Saved"), TEXT("AvatarPose"), {Preview.Avatar});
	EXPECT_EQ(GetProgressNotificationCompleted(), 3);
	EndProgressNotification();
	ZEVEditorUtils::SaveAsSkeletalMesh(TEXT("/Game/Saved"), TEXT("Avatar"), {Preview.Avatar});

	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyContentPackages(Dirty);
	ASSERT_TRUE(UEditorLoadingAndSavingUtils::SavePackages(Dirty, true));
	TArray<FString> SavedPackages;
	for (const UPackage* Package : Dirty)
	{
		EXPECT_FALSE(Package->IsDirty()) << ToUtf8(Package->GetName());
		SavedPackages.Add(Package->GetName());
	}
	for (const TCHAR* Expected : {TEXT("/Game/Saved/Shirt"), TEXT("/Game/Saved/ShirtGroomComponent0"),
			 TEXT("/Game/Saved/AvatarPose"), TEXT("/Game/Saved/AvatarPose/SSP_MI_Avatar_Skin_Skin_10"),
			 TEXT("/Game/Saved/Avatar"), TEXT("/Game/Saved/Avatar_Skeleton"),
			 TEXT("/Game/Saved/Avatar/MI_Avatar_Skin_Skin_10"), TEXT("/Game/Saved/Avatar/T_Avatar_10")})
	{
		EXPECT_TRUE(SavedPackages.Contains(Expected)) << ToUtf8(Expected);
	}

	// The registry finds one asset per written package file.
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	Registry.ScanPathsSynchronous({TEXT("/Game")}, true);
	TArray<FAssetData> OnDisk;
	Registry.GetAssetsByPath(TEXT("/Game/Saved"), OnDisk, true, true);
	ASSERT_EQ(OnDisk.Num(), SavedPackages.Num());

	FString Expectations;
	for (const FAssetData& Asset : OnDisk)
	{
		UObject* InMemory = FindObject<UObject>(nullptr, *Asset.GetObjectPathString());
		ASSERT_NE(InMemory, nullptr) << ToUtf8(Asset.GetObjectPathString());
		Expectations += Asset.GetObjectPathString() + TEXT("\t") + DescribeSavedAsset(InMemory) + TEXT("\n");
	}
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Expectations, *ExpectationsFile(FPaths::ProjectContentDir())));

	::setenv(ContentVariable, TCHAR_TO_UTF8(*FPaths::ProjectContentDir()), 1);
	ZevTestSupport::FChildProcess FreshRun(std::filesystem::read_symlink("/proc/self/exe").string(),
		{"--gtest_also_run_disabled_tests", "--gtest_filter=SaveAndLoad.DISABLED_TheFreshRunLoadsWhatWasSaved"});
	::unsetenv(ContentVariable);
	ASSERT_TRUE(FreshRun.IsStarted());
	const std::optional<int> ExitCode = FreshRun.WaitForExit(300s);
	ASSERT_TRUE(ExitCode.has_value()) << FreshRun.GetOutput();
	EXPECT_EQ(*ExitCode, 0) << FreshRun.GetOutput();
	EXPECT_NE(
		FreshRun.GetOutput().find("[       OK ] SaveAndLoad.DISABLED_TheFreshRunLoadsWhatWasSaved"), std::string::npos)
		<< FreshRun.GetOutput();
}

// Run only by the test above, in a fresh editor whose "/Game/" is the content it saved.
TEST(SaveAndLoad, DISABLED_TheFreshRunLoadsWhatWasSaved)
{
	const char* Content = std::getenv(ContentVariable);
	ASSERT_NE(Content, nullptr) << "run only by EverySavedAssetLoadsBackEqualIntoAFreshEditorRun";
	FPackageName::UnRegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
	FPackageName::RegisterMountPoint(TEXT("/Game/"), UTF8_TO_TCHAR(Content));
	FString Expectations;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Expectations, *ExpectationsFile(UTF8_TO_TCHAR(Content))));
	TArray<FString> Lines;
	Expectations.ParseIntoArrayLines(Lines);
	ASSERT_FALSE(Lines.IsEmpty());
	for (const FString& Line : Lines)
	{
		FString Path;
		FString Expected;
		ASSERT_TRUE(Line.Split(TEXT("\t"), &Path, &Expected)) << ToUtf8(Line);
		UObject* Loaded = LoadObject<UObject>(nullptr, *Path);
		ASSERT_NE(Loaded, nullptr) << ToUtf8(Path);
		EXPECT_TRUE(Loaded->HasAnyFlags(RF_WasLoaded)) << ToUtf8(Path);
		EXPECT_EQ(ToUtf8(DescribeSavedAsset(Loaded)), ToUtf8(Expected));
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
