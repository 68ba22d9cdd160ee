/*
 * SaveEverything builds two packages. A shared package holds one part. An asset package holds an
 * asset with an edge value in every kind of reflected property, two levels of inner objects,
 * references into both packages, and bulk blobs in two of its objects. Both packages are saved and
 * then unloaded. The tests load by path and compare every value, the flags, the order of PostLoad,
 * the file layout, and whether a re-save gives identical text. The remaining tests cover default
 * subobjects, the dirty flag and removal of a stale bulk file.
 */
#include "PackageTestFixture.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "UObject/UObjectHash.h"

#include <cmath>
#include <limits>

namespace
{
const TCHAR* const SharedPackageName = TEXT("/PackageTest/Parts/Shared");
const TCHAR* const AssetPackageName = TEXT("/PackageTest/Assets/Everything");
const TCHAR* const AssetPath = TEXT("/PackageTest/Assets/Everything.Everything");

// The bytes are always the same for a given size and seed, and the cast wraps: index 40 with seed
// 1 gives 281, stored as 25. Different seeds tell the two blobs apart.
TArray<uint8> Pattern(int32 Size, uint8 Seed)
{
	TArray<uint8> Bytes;
	for (int32 Index = 0; Index < Size; ++Index)
	{
		Bytes.Add(uint8(Index * 7 + Seed));
	}
	return Bytes;
}

// Scratch is set to 99 so that getting 3 back after the load proves the transient member was not
// saved.
FPackageTestLeaf Leaf(int32 Count, const TCHAR* Label, UObject* Ref)
{
	FPackageTestLeaf Result;
	Result.Count = Count;
	Result.Label = Label;
	Result.Ref = Ref;
	Result.Scratch = 99;
	return Result;
}

void ExpectLeaf(const FPackageTestLeaf& Actual, int32 Count, const TCHAR* Label, const UObject* Ref)
{
	EXPECT_EQ(Actual.Count, Count);
	EXPECT_EQ(Actual.Label, Label);
	EXPECT_EQ(Actual.Ref.Get(), Ref);
	EXPECT_EQ(Actual.Scratch, 3) << "transient struct members come back as constructed";
}

// EXPECT rather than ASSERT, so an unreadable file yields an empty string and the comparison that
// follows fails.
FString ReadText(const FString& Filename)
{
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *Filename)) << TCHAR_TO_UTF8(*Filename);
	return Text;
}
}

