// Copyright ZEV. All Rights Reserved.

// Assets come into being in a package under a sanitised path and name; an object already holding
// the name is replaced in place (same class) or deleted first (another class, when unreferenced).

#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

#include "AssetCreationTestTypes.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using UE::ZEVWeftaEditor::AssetCreation::CreateOrReplaceAsset;
using UE::ZEVWeftaEditor::AssetCreation::DuplicateOrReplaceAsset;

/** Gives each test a folder of its own and collects every asset made there afterwards. */
class FAssetCreationTest : public testing::Test
{
protected:
	// Root is a folder per test; for example, test Foo works under /Game/ZEVAssetCreation/Foo.
	// Events are reset so each test's expected list starts empty.
	void SetUp() override
	{
		Root = FString(TEXT("/Game/ZEVAssetCreation/")) +
			UTF8_TO_TCHAR(testing::UnitTest::GetInstance()->current_test_info()->name());
		GetAssetEvents().Reset();
	}

	// Clears RF_Standalone from every object in packages under Root, or under /Game/A/ where one
	// test uses a fixed path. The collection with the editor keep flags can then take them.
	// Objects in the transient package are left as they are.
	void TearDown() override
	{
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			if (It->GetName().StartsWith(Root) || It->GetName().StartsWith(TEXT("/Game/A/")))
			{
				ForEachObjectWithOuter(*It, [](UObject* Object) {
					Object->ClearFlags(RF_Standalone);
				});
			}
		}
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	/** An asset as an import or the user would have made it. */
	template <typename T>
	T* MakeExistingAsset(const FString& PackageName, const TCHAR* Name)
	{
		// CreatePackage returns the package of that name, making it if needed. The flags match
		// those of an asset a user made.
		return NewObject<T>(CreatePackage(*PackageName), FName(Name), RF_Public | RF_Standalone);
	}

	FString Root;
};

// The first call creates the texture. The second, with the same name and class, rebuilds the same
// object: same pointer, Marker back to 0. The events are Created, then PreEditChange with no
// property, then Created again.
TEST_F(FAssetCreationTest, TheSameNameTwiceInTheTransientPackageReplacesTheFirstInPlace)
{
	UZEVTestRecordingTexture* First =
		CreateOrReplaceAsset<UZEVTestRecordingTexture>(GetTransientPackage(), TEXT("T_Shirt_3"), RF_Transient);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetOuter(), GetTransientPackage());
	EXPECT_EQ(First->GetName(), TEXT("T_Shirt_3"));
	EXPECT_TRUE(First->HasAllFlags(RF_Public | RF_Transient));
	First->Marker = 7;

	UZEVTestRecordingTexture* Second =
		CreateOrReplaceAsset<UZEVTestRecordingTexture>(GetTransientPackage(), TEXT("T_Shirt_3"), RF_Transient);
	ASSERT_EQ(Second, First);
	EXPECT_EQ(Second->GetName(), TEXT("T_Shirt_3"));
	EXPECT_EQ(Second->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Second->Marker, 0) << "the second call makes a new object";
	const TArray<FString> Expected = {
		TEXT("Created T_Shirt_3"), TEXT("PreEditChange T_Shirt_3"), TEXT("Created T_Shirt_3")};
	EXPECT_EQ(GetAssetEvents(), Expected);
}

