// Copyright ZEV. All Rights Reserved.

// The sample scene's preview saved as project assets and written to disk by the editor's save of
// changed packages, then loaded into a fresh editor run (this program again, its "/Game/" on the
// saved content): every asset comes back equal, with the references between them resolved.

#include "AssetRegistry/IAssetRegistry.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "FileHelpers.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "FreshEditorRun.h"
#include "MeshSavingTestUtils.h"
#include "SavedAssetDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

/** The saved assets the registry finds on disk under /Game/Saved, one description each, sorted. */
std::vector<std::string> DescribeAssetsOnDisk(TFunctionRef<UObject*(const FAssetData&)> GetAsset)
{
	IAssetRegistry& Registry = IAssetRegistry::GetChecked();
	Registry.ScanPathsSynchronous({TEXT("/Game/Saved")}, true);
	TArray<FAssetData> OnDisk;
	Registry.GetAssetsByPath(TEXT("/Game/Saved"), OnDisk, true, true);
	std::vector<std::string> Lines;
	for (const FAssetData& Asset : OnDisk)
	{
		Lines.push_back(ToUtf8(DescribeSavedAsset(GetAsset(Asset))));
	}
	std::sort(Lines.begin(), Lines.end());
	return Lines;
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

	// One asset per written package file, described as this run holds it in memory.
	const std::vector<std::string> Saved = DescribeAssetsOnDisk([](const FAssetData& Asset) {
		return FindObject<UObject>(nullptr, *Asset.GetObjectPathString());
	});
	ASSERT_EQ(Saved.size(), static_cast<size_t>(SavedPackages.Num()));

	const std::vector<std::string> Loaded =
		DescribeInFreshEditorRun("SaveAndLoad.DISABLED_TheFreshRunLoadsWhatWasSaved");
	EXPECT_EQ(Loaded, Saved);
}

// The fresh editor run of the test above: started by it on its saved content, never on its own.
TEST(SaveAndLoad, DISABLED_TheFreshRunLoadsWhatWasSaved)
{
	ASSERT_TRUE(MountStartingRunContent()) << "run only by EverySavedAssetLoadsBackEqualIntoAFreshEditorRun";
	PrintFreshRunLines(DescribeAssetsOnDisk([](const FAssetData& Asset) {
		UObject* Loaded = LoadObject<UObject>(nullptr, *Asset.GetObjectPathString());
		EXPECT_TRUE(Loaded && Loaded->HasAnyFlags(RF_WasLoaded)) << ToUtf8(Asset.GetObjectPathString());
		return Loaded;
	}));
}
} // namespace
} // namespace ZEVWeftaEditorTests