// An asset with a value in every kind of property, inner objects, a reference
// into another package and bulk data; saved, forgotten, then loaded back.
class FPackageRoundTripTest : public FPackageFileTest
{
protected:
	void SaveEverything()
	{
		// Shared is saved before the asset package exists, so its file holds only the one part and
		// no blobs.
		UPackage* SharedPackage = CreatePackage(SharedPackageName);
		UPackageTestPart* Shared =
			NewObject<UPackageTestPart>(SharedPackage, TEXT("Shared"), RF_Public | RF_Standalone);
		Shared->Value = 5;
		ASSERT_TRUE(Save(SharedPackage));

		UPackage* Package = CreatePackage(AssetPackageName);
		UPackageTestAsset* Asset =
			NewObject<UPackageTestAsset>(Package, TEXT("Everything"), RF_Public | RF_Standalone | RF_Transactional);
		// Passing no flags makes Inner private; the flags test checks that it stays private.
		UPackageTestPart* Inner = NewObject<UPackageTestPart>(Asset, TEXT("Inner"));
		UPackageTestPart* Deeper = NewObject<UPackageTestPart>(Inner, TEXT("Deeper"));
		Inner->Value = 10;
		Inner->Back = Asset;
		Deeper->Value = 11;
		Deeper->Back = Inner;

		// These are the extremes of every integer width, so a wrong sign or width would change a
		// value.
		Asset->Int8Value = -128;
		Asset->Int16Value = -32768;
		Asset->Int32Value = std::numeric_limits<int32>::min();
		Asset->Int64Value = std::numeric_limits<int64>::min();
		Asset->UInt8Value = 255;
		Asset->UInt16Value = 65535;
		Asset->UInt32Value = std::numeric_limits<uint32>::max();
		Asset->UInt64Value = std::numeric_limits<uint64>::max();
		// 0.1f has no exact binary form, and the check after the load is exact, so the stored form
		// must give back the same float.
		Asset->FloatValue = 0.1f;
		// Negative infinity checks a value outside the finite range.
		Asset->DoubleValue = -std::numeric_limits<double>::infinity();
		Asset->bNativeBool = true;
		Asset->bBitfield = 1;
		// Quotes, non-ASCII characters, a newline and a tab all need escaping in a text file.
		Asset->Text = TEXT("Stoff \"\u00D6l\" \u2713\n\ttab");
		Asset->Name = FName(TEXT("M_ZEV_Matte"));
		Asset->DisplayText = FText::FromString(TEXT("Matte fabric"));
		// Metallic is 300: too large for a byte, but it fits the enum's int16.
		Asset->Shade = EPackageTestShade::Metallic;
		// Legacy is held in a byte through TEnumAsByte.
		Asset->Legacy = ETestLegacy::Beta;
		Asset->Location = FVector(1.5, -2.0, 3.25);
		Asset->Rotation = FRotator(10.0, 20.0, 30.0);
		// 0.6² + 0.8² = 1, so this is already a unit quaternion and comes back exactly as given.
		Asset->Transform.SetComponents(FQuat(0.0, 0.0, 0.6, 0.8), FVector(1.0, 2.0, 3.0), FVector(2.0, 2.0, 0.5));
		Asset->Color = FColor(10, 20, 30, 40);
		Asset->Branch.Leaf = Leaf(4, TEXT("leaf"), Deeper);
		// These two leaves put a null reference and a cross-package reference inside an array of
		// structs.
		Asset->Branch.Leaves = {Leaf(1, TEXT("one"), nullptr), Leaf(2, TEXT("two"), Shared)};
		Asset->Branch.Tint = FLinearColor(0.1f, 0.2f, 0.3f, 0.4f);
		Asset->Numbers = {3, 1, 2};
		Asset->LeafArray = {Leaf(8, TEXT("array"), Inner)};
		Asset->Counts = {{TEXT("a"), 1}, {TEXT("b"), 2}};
		Asset->NamedRefs.Add(FName(TEXT("inner")), Inner);
		Asset->NamedRefs.Add(FName(TEXT("shared")), Shared);
		// A null value keeps its key; the test checks that "none" is still present after the load.
		Asset->NamedRefs.Add(FName(TEXT("none")), nullptr);
		// Through a map of structs, the asset refers back to itself.
		Asset->LeafMap.Add(7, Leaf(9, TEXT("mapped"), Asset));
		Asset->Tags = {FName(TEXT("x")), FName(TEXT("y"))};
		Asset->NumberSet = {5, 6};
		Asset->InnerRef = Inner;
		Asset->OtherPackageRef = Shared;
		// Deeper is kept alive by strong references, so this weak reference still resolves after
		// the load.
		Asset->WeakRef = Deeper;
		Asset->SoftRef = Shared;
		// This path names no existing package; it is saved as text and never resolved.
		Asset->SoftPath = FSoftObjectPath(TEXT("/PackageTest/Nowhere/Thing.Thing"));
		Asset->ClassRef = UPackageTestPart::StaticClass();
		// 99 is not saved, so the load gives back the constructor's 7.
		Asset->TransientNumber = 99;
		Asset->Payload = Pattern(300, 1);

		// A second asset's blob lies after the first one's in the bulk file.
		UPackageTestAsset* Second = NewObject<UPackageTestAsset>(Package, TEXT("Second"), RF_Public);
		Second->Payload = Pattern(17, 200);

		Asset->MarkPackageDirty();
		// The asset is passed to Save, and the package must be clean afterwards.
		ASSERT_TRUE(Save(Package, Asset));
		EXPECT_FALSE(Package->IsDirty());
		// Both packages are unloaded so that loading the asset has to read Shared on demand.
		Unload({AssetPackageName, SharedPackageName});
	}
};

