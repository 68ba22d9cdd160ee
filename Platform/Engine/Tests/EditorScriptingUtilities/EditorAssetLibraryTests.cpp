/*
 * Tests how DoesAssetExist and LoadAsset from UEditorAssetLibrary resolve package and object paths
 * under a mount point placed on a temporary directory. The fixture saves a package that holds a
 * nested object chain and then collects it, so that package exists only as a file. It also keeps a
 * second package rooted in memory and a rooted object in the transient package. A parameterized
 * suite checks the existence answer for each path shape and checks that asking never loads the
 * disk package. A separate test loads from disk, including an inner object.
 */
#include "CoreMinimal.h"
#include "EditorAssetLibrary.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// The same package name is used to save the package and to check that it stays out of memory.
const TCHAR* const DiskPackage = TEXT("/AssetTest/Disk");

// Name becomes the instance's test name and its printed form. bExists is the answer DoesAssetExist
// is expected to give.
struct FAssetPathCase
{
	const char* Name;
	const TCHAR* AssetPath;
	bool bExists;
};

// gtest calls this to show a parameter. Printing only the name keeps failure output short.
void PrintTo(const FAssetPathCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

UObject* MakeAsset(UObject* Outer, const TCHAR* Name)
{
	return NewObject<UObject>(Outer, UObject::StaticClass(), FName(Name), RF_Public | RF_Standalone);
}
}

// "/AssetTest/Memory" holds an asset in memory only; "/AssetTest/Disk" (an asset with
// an object inside it) was saved and then dropped from memory.
class FEditorAssetLibraryTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ContentDir = Directory.GetPath() / TEXT("Content");
		// Maps "/AssetTest/" onto the Content folder of the temporary directory, so package names
		// under it resolve to files there.
		FPackageName::RegisterMountPoint(TEXT("/AssetTest/"), ContentDir);

		UPackage* Disk = CreatePackage(DiskPackage);
		// Builds the chain Disk.Disk:Inner.Deeper: asset Disk in the package, Inner inside it,
		// Deeper inside Inner. The OnDiskObjectInsideTheAsset case and the load test query this
		// path.
		MakeAsset(NewObject<UObject>(MakeAsset(Disk, TEXT("Disk")), UObject::StaticClass(), FName(TEXT("Inner"))),
			TEXT("Deeper"));
		ASSERT_TRUE(UPackage::SavePackage(Disk, nullptr,
			*FPackageName::LongPackageNameToFilename(DiskPackage, FPackageName::GetAssetPackageExtension()),
			FSavePackageArgs()));
		// Collecting with RF_NoFlags lets even standalone objects go, so the saved package leaves
		// memory. The assertion confirms that it did.
		CollectGarbage(RF_NoFlags);
		ASSERT_EQ(FindPackage(nullptr, DiskPackage), nullptr);

		Memory = CreatePackage(TEXT("/AssetTest/Memory"));
		// Rooted so that the collections run during the test do not remove the in-memory package.
		Memory->AddToRoot();
		MakeAsset(Memory, TEXT("Memory"));
		// Scratch exists in the transient package for the whole test. The TheTransientPackage case
		// still expects DoesAssetExist to report false for it.
		Scratch = MakeAsset(GetTransientPackage(), TEXT("Scratch"));
		Scratch->AddToRoot();
	}

	// Unroots both objects before collecting so they are freed, and unmounts only after that
	// collection.
	void TearDown() override
	{
		Memory->RemoveFromRoot();
		Scratch->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
		FPackageName::UnRegisterMountPoint(TEXT("/AssetTest/"), ContentDir);
	}

	FTestDirectory Directory;
	FString ContentDir;
	UPackage* Memory = nullptr;
	UObject* Scratch = nullptr;
};

class FDoesAssetExistTest : public FEditorAssetLibraryTest, public testing::WithParamInterface<FAssetPathCase>
{
};

TEST_P(FDoesAssetExistTest, AnswersWithoutLoading)
{
	EXPECT_EQ(UEditorAssetLibrary::DoesAssetExist(GetParam().AssetPath), GetParam().bExists);
	// Every case also requires that answering did not load the disk package.
	EXPECT_EQ(FindPackage(nullptr, DiskPackage), nullptr) << "the package file is only read";
}

INSTANTIATE_TEST_SUITE_P(EditorAssetLibrary, FDoesAssetExistTest,
	testing::Values(FAssetPathCase{"InMemoryByObjectPath", TEXT("/AssetTest/Memory.Memory"), true},
		FAssetPathCase{"InMemoryByPackageName", TEXT("/AssetTest/Memory"), true},
		FAssetPathCase{"InMemoryPackageWithoutThatObject", TEXT("/AssetTest/Memory.Other"), false},
		FAssetPathCase{"OnDiskByObjectPath", TEXT("/AssetTest/Disk.Disk"), true},
		FAssetPathCase{"OnDiskByPackageName", TEXT("/AssetTest/Disk"), true},
		FAssetPathCase{"OnDiskObjectInsideTheAsset", TEXT("/AssetTest/Disk.Disk:Inner.Deeper"), true},
		FAssetPathCase{"OnDiskPackageWithoutThatObject", TEXT("/AssetTest/Disk.Nothing"), false},
		FAssetPathCase{"NoSuchPackage", TEXT("/AssetTest/Nowhere.Nowhere"), false},
		FAssetPathCase{"UnmountedRoot", TEXT("/Elsewhere/Thing.Thing"), false},
		FAssetPathCase{"NotAPath", TEXT(""), false},
		FAssetPathCase{"TheTransientPackage", TEXT("/Engine/Transient.Scratch"), false}),
	[](const testing::TestParamInfo<FAssetPathCase>& Info) {
	// Uses each case's Name as the instance name.
	return std::string(Info.param.Name);
});

TEST_F(FEditorAssetLibraryTest, LoadAssetReadsThePackageFromDisk)
{
	UObject* Asset = UEditorAssetLibrary::LoadAsset(TEXT("/AssetTest/Disk"));

	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->GetPathName(), TEXT("/AssetTest/Disk.Disk"));
	// Loading the inner path must return the very object that StaticFindObject then finds at that
	// path.
	EXPECT_EQ(UEditorAssetLibrary::LoadAsset(TEXT("/AssetTest/Disk.Disk:Inner.Deeper")),
		StaticFindObject(nullptr, nullptr, TEXT("/AssetTest/Disk.Disk:Inner.Deeper")));
	EXPECT_EQ(UEditorAssetLibrary::LoadAsset(TEXT("/AssetTest/Disk.Nothing")), nullptr);
	EXPECT_EQ(UEditorAssetLibrary::LoadAsset(TEXT("/AssetTest/Nowhere")), nullptr);
}