TEST_F(FAssetCreationTest, AnUnreferencedAssetOfAnotherClassIsDeletedThenTheNewOneMade)
{
	const FString Folder = Root + TEXT("/Garments");
	// Weak pointers observe the deletion without keeping the objects alive.
	TWeakObjectPtr<UTexture2D> Texture = MakeExistingAsset<UTexture2D>(Folder + TEXT("/Shirt"), TEXT("Shirt"));
	TWeakObjectPtr<UPackage> OldPackage = Texture->GetOutermost();
	// Assets elsewhere that nothing references survive the collection in the editor.
	TWeakObjectPtr<UTexture2D> Bystander =
		MakeExistingAsset<UTexture2D>(Folder + TEXT("/Bystander"), TEXT("Bystander"));

	// The texture Shirt is unreferenced and of another class, so it and then its emptied package
	// are removed before the mesh takes the name.
	UStaticMesh* Mesh = CreateOrReplaceAsset<UStaticMesh>(Folder, TEXT("Shirt"), RF_Standalone);
	ASSERT_NE(Mesh, nullptr);
	EXPECT_FALSE(Texture.IsValid());
	// The collection took the emptied package, so the mesh went into a new one of the same name.
	EXPECT_FALSE(OldPackage.IsValid());
	EXPECT_EQ(Mesh->GetPathName(), Folder + TEXT("/Shirt.Shirt"));
	EXPECT_EQ(StaticFindObject(UObject::StaticClass(), Mesh->GetOutermost(), TEXT("Shirt")), Mesh);
	EXPECT_TRUE(Mesh->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_TRUE(Bystander.IsValid());
}

// The material holds the texture, so both the create form and the duplicate form give up and
// return null, leaving the texture and the reference untouched.
TEST_F(FAssetCreationTest, AReferencedAssetOfAnotherClassKeepsTheNameAndNothingIsMade)
{
	const FString Folder = Root + TEXT("/Garments");
	UTexture2D* Texture = MakeExistingAsset<UTexture2D>(Folder + TEXT("/Shirt"), TEXT("Shirt"));
	UZEVTestTextureUser* Material = MakeExistingAsset<UZEVTestTextureUser>(Folder + TEXT("/M_Shirt"), TEXT("M_Shirt"));
	Material->Texture = Texture;

	EXPECT_EQ(CreateOrReplaceAsset<UStaticMesh>(Folder, TEXT("Shirt"), RF_Standalone), nullptr);
	EXPECT_EQ(DuplicateOrReplaceAsset(NewObject<USkeleton>(Material, TEXT("Source")), Folder, TEXT("Shirt")), nullptr);

	ASSERT_TRUE(IsValid(Texture));
	EXPECT_TRUE(Texture->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_EQ(StaticFindObject(UObject::StaticClass(), Texture->GetOutermost(), TEXT("Shirt")), Texture);
	TArray<UObject*> InPackage;
	GetObjectsWithOuter(Texture->GetOutermost(), InPackage);
	// One object in the package shows that nothing was added beside the texture.
	EXPECT_EQ(InPackage.Num(), 1);
	EXPECT_EQ(Material->Texture, Texture);
}

// The asset goes into a new package in the folder of the outer's package. /Game/A/B gives folder
// /Game/A, so T_X ends up at /Game/A/T_X.T_X. The package itself and an object inside it give the
// same folder.
TEST_F(FAssetCreationTest, TheOuterFormPlacesTheAssetBesideTheOutersPackage)
{
	UPackage* OuterPackage = CreatePackage(TEXT("/Game/A/B"));
	UStaticMesh* MeshInPackage = NewObject<UStaticMesh>(OuterPackage, TEXT("B"), RF_Public | RF_Standalone);
	struct FCase
	{
		UObject* Outer;
		const TCHAR* Name;
		const TCHAR* ExpectedPath;
	};
	const FCase Cases[] = {
		{MeshInPackage, TEXT("T_X"), TEXT("/Game/A/T_X.T_X")},
		{OuterPackage, TEXT("T_Y"), TEXT("/Game/A/T_Y.T_Y")},
		{MeshInPackage, TEXT("T_Shirt Front.v2"), TEXT("/Game/A/T_Shirt_Front_v2.T_Shirt_Front_v2")},
	};
	for (const FCase& Case : Cases)
	{
		UTexture2D* Texture = CreateOrReplaceAsset<UTexture2D>(Case.Outer, Case.Name, RF_Standalone);
		ASSERT_NE(Texture, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Texture->GetPathName(), Case.ExpectedPath);
		EXPECT_EQ(Texture->GetOuter(), Texture->GetOutermost()) << "the asset sits directly in its package";
	}
}

TEST_F(FAssetCreationTest, ATransientOuterKeepsTheAssetInTheTransientPackage)
{
	// The name is still sanitised; the space becomes "_".
	UTexture2D* Texture = CreateOrReplaceAsset<UTexture2D>(GetTransientPackage(), TEXT("T_Preview Knit"), RF_Transient);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Texture->GetName(), TEXT("T_Preview_Knit"));
	// The path beside the transient package is worked out but no package is made there.
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Engine/T_Preview_Knit")), nullptr);
}

TEST_F(FAssetCreationTest, ThePathFormSanitisesThePackageAndTheObjectName)
{
	struct FCase
	{
		const TCHAR* Folder;
		const TCHAR* Name;
		const TCHAR* ExpectedPackage;
		const TCHAR* ExpectedObject;
	};
	// Package names allow parentheses, object names do not; both rewrite spaces and dots.
	const FCase Cases[] = {
		{TEXT("/Fabrics"), TEXT("Wool Blend.v2"), TEXT("/Fabrics/Wool_Blend_v2"), TEXT("Wool_Blend_v2")},
		{TEXT("/Fabrics"), TEXT("Shirt (Front)"), TEXT("/Fabrics/Shirt_(Front)"), TEXT("Shirt__Front_")},
		{TEXT("/Fabrics/"), TEXT("SM_Knit"), TEXT("/Fabrics/SM_Knit"), TEXT("SM_Knit")},
		{TEXT("/Fabrics"), TEXT("Ärmel"), TEXT("/Fabrics/Ärmel"), TEXT("Ärmel")},
	};
	for (const FCase& Case : Cases)
	{
		UStaticMesh* Mesh = CreateOrReplaceAsset<UStaticMesh>(Root + Case.Folder, Case.Name, RF_Standalone);
		ASSERT_NE(Mesh, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Mesh->GetOutermost()->GetName(), Root + Case.ExpectedPackage);
		EXPECT_EQ(Mesh->GetName(), Case.ExpectedObject);
	}
}

// Path separators, '|' and the spaces around a name would make the object's name read as a path.
TEST_F(FAssetCreationTest, PathCharactersInANameStayOutOfTheObjectName)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* ExpectedPackage;
		const TCHAR* ExpectedObject;
	};
	// A slash stays a separator in the package path (Front/Back gives /Front/Back) but becomes "_"
	// in the object name. "|", ".", ":" and spaces become "_" in both.
	const FCase Cases[] = {
		{TEXT("Front/Back"), TEXT("/Front/Back"), TEXT("Front_Back")},
		{TEXT("/Front"), TEXT("/Front"), TEXT("_Front")},
		{TEXT("Sleeve|Left"), TEXT("/Sleeve_Left"), TEXT("Sleeve_Left")},
		{TEXT("Collar.Inner"), TEXT("/Collar_Inner"), TEXT("Collar_Inner")},
		{TEXT("Hem:Outer"), TEXT("/Hem_Outer"), TEXT("Hem_Outer")},
		{TEXT(" Cuff "), TEXT("/_Cuff_"), TEXT("_Cuff_")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		UStaticMesh* Mesh = CreateOrReplaceAsset<UStaticMesh>(Root, Case.Name, RF_Standalone);
		ASSERT_NE(Mesh, nullptr);
		EXPECT_EQ(Mesh->GetName(), Case.ExpectedObject);
		EXPECT_EQ(Mesh->GetOutermost()->GetName(), Root + Case.ExpectedPackage);
		EXPECT_EQ(Mesh->GetOuter(), Mesh->GetOutermost());
		// Finding the mesh by the expected name shows it is registered under the sanitised name.
		EXPECT_EQ(StaticFindObject(UStaticMesh::StaticClass(), Mesh->GetOutermost(), Case.ExpectedObject), Mesh);

		// The transient package applies the same object-name rules.
		UTexture2D* Texture = CreateOrReplaceAsset<UTexture2D>(GetTransientPackage(), Case.Name, RF_Transient);
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetOuter(), GetTransientPackage());
		EXPECT_EQ(Texture->GetName(), Case.ExpectedObject);
	}
}