TEST_F(FPackageRoundTripTest, EveryKindOfPropertyComesBack)
{
	SaveEverything();

	UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, AssetPath);

	ASSERT_NE(Asset, nullptr);
	UPackage* SharedPackage = FindPackage(nullptr, SharedPackageName);
	ASSERT_NE(SharedPackage, nullptr) << "the referenced package is loaded on demand";
	UPackageTestPart* Shared = FindObject<UPackageTestPart>(SharedPackage, TEXT("Shared"));
	ASSERT_NE(Shared, nullptr);
	EXPECT_EQ(Shared->Value, 5);
	UPackageTestPart* Inner = FindObject<UPackageTestPart>(Asset, TEXT("Inner"));
	ASSERT_NE(Inner, nullptr);
	UPackageTestPart* Deeper = FindObject<UPackageTestPart>(Inner, TEXT("Deeper"));
	ASSERT_NE(Deeper, nullptr);
	EXPECT_EQ(Inner->Value, 10);
	EXPECT_EQ(Inner->Back.Get(), Asset);
	EXPECT_EQ(Deeper->Value, 11);
	EXPECT_EQ(Deeper->Back.Get(), Inner);

	EXPECT_EQ(Asset->Int8Value, -128);
	EXPECT_EQ(Asset->Int16Value, -32768);
	EXPECT_EQ(Asset->Int32Value, std::numeric_limits<int32>::min());
	EXPECT_EQ(Asset->Int64Value, std::numeric_limits<int64>::min());
	EXPECT_EQ(Asset->UInt8Value, 255);
	EXPECT_EQ(Asset->UInt16Value, 65535);
	EXPECT_EQ(Asset->UInt32Value, std::numeric_limits<uint32>::max());
	EXPECT_EQ(Asset->UInt64Value, std::numeric_limits<uint64>::max());
	EXPECT_EQ(Asset->FloatValue, 0.1f);
	EXPECT_EQ(Asset->DoubleValue, -std::numeric_limits<double>::infinity());
	EXPECT_TRUE(Asset->bNativeBool);
	EXPECT_EQ(Asset->bBitfield, 1);
	EXPECT_EQ(Asset->Text, TEXT("Stoff \"\u00D6l\" \u2713\n\ttab"));
	EXPECT_EQ(Asset->Name, FName(TEXT("M_ZEV_Matte")));
	EXPECT_EQ(Asset->DisplayText.ToString(), TEXT("Matte fabric"));
	EXPECT_EQ(Asset->Shade, EPackageTestShade::Metallic);
	EXPECT_EQ(Asset->Legacy, ETestLegacy::Beta);
	EXPECT_EQ(Asset->Location, FVector(1.5, -2.0, 3.25));
	EXPECT_EQ(Asset->Rotation, FRotator(10.0, 20.0, 30.0));
	EXPECT_EQ(Asset->Transform.GetRotation(), FQuat(0.0, 0.0, 0.6, 0.8));
	EXPECT_EQ(Asset->Transform.GetTranslation(), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Asset->Transform.GetScale3D(), FVector(2.0, 2.0, 0.5));
	EXPECT_EQ(Asset->Color, FColor(10, 20, 30, 40));
	ExpectLeaf(Asset->Branch.Leaf, 4, TEXT("leaf"), Deeper);
	ASSERT_EQ(Asset->Branch.Leaves.Num(), 2);
	ExpectLeaf(Asset->Branch.Leaves[0], 1, TEXT("one"), nullptr);
	ExpectLeaf(Asset->Branch.Leaves[1], 2, TEXT("two"), Shared);
	EXPECT_EQ(Asset->Branch.Tint, FLinearColor(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_EQ(Asset->Numbers, TArray<int32>({3, 1, 2}));
	ASSERT_EQ(Asset->LeafArray.Num(), 1);
	ExpectLeaf(Asset->LeafArray[0], 8, TEXT("array"), Inner);
	EXPECT_EQ(Asset->Counts.Num(), 2);
	EXPECT_EQ(Asset->Counts.FindRef(TEXT("a")), 1);
	EXPECT_EQ(Asset->Counts.FindRef(TEXT("b")), 2);
	EXPECT_EQ(Asset->NamedRefs.Num(), 3);
	EXPECT_EQ(Asset->NamedRefs.FindRef(FName(TEXT("inner"))).Get(), Inner);
	EXPECT_EQ(Asset->NamedRefs.FindRef(FName(TEXT("shared"))).Get(), Shared);
	ASSERT_TRUE(Asset->NamedRefs.Contains(FName(TEXT("none"))));
	EXPECT_EQ(Asset->NamedRefs.FindRef(FName(TEXT("none"))).Get(), nullptr);
	ASSERT_TRUE(Asset->LeafMap.Contains(7));
	ExpectLeaf(Asset->LeafMap[7], 9, TEXT("mapped"), Asset);
	EXPECT_EQ(Asset->Tags.Num(), 2);
	EXPECT_TRUE(Asset->Tags.Contains(FName(TEXT("x"))) && Asset->Tags.Contains(FName(TEXT("y"))));
	EXPECT_EQ(Asset->NumberSet.Num(), 2);
	EXPECT_TRUE(Asset->NumberSet.Contains(5) && Asset->NumberSet.Contains(6));
	EXPECT_EQ(Asset->InnerRef.Get(), Inner);
	EXPECT_EQ(Asset->OtherPackageRef.Get(), Shared);
	EXPECT_EQ(Asset->WeakRef.Get(), Deeper);
	EXPECT_EQ(Asset->SoftRef.Get(), Shared);
	EXPECT_EQ(Asset->SoftPath.ToString(), TEXT("/PackageTest/Nowhere/Thing.Thing"));
	EXPECT_EQ(Asset->ClassRef.Get(), UPackageTestPart::StaticClass());
	EXPECT_EQ(Asset->TransientNumber, 7) << "transient properties keep the constructor's value";
	EXPECT_EQ(Asset->Payload, Pattern(300, 1));
	const UPackageTestAsset* Second = FindObject<UPackageTestAsset>(Asset->GetPackage(), TEXT("Second"));
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->Payload, Pattern(17, 200));
}

