// Copyright ZEV. All Rights Reserved.

#include "AssetToolsModule.h"
#include "CoreMinimal.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Mounts "/UniqueTest/" on the Content folder of a fresh temporary folder.
class UniqueAssetNameTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ContentDir = Directory.GetPath() / TEXT("Content");
		FPackageName::RegisterMountPoint(TEXT("/UniqueTest/"), ContentDir);
	}

	void TearDown() override
	{
		for (UPackage* Package : Made)
		{
			Package->RemoveFromRoot();
		}
		CollectGarbage(RF_NoFlags);
		FPackageName::UnRegisterMountPoint(TEXT("/UniqueTest/"), ContentDir);
	}

	void MakeInMemory(const TCHAR* PackageName)
	{
		UPackage* Package = CreatePackage(PackageName);
		Package->AddToRoot();
		Made.Add(Package);
	}

	// A package saved by an earlier run: on disk, not loaded.
	void MakeOnDisk(const TCHAR* RelativeFile) const
	{
		Directory.WriteFile(FString(TEXT("Content/")) + RelativeFile, TEXT("{}"));
	}

	static void Unique(const TCHAR* Base, const TCHAR* Suffix, FString& OutPackage, FString& OutAsset)
	{
		FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools"))
			.Get()
			.CreateUniqueAssetName(Base, Suffix, OutPackage, OutAsset);
	}

	FTestDirectory Directory;
	FString ContentDir;
	TArray<UPackage*> Made;
};

TEST_F(UniqueAssetNameTest, AFreeNameIsTakenAsItIsWithItsSuffix)
{
	FString Package;
	FString Asset;
	Unique(TEXT("/UniqueTest/Out/StaticMesh"), TEXT(""), Package, Asset);
	EXPECT_EQ(Package, TEXT("/UniqueTest/Out/StaticMesh"));
	EXPECT_EQ(Asset, TEXT("StaticMesh"));
	Unique(TEXT("/UniqueTest/Out/Shirt"), TEXT("_Skeleton"), Package, Asset);
	EXPECT_EQ(Package, TEXT("/UniqueTest/Out/Shirt_Skeleton"));
	EXPECT_EQ(Asset, TEXT("Shirt_Skeleton"));
}

TEST_F(UniqueAssetNameTest, NamesTakenInMemoryOrOnDiskAreCountedPast)
{
	MakeInMemory(TEXT("/UniqueTest/Out/StaticMesh"));
	MakeOnDisk(TEXT("Out/StaticMesh_1.uasset"));
	MakeInMemory(TEXT("/UniqueTest/Out/StaticMesh_2"));

	FString Package;
	FString Asset;
	Unique(TEXT("/UniqueTest/Out/StaticMesh"), TEXT(""), Package, Asset);
	EXPECT_EQ(Package, TEXT("/UniqueTest/Out/StaticMesh_3"));
	EXPECT_EQ(Asset, TEXT("StaticMesh_3"));

	// Another folder has its own names.
	Unique(TEXT("/UniqueTest/Elsewhere/StaticMesh"), TEXT(""), Package, Asset);
	EXPECT_EQ(Package, TEXT("/UniqueTest/Elsewhere/StaticMesh"));
}
}
