/*
 * Checks when ObjectTools::DeleteSingleObject deletes a texture asset and when it refuses. Each
 * test builds a rooted package named after the test, holding a standalone texture that is recorded
 * in the asset registry and has an inner object. Weak pointers show whether a later garbage
 * collection destroyed the texture or its inner object, and IsRecorded checks the registry entry.
 * The cases vary who references the texture and how that referencer is kept alive, then run
 * deletion and collection in that order.
 */
#include "CoreMinimal.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "DeleteTestTypes.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "ObjectTools.h"
#include "UObject/GCObject.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
// Keeps Held alive from outside the object graph by reporting it to every collection.
struct FHeldObject : FGCObject
{
	void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	FString GetReferencerName() const override { return TEXT("FHeldObject"); }

	UObject* Held = nullptr;
};

// An asset texture with an object inside it, recorded in the asset registry.
class FDeleteObjectTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Naming the package after the current test gives each test its own package and asset
		// path.
		const FString Name = FString(TEXT("/Game/Delete/")) +
			UTF8_TO_TCHAR(testing::UnitTest::GetInstance()->current_test_info()->name());
		Package = CreatePackage(*Name);
		// Rooting the package keeps the collections inside a test from taking it before TearDown.
		Package->AddToRoot();
		// RF_Standalone keeps the texture alive with no references, so only deletion can free it.
		Texture = NewObject<UTexture2D>(Package, FName(TEXT("T_Shirt")), RF_Public | RF_Standalone);
		FAssetRegistryModule::AssetCreated(Texture);
		// Inner's outer is the texture, making it one of the texture's own objects.
		Inner = NewObject<UTestTextureUser>(Texture, FName(TEXT("Inner")));
		WeakTexture = Texture;
		WeakInner = Inner;
	}

	void TearDown() override
	{
		Package->RemoveFromRoot();
		// RF_NoFlags keeps nothing by its flags, so leftover standalone objects go in this
		// collection too.
		CollectGarbage(RF_NoFlags);
	}

	bool IsRecorded() const
	{
		// The object path is the package name followed by ".T_Shirt".
		return IAssetRegistry::GetChecked()
			.GetAssetByObjectPath(FSoftObjectPath(Package->GetName() + TEXT(".T_Shirt")))
			.IsValid();
	}

	UPackage* Package = nullptr;
	UTexture2D* Texture = nullptr;
	UTestTextureUser* Inner = nullptr;
	TWeakObjectPtr<UTexture2D> WeakTexture;
	TWeakObjectPtr<UTestTextureUser> WeakInner;
};
}

TEST_F(FDeleteObjectTest, RefusedWhileAnotherObjectReferencesIt)
{
	UTestTextureUser* User = NewObject<UTestTextureUser>(Package, NAME_None, RF_Standalone);
	User->Texture = Texture;

	// User is standalone, so the collection would keep it, and its reference blocks the deletion.
	// Texture, flags, record and reference all survive.
	EXPECT_FALSE(ObjectTools::DeleteSingleObject(Texture));
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);

	EXPECT_EQ(WeakTexture.Get(), Texture);
	EXPECT_TRUE(Texture->HasAnyFlags(RF_Standalone));
	EXPECT_TRUE(IsRecorded());
	EXPECT_EQ(User->Texture, Texture);
}

TEST_F(FDeleteObjectTest, AReferencerThatTheCollectionWouldDestroyDoesNotHoldItBack)
{
	// Neither rooted nor flagged nor referenced: the next collection takes it.
	UTestTextureUser* Stray = NewObject<UTestTextureUser>(GetTransientPackage(), NAME_None, RF_Transient);
	Stray->Texture = Texture;
	TWeakObjectPtr<UTestTextureUser> WeakStray = Stray;

	// Stray would be collected anyway, so its reference does not count. The texture leaves the
	// registry at once, and both objects go in the collection.
	EXPECT_TRUE(ObjectTools::DeleteSingleObject(Texture));
	EXPECT_FALSE(IsRecorded());
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_EQ(WeakTexture.Get(), nullptr);
	EXPECT_EQ(WeakStray.Get(), nullptr);
}