TEST_F(FPackageRoundTripTest, FlagsThatPersistComeBackAndLoadedObjectsAreMarked)
{
	SaveEverything();

	UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, AssetPath);

	ASSERT_NE(Asset, nullptr);
	// RF_Transactional was saved; RF_WasLoaded and RF_LoadCompleted are set by the load itself.
	EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone | RF_Transactional | RF_WasLoaded | RF_LoadCompleted));
	// The flag is cleared only after PostLoad has run.
	EXPECT_FALSE(Asset->HasAnyFlags(RF_NeedPostLoad));
	const UObject* Inner = FindObject<UPackageTestPart>(Asset, TEXT("Inner"));
	ASSERT_NE(Inner, nullptr);
	EXPECT_FALSE(Inner->HasAnyFlags(RF_Public)) << "a private inner object stays private";
	EXPECT_FALSE(Asset->GetPackage()->IsDirty());
	// A loaded package is not marked as newly created.
	EXPECT_FALSE(Asset->GetPackage()->HasAnyPackageFlags(PKG_NewlyCreated));
}

TEST_F(FPackageRoundTripTest, PostLoadRunsOnceTheReferencedPackageAndTheBulkDataAreRead)
{
	SaveEverything();

	const UPackageTestAsset* Asset = LoadObject<UPackageTestAsset>(nullptr, AssetPath);

	ASSERT_NE(Asset, nullptr);
	// 5 shows PostLoad ran after Shared was read, and 300 shows it ran after the bulk blobs were
	// read.
	EXPECT_EQ(Asset->PostLoadSawOtherValue, 5);
	EXPECT_EQ(Asset->PostLoadSawPayloadSize, 300);
}

