#pragma once

#include "CoreMinimal.h"
#include "LogCapture.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "PackageTestObjects.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Mounts "/PackageTest/" on the Content folder of a fresh temporary folder,
// and drops every object that is not rooted afterwards.
class FPackageFileTest : public testing::Test
{
protected:
	using FLogCapture = ZevWeftaCoreTests::FLogCapture;

	void SetUp() override
	{
		ContentDir = Directory.GetPath() / TEXT("Content");
		FPackageName::RegisterMountPoint(TEXT("/PackageTest/"), ContentDir);
	}

	void TearDown() override
	{
		CollectGarbage(RF_NoFlags);
		FPackageName::UnRegisterMountPoint(TEXT("/PackageTest/"), ContentDir);
	}

	// Saves to the package's own file in the mounted content folder.
	static bool Save(UPackage* Package, UObject* Asset = nullptr, uint32 SaveFlags = SAVE_None)
	{
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		Args.SaveFlags = SaveFlags;
		const FString Filename =
			FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		return UPackage::SavePackage(Package, Asset, *Filename, Args);
	}

	// Forgets everything in memory, as a later editor run starts without it.
	static void Unload(std::initializer_list<const TCHAR*> PackageNames)
	{
		CollectGarbage(RF_NoFlags);
		for (const TCHAR* PackageName : PackageNames)
		{
			ASSERT_EQ(FindPackage(nullptr, PackageName), nullptr)
				<< TCHAR_TO_UTF8(PackageName) << " is still in memory";
		}
	}

	static bool HasLine(const FLogCapture& Log, ELogVerbosity::Type Verbosity, const FString& Part)
	{
		for (const FLogCapture::FLine& Line : Log.GetLines())
		{
			if (Line.Verbosity == Verbosity && Line.Text.Contains(Part))
			{
				return true;
			}
		}
		return false;
	}

	FTestDirectory Directory;
	FString ContentDir;
};
