/*
 * These tests cover references between packages. SaveCycle builds two packages whose objects point
 * at each other, saves both and unloads them, so every test loads from files alone. The tests load
 * from either side of the cycle and check four things: each path resolves to the one existing
 * object, the asset's PostLoad sees the part's Value, and a missing package or object gives null
 * and a warning. A parameterised suite arranges references a file cannot hold, and checks that the
 * save is refused, that nothing is written and that the package stays dirty.
 */
#include "PackageTestFixture.h"

#include "HAL/FileManager.h"
#include "Templates/Casts.h"
#include "UObject/SoftObjectPath.h"

// References between packages, and what loading does when a package or an object is missing.

namespace
{
// These names lie under the mounted root, so they map to Cycle/First.uasset and
// Cycle/Second.uasset in the Content folder.
const TCHAR* const FirstName = TEXT("/PackageTest/Cycle/First");
const TCHAR* const SecondName = TEXT("/PackageTest/Cycle/Second");
}

class FPackageReferenceTest : public FPackageFileTest
{
protected:
	// First's asset refers to Second's part, which refers back to First's asset.
	void SaveCycle()
	{
		UPackage* First = CreatePackage(FirstName);
		UPackage* Second = CreatePackage(SecondName);
		// RF_Public is what lets another package refer to these objects; the
		// APrivateObjectOfAnotherPackage case shows a private target makes the save fail.
		UPackageTestAsset* Asset = NewObject<UPackageTestAsset>(First, TEXT("First"), RF_Public | RF_Standalone);
		UPackageTestPart* Part = NewObject<UPackageTestPart>(Second, TEXT("Second"), RF_Public | RF_Standalone);
		Part->Value = 21;
		Part->Back = Asset;
		Asset->OtherPackageRef = Part;
		// Second is still only in memory when First is saved; the reference is written as a path
		// into it.
		ASSERT_TRUE(Save(First));
		ASSERT_TRUE(Save(Second));
		// Unload runs garbage collection and asserts that neither package survived it, so the
		// loads below must come from disk.
		Unload({FirstName, SecondName});
	}
};

TEST_F(FPackageReferenceTest, AReferencedPackageIsLoadedOnDemandEvenInACycle)
{
	SaveCycle();

	UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, TEXT("/PackageTest/Cycle/First.First"));

	ASSERT_NE(Asset, nullptr);
	ASSERT_NE(Asset->OtherPackageRef, nullptr);
	EXPECT_EQ(Asset->OtherPackageRef->GetPackage()->GetName(), SecondName);
	EXPECT_EQ(Asset->OtherPackageRef->Value, 21);
	// Back was read from Second's file while First was still loading; it must be that same object,
	// not a second copy.
	EXPECT_EQ(Asset->OtherPackageRef->Back.Get(), Asset) << "the cycle closes on the object already loading";
	// 21 shows that the asset's PostLoad ran only after Second's Value had been read.
	EXPECT_EQ(Asset->PostLoadSawOtherValue, 21);
}

// Part reads Back before Value, so loading First happens while the part is half read. The asset's
// PostLoad must still wait until Second is finished, or it would see 0.
TEST_F(FPackageReferenceTest, PostLoadWaitsUntilThePackageThatAskedForTheLoadIsRead)
{
	SaveCycle();

	// Second's part loads First, whose asset refers back to the part before its value is read.
	UPackageTestPart* Part = LoadObject<UPackageTestPart>(nullptr, TEXT("/PackageTest/Cycle/Second.Second"));

	ASSERT_NE(Part, nullptr);
	const UPackageTestAsset* Asset = Cast<UPackageTestAsset>(Part->Back);
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->PostLoadSawOtherValue, 21);
}