TEST_F(FPackageRoundTripTest, TheFilesLieUnderTheMountedContentFolderAndALoadedPackageSavesToTheSameText)
{
	SaveEverything();
	const FString Filename = ContentDir / TEXT("Assets/Everything.uasset");
	// The name-to-file mapping has to go through the mount point set up by the fixture.
	EXPECT_EQ(
		FPackageName::LongPackageNameToFilename(AssetPackageName, FPackageName::GetAssetPackageExtension()), Filename);
	FString Found;
	ASSERT_TRUE(FPackageName::DoesPackageExist(AssetPackageName, &Found));
	EXPECT_EQ(Found, Filename);
	EXPECT_TRUE(IFileManager::Get().FileExists(*(ContentDir / TEXT("Assets/Everything.ubulk"))));
	EXPECT_TRUE(IFileManager::Get().FileExists(*(ContentDir / TEXT("Parts/Shared.uasset"))));
	// Shared has no blobs, so it has no .ubulk file.
	EXPECT_FALSE(IFileManager::Get().FileExists(*(ContentDir / TEXT("Parts/Shared.ubulk"))))
		<< "a package without blobs has no bulk file";
	const FString SavedText = ReadText(Filename);
	EXPECT_TRUE(SavedText.Contains(TEXT("\"Shade\": \"Metallic\""))) << "the file is readable text";

	UPackage* Package = LoadPackage(nullptr, AssetPackageName, LOAD_None);
	ASSERT_NE(Package, nullptr);
	// The copy goes outside the Content folder, so the mounted file is not overwritten before the
	// comparison.
	const FString Copy = Directory.GetPath() / TEXT("Copy/Everything.uasset");
	ASSERT_TRUE(UPackage::SavePackage(Package, nullptr, *Copy, FSavePackageArgs()));
	// Identical text shows that loading lost nothing and that saving is deterministic.
	EXPECT_EQ(ReadText(Copy), SavedText);
}

TEST_F(FPackageFileTest, ADefaultSubobjectIsFilledInNotMadeTwice)
{
	UPackage* Package = CreatePackage(TEXT("/PackageTest/WithSubobject"));
	UTestWithSubobject* Object = NewObject<UTestWithSubobject>(Package, TEXT("WithSubobject"), RF_Public);
	// Component is made by the class itself, not by the test.
	Object->Component->Value = 3;
	ASSERT_TRUE(Save(Package));
	Unload({TEXT("/PackageTest/WithSubobject")});

	UTestWithSubobject* Loaded =
		LoadObject<UTestWithSubobject>(nullptr, TEXT("/PackageTest/WithSubobject.WithSubobject"));

	ASSERT_NE(Loaded, nullptr);
	ASSERT_NE(Loaded->Component, nullptr);
	// The load fills in the existing subobject under Loaded instead of making a second one.
	EXPECT_EQ(Loaded->Component->GetOuter(), Loaded);
	EXPECT_EQ(Loaded->Component->Value, 3);
	TArray<UObject*> Inners;
	// false counts only direct inners, so a duplicate component would give 2.
	GetObjectsWithOuter(Loaded, Inners, false);
	EXPECT_EQ(Inners.Num(), 1);
}

TEST_F(FPackageFileTest, ThePackageIsCleanAfterASaveAndDirtyAfterAnEdit)
{
	UPackage* Package = CreatePackage(TEXT("/PackageTest/Dirty"));
	UPackageTestPart* Part = NewObject<UPackageTestPart>(Package, TEXT("Dirty"), RF_Public);
	// MarkPackageDirty reports whether it marked the package.
	EXPECT_TRUE(Part->MarkPackageDirty());
	EXPECT_TRUE(Package->IsDirty());

	ASSERT_TRUE(Save(Package, Part));
	EXPECT_FALSE(Package->IsDirty());

	// Modify on an object dirties its package.
	Part->Modify();
	EXPECT_TRUE(Package->IsDirty());
	ASSERT_TRUE(Save(Package, Part, SAVE_KeepDirty));
	EXPECT_TRUE(Package->IsDirty()) << "SAVE_KeepDirty leaves the flag alone";
}

TEST_F(FPackageFileTest, AStaleBulkFileGoesWhenThePackageNoLongerHasBlobs)
{
	UPackage* Package = CreatePackage(TEXT("/PackageTest/Blobs"));
	UPackageTestAsset* Asset = NewObject<UPackageTestAsset>(Package, TEXT("Blobs"), RF_Public);
	Asset->Payload = Pattern(10, 0);
	ASSERT_TRUE(Save(Package));
	// The bulk file is named after the package, with .ubulk beside .uasset.
	const FString BulkFile = ContentDir / TEXT("Blobs.ubulk");
	ASSERT_TRUE(IFileManager::Get().FileExists(*BulkFile));

	// Once the payload is empty, SaveBulkBlobs writes no blob, so the save must delete the old
	// bulk file.
	Asset->Payload.Reset();
	ASSERT_TRUE(Save(Package));
	EXPECT_FALSE(IFileManager::Get().FileExists(*BulkFile));
}
