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

	// The package and asset names the asset tools make of Base and Suffix.
	static void ExpectUnique(
		const TCHAR* Base, const TCHAR* Suffix, const TCHAR* ExpectedPackage, const TCHAR* ExpectedAsset)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*(FString(Base) + TEXT(" + ") + Suffix)));
		FString Package;
		FString Asset;
		FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools"))
			.Get()
			.CreateUniqueAssetName(Base, Suffix, Package, Asset);
		EXPECT_EQ(Package, ExpectedPackage);
		EXPECT_EQ(Asset, ExpectedAsset);
	}

	FTestDirectory Directory;
	FString ContentDir;
	TArray<UPackage*> Made;
};

TEST_F(UniqueAssetNameTest, AFreeNameIsTakenAsItIsWithItsSuffix)
{
	ExpectUnique(TEXT("/UniqueTest/Out/StaticMesh"), TEXT(""), TEXT("/UniqueTest/Out/StaticMesh"), TEXT("StaticMesh"));
	ExpectUnique(TEXT("/UniqueTest/Out/Shirt"), TEXT("_Skeleton"), TEXT("/UniqueTest/Out/Shirt_Skeleton"),
		TEXT("Shirt_Skeleton"));
}

TEST_F(UniqueAssetNameTest, NamesTakenInMemoryOrOnDiskAreCountedPast)
{
	MakeInMemory(TEXT("/UniqueTest/Out/StaticMesh"));
	MakeOnDisk(TEXT("Out/StaticMesh_1.uasset"));
	MakeInMemory(TEXT("/UniqueTest/Out/StaticMesh_2"));

	ExpectUnique(
		TEXT("/UniqueTest/Out/StaticMesh"), TEXT(""), TEXT("/UniqueTest/Out/StaticMesh_3"), TEXT("StaticMesh_3"));
	// Another folder has its own names.
	ExpectUnique(TEXT("/UniqueTest/Elsewhere/StaticMesh"), TEXT(""), TEXT("/UniqueTest/Elsewhere/StaticMesh"),
		TEXT("StaticMesh"));
}
}