// A referencer without the keep flags still holds the object back when the collection keeps it.
TEST_F(FDeleteObjectTest, RefusedWhileAFlaglessReferencerIsKeptAlive)
{
	// Holder lives outside the loop because the last case stores the referencer in it.
	FHeldObject Holder;
	// Each case keeps a transient referencer alive in another way. The deletion must be refused in
	// all of them.
	struct FCase
	{
		const char* HowTheReferencerIsKept;
		TFunction<void(UTestTextureUser& Referencer)> Keep;
	};
	const FCase Cases[] =
		{
			{"in the root set",
				[](UTestTextureUser& Referencer) {
		Referencer.AddToRoot();
			 }},
			{"by a standalone object's reference",
				[](UTestTextureUser& Referencer) {
		UTestTextureUser* Keeper =
			NewObject<UTestTextureUser>(GetTransientPackage(), NAME_None, RF_Transient | RF_Standalone);
		Keeper->Other = &Referencer;
			 }},
				{"by a chain of flagless references from a standalone object",
					[](UTestTextureUser& Referencer) {
		UTestTextureUser* Middle = NewObject<UTestTextureUser>(GetTransientPackage());
		Middle->Other = &Referencer;
		NewObject<UTestTextureUser>(GetTransientPackage(), NAME_None, RF_Standalone)->Other = Middle;
				 }},
		{"as the outer of a standalone object",
			[](UTestTextureUser& Referencer) {
		NewObject<UTestTextureUser>(&Referencer, NAME_None, RF_Standalone);
		 }},
		{"by an FGCObject",
			[&Holder](UTestTextureUser& Referencer) {
		Holder.Held = &Referencer;
		 }},
		};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.HowTheReferencerIsKept);
		UTestTextureUser* Referencer = NewObject<UTestTextureUser>(GetTransientPackage(), NAME_None, RF_Transient);
		Referencer->Texture = Texture;
		Case.Keep(*Referencer);

		EXPECT_FALSE(ObjectTools::DeleteSingleObject(Texture));
		EXPECT_TRUE(IsValid(Texture));
		EXPECT_TRUE(Texture->HasAnyFlags(RF_Standalone));
		EXPECT_TRUE(IsRecorded());

		// Let the referencer go so that the next case starts from the texture alone.
		Referencer->Texture = nullptr;
		// Only the first case rooted the referencer.
		Referencer->RemoveFromRoot();
	}
}

TEST_F(FDeleteObjectTest, RefusedWhileAnFGCObjectReferencesItOrAnObjectInsideIt)
{
	FHeldObject Holder;
	// The holder keeps Inner, an object inside the texture, alive, and that is enough to refuse
	// deleting the texture.
	Holder.Held = Inner;
	EXPECT_FALSE(ObjectTools::DeleteSingleObject(Texture));
	EXPECT_TRUE(IsValid(Texture));
	EXPECT_TRUE(IsRecorded());
}

TEST_F(FDeleteObjectTest, DeletesWhenOnlyItsOwnObjectsReferToIt)
{
	Inner->Texture = Texture;

	// Inner lives inside the texture, so its reference does not block. The deletion clears
	// Standalone, removes the record and marks the package dirty before any collection.
	EXPECT_TRUE(ObjectTools::DeleteSingleObject(Texture));
	EXPECT_FALSE(IsRecorded());
	EXPECT_FALSE(IsValid(Texture));
	EXPECT_FALSE(Texture->HasAnyFlags(RF_Standalone));
	EXPECT_TRUE(Package->IsDirty());

	// After the collection, the texture, its inner object and the name lookup are all gone.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_EQ(WeakTexture.Get(), nullptr);
	EXPECT_EQ(WeakInner.Get(), nullptr);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("T_Shirt")), nullptr);
}

TEST_F(FDeleteObjectTest, WithoutTheReferenceCheckReferencedObjectsGoAndReferencesAreCleared)
{
	UTestTextureUser* User = NewObject<UTestTextureUser>(Package, NAME_None, RF_Standalone);
	User->Texture = Texture;

	// Passing false skips the reference check. The collection destroys the texture and nulls
	// User's pointer to it.
	EXPECT_TRUE(ObjectTools::DeleteSingleObject(Texture, false));
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);

	EXPECT_EQ(WeakTexture.Get(), nullptr);
	EXPECT_EQ(User->Texture, nullptr);
}

TEST_F(FDeleteObjectTest, RootedObjectsAreNotDeleted)
{
	// A rooted inner object blocks deleting its outer. A null object is refused as well.
	Inner->AddToRoot();
	EXPECT_FALSE(ObjectTools::DeleteSingleObject(Texture));
	Inner->RemoveFromRoot();
	EXPECT_TRUE(IsValid(Texture));
	EXPECT_FALSE(ObjectTools::DeleteSingleObject(nullptr));
}

// Replacing an asset by one of another class: delete, collect, then create.
TEST_F(FDeleteObjectTest, TheNameIsFreeForAnotherClassAfterTheCollection)
{
	ASSERT_TRUE(ObjectTools::DeleteSingleObject(Texture));
	// Only after the collection is the name "T_Shirt" free for an object of another class.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);

	UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, FName(TEXT("T_Shirt")), RF_Public | RF_Standalone);
	EXPECT_EQ(FindObject<UStaticMesh>(Package, TEXT("T_Shirt")), Mesh);
	EXPECT_EQ(FindObject<UTexture2D>(Package, TEXT("T_Shirt")), nullptr);
	// Clearing Standalone lets the collection in TearDown take the mesh.
	Mesh->ClearFlags(RF_Standalone);
}