TEST_F(FAssetCreationTest, AnAssetOfAnotherClassWithAPathCharacterInItsNameIsFoundAndReplaced)
{
	TWeakObjectPtr<UTexture2D> Texture =
		CreateOrReplaceAsset<UTexture2D>(GetTransientPackage(), TEXT("/Front"), RF_Transient);
	ASSERT_TRUE(Texture.IsValid());

	// The texture is found under its sanitised name "_Front", even though "/Front" was asked for,
	// and is replaced by the mesh.
	UStaticMesh* Mesh = CreateOrReplaceAsset<UStaticMesh>(GetTransientPackage(), TEXT("/Front"), RF_Transient);
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetName(), TEXT("_Front"));
	EXPECT_FALSE(Texture.IsValid());
}

// Leftover has no flags and nothing refers to it, so its reference to the texture does not block
// the deletion. The collection takes both of them.
TEST_F(FAssetCreationTest, AReferencerTheCollectionWouldDestroyDoesNotKeepTheName)
{
	const FString Folder = Root + TEXT("/Garments");
	TWeakObjectPtr<UTexture2D> Texture = MakeExistingAsset<UTexture2D>(Folder + TEXT("/Shirt"), TEXT("Shirt"));
	// A leftover of earlier work: no flags, nothing refers to it.
	UZEVTestTextureUser* Leftover = NewObject<UZEVTestTextureUser>(GetTransientPackage());
	Leftover->Texture = Texture.Get();
	TWeakObjectPtr<UZEVTestTextureUser> WeakLeftover = Leftover;

	UStaticMesh* Mesh = CreateOrReplaceAsset<UStaticMesh>(Folder, TEXT("Shirt"), RF_Standalone);
	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetPathName(), Folder + TEXT("/Shirt.Shirt"));
	EXPECT_FALSE(Texture.IsValid());
	EXPECT_FALSE(WeakLeftover.IsValid());
}

