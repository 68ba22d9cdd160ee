#pragma once

#include "CoreMinimal.h"
#include "Misc/PackageName.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Mounts "/EngineTest/" on the Content folder of a fresh temporary folder and drops every object
// that is not rooted afterwards.
class FEnginePackageTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ContentDir = Directory.GetPath() / TEXT("Content");
		FPackageName::RegisterMountPoint(TEXT("/EngineTest/"), ContentDir);
	}

	void TearDown() override
	{
		CollectGarbage(RF_NoFlags);
		FPackageName::UnRegisterMountPoint(TEXT("/EngineTest/"), ContentDir);
	}

	// Saves the asset's package to its file in the mounted content folder.
	static bool Save(UObject* Asset)
	{
		UPackage* Package = Asset->GetPackage();
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		const FString Filename =
			FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		return UPackage::SavePackage(Package, Asset, *Filename, Args);
	}

	// Drops the assets and their packages from memory, as a later editor run starts without them.
	static void Unload(std::initializer_list<UObject*> Assets)
	{
		TArray<FString> PackageNames;
		for (UObject* Asset : Assets)
		{
			PackageNames.Add(Asset->GetPackage()->GetName());
			Asset->ClearFlags(RF_Standalone);
		}
		CollectGarbage(RF_NoFlags);
		for (const FString& PackageName : PackageNames)
		{
			ASSERT_EQ(FindPackage(nullptr, *PackageName), nullptr) << TCHAR_TO_UTF8(*PackageName);
		}
	}

	FTestDirectory Directory;
	FString ContentDir;
};
