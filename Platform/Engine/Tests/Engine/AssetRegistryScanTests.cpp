/*
 * Checks that AssetRegistry scans of a mounted folder report what the saved package files hold.
 * Each test creates assets in packages under "/EngineTest/", saves them with
 * FEnginePackageTest::Save into the Content folder that the fixture mounts, and then calls
 * ScanPathsSynchronous before querying. The first test unloads its packages first, so only the
 * files can supply results. The second keeps its texture in memory and registered while scanning
 * its file. OnDiskPaths turns query results into sorted strings so that a whole result set
 * compares as one array.
 */
#include "CoreMinimal.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/SubsurfaceProfile.h"
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "Modules/ModuleManager.h"

#include "EnginePackageTest.h"

#include <gtest/gtest.h>

// Scanning a content path reads the package files as they are on disk: the public objects
// directly in each package become assets on disk, files gone since are forgotten, and an asset
// in memory stands for the file of its path.

namespace
{
// The query is recursive (third argument true), and bOnlyOnDisk is passed through. Each entry
// reads, for example, "/EngineTest/Scan/T_Wool.T_Wool /Script/Engine.Texture2D", and the list is
// sorted so registry order does not matter.
TArray<FString> OnDiskPaths(IAssetRegistry& Registry, const TCHAR* Path, bool bOnlyOnDisk = true)
{
	TArray<FAssetData> Assets;
	Registry.GetAssetsByPath(FName(Path), Assets, true, bOnlyOnDisk);
	TArray<FString> Paths;
	for (const FAssetData& Asset : Assets)
	{
		Paths.Add(Asset.GetObjectPathString() + TEXT(" ") + Asset.AssetClassPath.ToString());
	}
	Paths.Sort();
	return Paths;
}

class AssetRegistryScan : public FEnginePackageTest
{
};

TEST_F(AssetRegistryScan, FindsTheAssetsOfPackageFilesAndForgetsFilesThatAreGone)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	UTexture2D* Texture = NewObject<UTexture2D>(
		CreatePackage(TEXT("/EngineTest/Scan/T_Wool")), TEXT("T_Wool"), RF_Public | RF_Standalone);
	USubsurfaceProfile* Profile = NewObject<USubsurfaceProfile>(
		CreatePackage(TEXT("/EngineTest/Scan/Deep/SSP_Skin")), TEXT("SSP_Skin"), RF_Public | RF_Standalone);
	// A private object beside it is no asset.
	NewObject<UTexture2D>(Profile->GetPackage(), TEXT("Private"), RF_Standalone);
	// Later checks depend on these files, so a failed save stops the test.
	ASSERT_TRUE(Save(Texture));
	ASSERT_TRUE(Save(Profile));
	// After Unload both packages are gone from memory, so the registry can learn about them only
	// from a scan.
	Unload({Texture, Profile});
	EXPECT_TRUE(OnDiskPaths(Registry, TEXT("/EngineTest/Scan")).IsEmpty()) << "nothing is read before a scan";

	// Scanning the root "/EngineTest" also reaches the nested Deep folder. The expected list holds
	// SSP_Skin but not "Private", which lacks RF_Public.
	Registry.ScanPathsSynchronous({TEXT("/EngineTest")});

	EXPECT_EQ(OnDiskPaths(Registry, TEXT("/EngineTest/Scan")),
		(TArray<FString>{TEXT("/EngineTest/Scan/Deep/SSP_Skin.SSP_Skin /Script/Engine.SubsurfaceProfile"),
			TEXT("/EngineTest/Scan/T_Wool.T_Wool /Script/Engine.Texture2D")}));
	EXPECT_TRUE(Registry.GetAssetByObjectPath(FSoftObjectPath(TEXT("/EngineTest/Scan/T_Wool.T_Wool"))).IsValid());
	// A null FindPackage shows the scan read the file without loading the package.
	EXPECT_EQ(FindPackage(nullptr, TEXT("/EngineTest/Scan/T_Wool")), nullptr) << "a scan loads nothing";

	// Deletes T_Wool's file. Rescanning only "/EngineTest/Scan" is enough for the registry to drop
	// it.
	ASSERT_TRUE(IFileManager::Get().Delete(*FPackageName::LongPackageNameToFilename(
		TEXT("/EngineTest/Scan/T_Wool"), FPackageName::GetAssetPackageExtension())));
	Registry.ScanPathsSynchronous({TEXT("/EngineTest/Scan")});

	EXPECT_EQ(OnDiskPaths(Registry, TEXT("/EngineTest/Scan")),
		(TArray<FString>{TEXT("/EngineTest/Scan/Deep/SSP_Skin.SSP_Skin /Script/Engine.SubsurfaceProfile")}));
}

TEST_F(AssetRegistryScan, AnAssetInMemoryStandsForTheFileOfItsPath)
{
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
	UTexture2D* Texture = NewObject<UTexture2D>(
		CreatePackage(TEXT("/EngineTest/Shadow/T_Silk")), TEXT("T_Silk"), RF_Public | RF_Standalone);
	ASSERT_TRUE(Save(Texture));
	// Registered after saving, so both memory and disk describe the same object path.
	FAssetRegistryModule::AssetCreated(Texture);

	Registry.ScanPathsSynchronous({TEXT("/EngineTest/Shadow")});

	// Both queries return a single entry, so the in-memory asset and its file are not listed
	// twice, and an on-disk-only query still finds it.
	EXPECT_EQ(OnDiskPaths(Registry, TEXT("/EngineTest/Shadow"), false),
		(TArray<FString>{TEXT("/EngineTest/Shadow/T_Silk.T_Silk /Script/Engine.Texture2D")}));
	EXPECT_EQ(OnDiskPaths(Registry, TEXT("/EngineTest/Shadow"), true),
		(TArray<FString>{TEXT("/EngineTest/Shadow/T_Silk.T_Silk /Script/Engine.Texture2D")}));
	// Unregistering and clearing RF_Standalone let the fixture's TearDown collection reclaim the
	// texture before the mount point is removed.
	FAssetRegistryModule::AssetDeleted(Texture);
	Texture->ClearFlags(RF_Standalone);
}
} // namespace