TEST_F(FAssetCreationTest, DuplicatesTheSourceAndReplacesTheDuplicateInPlace)
{
	UZEVTestRecordingSkeleton* Source =
		MakeExistingAsset<UZEVTestRecordingSkeleton>(Root + TEXT("/Avatar/SK_Avatar"), TEXT("SK_Avatar"));
	Source->Marker = 42;
	// Reset after the source is made, so the list holds only the duplicate's events.
	GetAssetEvents().Reset();

	USkeleton* First = DuplicateOrReplaceAsset(Source, Root + TEXT("/Merged"), TEXT("SK_Merged Avatar"));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(First, Source);
	EXPECT_EQ(First->GetPathName(), Root + TEXT("/Merged/SK_Merged_Avatar.SK_Merged_Avatar"));
	ASSERT_EQ(First->GetClass(), UZEVTestRecordingSkeleton::StaticClass());
	// The duplicate keeps the source's class and its Marker of 42.
	EXPECT_EQ(static_cast<UZEVTestRecordingSkeleton*>(First)->Marker, 42);
	// The duplicate takes the source's flags and no others.
	EXPECT_EQ(First->GetMaskedFlags(RF_Public | RF_Standalone | RF_Transient), RF_Public | RF_Standalone);

	Source->Marker = 43;
	// The second duplicate rebuilds the first in place from the source's current state, so Marker
	// becomes 43. The events are Created, PreEditChange, Created.
	USkeleton* Second = DuplicateOrReplaceAsset(Source, Root + TEXT("/Merged"), TEXT("SK_Merged Avatar"));
	ASSERT_EQ(Second, First);
	EXPECT_EQ(static_cast<UZEVTestRecordingSkeleton*>(Second)->Marker, 43);
	const TArray<FString> Expected = {
		TEXT("Created SK_Merged_Avatar"), TEXT("PreEditChange SK_Merged_Avatar"), TEXT("Created SK_Merged_Avatar")};
	EXPECT_EQ(GetAssetEvents(), Expected);
}

TEST_F(FAssetCreationTest, ADuplicateTakesTheNameOfAnUnreferencedAssetOfAnotherClass)
{
	USkeleton* Source = MakeExistingAsset<USkeleton>(Root + TEXT("/Avatar/SK_Avatar"), TEXT("SK_Avatar"));
	TWeakObjectPtr<UTexture2D> Texture =
		MakeExistingAsset<UTexture2D>(Root + TEXT("/Merged/SK_Merged"), TEXT("SK_Merged"));

	// The unreferenced texture at Merged/SK_Merged is deleted so the duplicate can take its path;
	// the source is left valid.
	USkeleton* Duplicate = DuplicateOrReplaceAsset(Source, Root + TEXT("/Merged"), TEXT("SK_Merged"));
	ASSERT_NE(Duplicate, nullptr);
	EXPECT_FALSE(Texture.IsValid());
	EXPECT_EQ(Duplicate->GetPathName(), Root + TEXT("/Merged/SK_Merged.SK_Merged"));
	EXPECT_TRUE(IsValid(Source));
}
} // namespace
} // namespace ZEVWeftaEditorTests
