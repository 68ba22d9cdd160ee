/*
 * Tests DuplicateObject with a fixture that builds three objects under the test package: a Source
 * object, an Inner subobject that points back at Source, and an Outside sibling. The fixture also
 * makes a rooted Destination package to hold the copies. The tests check which properties are
 * copied, and how references into the duplicated tree are remapped while references out of it are
 * kept. They also check how default subobjects and bulk payloads are handled, and how names and
 * name clashes resolve.
 */
#include "ObjectTestFixture.h"
#include "PackageTestObjects.h"
#include "TestObjects.h"

#include "UObject/UObjectHash.h"

class FDuplicationTest : public FObjectTest
{
protected:
	void SetUp() override
	{
		FObjectTest::SetUp();
		Outside = NewObject<UTestOther>(Package, FName(TEXT("Outside")));
		// These are the flags the copy must take over, as the first test checks.
		Source = NewObject<UTestObject>(Package, FName(TEXT("Source")), RF_Public | RF_Standalone | RF_Transient);
		Inner = NewObject<UTestOther>(Source, FName(TEXT("Inner")));
		Inner->Value = 9;
		// A back reference to the outer, which the copy must redirect to the new outer.
		Inner->Ref = Source;
		Destination = CreatePackage(*(Package->GetName() + TEXT("_Copies")));
		// Rooting keeps the destination and its copies from being collected while the test runs.
		// It is unrooted before the base fixture tears down.
		Destination->AddToRoot();
	}

	void TearDown() override
	{
		Destination->RemoveFromRoot();
		FObjectTest::TearDown();
	}

	UTestOther* Outside = nullptr;
	UTestObject* Source = nullptr;
	UTestOther* Inner = nullptr;
	UPackage* Destination = nullptr;
};

TEST_F(FDuplicationTest, CopiesReflectedProperties)
{
	Source->Number = 12;
	Source->Text = TEXT("Text");
	Source->Label = FName(TEXT("Label"));
	Source->bBit = 1;
	Source->Mode = ETestMode::Seventh;
	Source->Legacy = ETestLegacy::Beta;
	Source->Location = FVector(1.0, 2.0, 3.0);
	Source->Struct.Number = 5;
	Source->StructArray.AddDefaulted(2);
	Source->RefMap.Add(FName(TEXT("Out")), Outside);
	Source->TransientNumber = 99;
	Source->NativeRef = Outside;

	UTestObject* Copy = DuplicateObject(Source, Destination, FName(TEXT("Copy")));

	ASSERT_NE(Copy, nullptr);
	EXPECT_NE(Copy, Source);
	EXPECT_EQ(Copy->GetOuter(), Destination);
	EXPECT_EQ(Copy->GetName(), TEXT("Copy"));
	EXPECT_EQ(Copy->Number, 12);
	EXPECT_EQ(Copy->Text, TEXT("Text"));
	EXPECT_EQ(Copy->Label, FName(TEXT("Label")));
	EXPECT_EQ(Copy->bBit, 1);
	EXPECT_EQ(Copy->Mode, ETestMode::Seventh);
	EXPECT_EQ(Copy->Legacy, ETestLegacy::Beta);
	EXPECT_EQ(Copy->Location, FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Copy->Struct.Number, 5);
	EXPECT_EQ(Copy->StructArray.Num(), 2);
	EXPECT_EQ(Copy->RefMap.FindRef(FName(TEXT("Out"))), Outside);
	EXPECT_EQ(Copy->TransientNumber, 0) << "transient properties are not copied";
	EXPECT_EQ(Copy->NativeRef, nullptr) << "plain members are not copied";
	EXPECT_TRUE(Copy->HasAllFlags(RF_Public | RF_Standalone | RF_Transient)) << "the copy takes the source's flags";
}

TEST_F(FDuplicationTest, BulkDataGoesOverAsThroughAPackageFile)
{
	UPackageTestAsset* Asset = NewObject<UPackageTestAsset>(Package, FName(TEXT("WithPayload")));
	Asset->Payload = {1, 2, 3, 250};

	UPackageTestAsset* Copy = DuplicateObject(Asset, Destination);
	EXPECT_EQ(Copy->Payload, Asset->Payload);
	// Equal contents in a separate buffer: the payload is copied, not shared.
	EXPECT_NE(Copy->Payload.GetData(), Asset->Payload.GetData());

	Asset->Payload.Reset();
	UPackageTestAsset* EmptyCopy = DuplicateObject(Asset, Destination, FName(TEXT("EmptyCopy")));
	EXPECT_EQ(EmptyCopy->Payload.Num(), 0) << "an object without blobs gives its copy none";
}