TEST_F(FPackageReferenceTest, EveryWayOfLoadingByPathFindsTheSameObject)
{
	SaveCycle();
	const TCHAR* const Path = TEXT("/PackageTest/Cycle/Second.Second");

	// Resolving a soft path loads the package when it is not in memory.
	UObject* BySoftPath = FSoftObjectPath(Path).TryLoad();

	ASSERT_NE(BySoftPath, nullptr);
	EXPECT_TRUE(BySoftPath->IsA<UPackageTestPart>());
	EXPECT_EQ(LoadObject<UPackageTestPart>(nullptr, Path), BySoftPath);
	EXPECT_EQ(StaticLoadObject(UPackageTestPart::StaticClass(), nullptr, Path), BySoftPath);
	// LoadPackage on a package already in memory returns that package rather than reading the file
	// again.
	EXPECT_EQ(LoadPackage(nullptr, SecondName, LOAD_None), BySoftPath->GetPackage());
	EXPECT_EQ(FindPackage(nullptr, SecondName), BySoftPath->GetPackage());
	// LOAD_NoWarn only keeps the log quiet; a class mismatch still gives null.
	EXPECT_EQ(LoadObject<UPackageTestAsset>(nullptr, Path, nullptr, LOAD_NoWarn), nullptr) << "wrong class";
}

TEST_F(FPackageReferenceTest, AMissingPackageOrObjectGivesNullAndAWarning)
{
	SaveCycle();
	FLogCapture Log(TEXT("LogUObjectGlobals"));

	EXPECT_EQ(LoadPackage(nullptr, TEXT("/PackageTest/Nowhere"), LOAD_None), nullptr);
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("/PackageTest/Nowhere")));
	// This package exists but holds no such object.
	EXPECT_EQ(LoadObject<UPackageTestPart>(nullptr, TEXT("/PackageTest/Cycle/Second.Missing")), nullptr);
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("Failed to find object")));
	// A failed object lookup does not unload the package that was read to look for it.
	EXPECT_NE(FindPackage(nullptr, SecondName), nullptr) << "the package itself was there to load";
	// /Unmounted/ is not a mount point, so no file is looked for at all.
	EXPECT_EQ(LoadObject<UPackageTestPart>(nullptr, TEXT("/Unmounted/Thing.Thing")), nullptr);
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/PackageTest/Nowhere")));
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Unmounted/Thing")));
}

TEST_F(FPackageReferenceTest, AReferenceToAPackageThatIsGoneIsClearedAndTheRestLoads)
{
	SaveCycle();
	// The file is deleted after both packages were saved, so First's file still names
	// Second.Second.
	ASSERT_TRUE(IFileManager::Get().Delete(*(ContentDir / TEXT("Cycle/Second.uasset"))));
	FLogCapture Log(TEXT("LogLinker"));

	UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, TEXT("/PackageTest/Cycle/First.First"));

	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->OtherPackageRef, nullptr);
	// -1 is what PostLoad records for a null reference, unlike the field's -2 default, so PostLoad
	// ran on the asset.
	EXPECT_EQ(Asset->PostLoadSawOtherValue, -1);
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Warning, TEXT("/PackageTest/Cycle/Second.Second")));
}

// References a saved package may not hold. Each case sets one up from the asset
// being saved; the save is refused with an error naming the referenced object.
struct FRefusedReference
{
	// The name is used both for printing and as the test-name suffix, so it must be a valid
	// identifier.
	const char* Name;
	// Returns the object the asset now references.
	UObject* (*Arrange)(UPackageTestAsset* Asset);
};

// Without this, gtest would print the case as raw bytes.
void PrintTo(const FRefusedReference& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FRefusedSaveTest : public FPackageFileTest, public testing::WithParamInterface<FRefusedReference>
{
};

TEST_P(FRefusedSaveTest, TheSaveIsRefusedWithAnErrorAndNothingIsWritten)
{
	UPackage* Package = CreatePackage(TEXT("/PackageTest/Refused"));
	UPackageTestAsset* Asset = NewObject<UPackageTestAsset>(Package, TEXT("Refused"), RF_Public | RF_Standalone);
	// Arrange runs once the asset exists, so it can create inner objects of it.
	UObject* Target = GetParam().Arrange(Asset);
	// Dirtied first, so the test can check that a refused save leaves the flag set.
	Asset->MarkPackageDirty();
	FLogCapture Log(TEXT("LogSavePackage"));

	EXPECT_FALSE(Save(Package, Asset));

	// Target is still in memory after the failed save, so its name can be read.
	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Error, Target->GetName())) << "the error names the referenced object";
	// DoesPackageExist looks for the file, so false means nothing was written.
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/PackageTest/Refused")));
	EXPECT_TRUE(Package->IsDirty());
}

INSTANTIATE_TEST_SUITE_P(PackageFile, FRefusedSaveTest,
	testing::Values(FRefusedReference{"AnObjectOfTheTransientPackage",
						[](UPackageTestAsset* Asset) -> UObject* {
							// The object lives in the transient package, which is never saved.
							Asset->InnerRef = NewObject<UPackageTestPart>(GetTransientPackage(), TEXT("TransientPart"));
							return Asset->InnerRef;
						}},
		FRefusedReference{"ATransientObjectOfTheSamePackage",
			[](UPackageTestAsset* Asset) -> UObject* {
				// The object is inside the same package, but RF_Transient keeps it out of the
				// file.
				Asset->InnerRef = NewObject<UPackageTestPart>(Asset, TEXT("Scratch"), RF_Transient);
				return Asset->InnerRef;
			}},
		FRefusedReference{"APrivateObjectOfAnotherPackage",
			[](UPackageTestAsset* Asset) -> UObject* {
				UPackage* Other = CreatePackage(TEXT("/PackageTest/Other"));
				// No RF_Public is passed, so the object is private to /PackageTest/Other.
				Asset->OtherPackageRef = NewObject<UPackageTestPart>(Other, TEXT("Private"));
				return Asset->OtherPackageRef;
			}},
		FRefusedReference{"ATransientObjectReachedThroughAStructInAMap",
			[](UPackageTestAsset* Asset) -> UObject* {
				// Leaf is copied into the map, so the returned pointer is the same object the
				// map's copy holds.
				FPackageTestLeaf Leaf;
				Leaf.Ref = NewObject<UPackageTestPart>(GetTransientPackage(), TEXT("Nested"));
				Asset->LeafMap.Add(1, Leaf);
				return Leaf.Ref;
			}}),
	[](const testing::TestParamInfo<FRefusedReference>& Info) {
	return std::string(Info.param.Name);
});

// A strong reference to this object would make the save fail. A weak one is allowed and is written
// as null, and the object itself is left out of the file.
TEST_F(FPackageFileTest, TransientObjectsAreLeftOutAndWeakReferencesToThemSavedAsNull)
{
	UPackage* Package = CreatePackage(TEXT("/PackageTest/Weak"));
	UPackageTestAsset* Asset = NewObject<UPackageTestAsset>(Package, TEXT("Weak"), RF_Public);
	UPackageTestPart* Scratch = NewObject<UPackageTestPart>(Asset, TEXT("Scratch"), RF_Transient);
	Asset->WeakRef = Scratch;
	ASSERT_TRUE(Save(Package));
	Unload({TEXT("/PackageTest/Weak")});

	UPackageTestAsset* Loaded = LoadObject<UPackageTestAsset>(nullptr, TEXT("/PackageTest/Weak.Weak"));

	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->WeakRef.Get(), nullptr);
	EXPECT_EQ(FindObject<UPackageTestPart>(Loaded, TEXT("Scratch")), nullptr);
}

TEST_F(FPackageFileTest, TheTransientPackageIsNeverSaved)
{
	FLogCapture Log(TEXT("LogSavePackage"));
	const FString Filename = ContentDir / TEXT("Transient.uasset");

	// The asset is nullptr and the filename is explicit, so the refusal comes from the package
	// being transient and not from its path.
	EXPECT_FALSE(UPackage::SavePackage(GetTransientPackage(), nullptr, *Filename, FSavePackageArgs()));

	EXPECT_TRUE(HasLine(Log, ELogVerbosity::Error, TEXT("transient")));
	// No file is created, not even an empty one.
	EXPECT_FALSE(IFileManager::Get().FileExists(*Filename));
}