TEST_F(FDuplicationTest, DuplicatesInnerObjectsAndRemapsReferencesToThem)
{
	Source->Ref = Inner;
	Source->RefArray.Add(Inner);
	Source->RefArray.Add(Outside);
	Source->KeyMap.Add(Inner, 1);
	Source->Struct.Object = Inner;
	Source->Weak = Inner;
	Source->RawRef = Outside;

	UTestObject* Copy = DuplicateObject(Source, Destination, FName(TEXT("Copy")));

	// The inner copy keeps the name 'Inner', now with the copy as its outer.
	UTestOther* CopiedInner = FindObject<UTestOther>(Copy, TEXT("Inner"));
	ASSERT_NE(CopiedInner, nullptr);
	EXPECT_NE(CopiedInner, Inner);
	EXPECT_EQ(CopiedInner->Value, 9);
	EXPECT_EQ(CopiedInner->Ref, Copy) << "the inner's reference to its source outer points at the copy";
	EXPECT_EQ(Copy->Ref, CopiedInner);
	// Only the element that pointed into the source tree changes; Outside stays in its position.
	EXPECT_EQ(Copy->RefArray, TArray<TObjectPtr<UObject>>({CopiedInner, Outside}));
	EXPECT_TRUE(Copy->KeyMap.Contains(CopiedInner));
	EXPECT_FALSE(Copy->KeyMap.Contains(Inner));
	EXPECT_EQ(Copy->Struct.Object, CopiedInner);
	EXPECT_EQ(Copy->Weak.Get(), CopiedInner);
	EXPECT_EQ(Copy->RawRef, Outside) << "references to outside objects are kept";
	EXPECT_EQ(Source->Ref, Inner) << "the source is untouched";
	EXPECT_EQ(Inner->GetOuter(), Source);
}

TEST_F(FDuplicationTest, DefaultSubobjectsAreReplacedByCopiesOfTheSourceSubobjects)
{
	UTestWithSubobject* Owner = NewObject<UTestWithSubobject>(Package, FName(TEXT("Owner")));
	Owner->Component->Value = 4;

	UTestWithSubobject* Copy = DuplicateObject(Owner, Destination, FName(TEXT("OwnerCopy")));

	ASSERT_NE(Copy->Component, nullptr);
	EXPECT_NE(Copy->Component, Owner->Component);
	EXPECT_EQ(Copy->Component->GetOuter(), Copy);
	EXPECT_EQ(Copy->Component->Value, 4);
	TArray<UObject*> Inners;
	GetObjectsWithOuter(Copy, Inners, false);
	// Counts direct inners only. A second object here would mean the constructor's subobject
	// survived next to the copy.
	EXPECT_EQ(Inners.Num(), 1) << "one component, not the constructor's and a copy";
}

TEST_F(FDuplicationTest, NamesAndExistingObjects)
{
	UTestObject* Unnamed = DuplicateObject(Source, Destination);
	// Without a name, the copy gets one built from the class name and a numeric suffix.
	EXPECT_TRUE(Unnamed->GetName().StartsWith(TEXT("TestObject_"), ESearchCase::CaseSensitive));

	UTestObject* Existing = NewObject<UTestObject>(Destination, FName(TEXT("Taken")));
	Source->Number = 3;
	EXPECT_EQ(DuplicateObject(Source, Destination, FName(TEXT("Taken"))), Existing)
		<< "an object of the same class is replaced in place";
	EXPECT_EQ(Existing->Number, 3);

	NewObject<UTestOther>(Destination, FName(TEXT("Other")));
	// EXPECT_DEATH runs the call in a child process and expects it to die with the given text. The
	// two cases are a same-named object of another class, and duplicating an object onto its own
	// name and outer.
	EXPECT_DEATH(DuplicateObject(Source, Destination, FName(TEXT("Other"))), "already has that name");
	EXPECT_DEATH(DuplicateObject(Source, Package, FName(TEXT("Source"))), "onto itself");
	// A null source returns null without dying.
	EXPECT_EQ(DuplicateObject<UTestObject>(nullptr, Destination), nullptr);
}
