/*
 * Tests for creating, naming, replacing, renaming and finding objects and packages, with the fatal
 * cases checked through EXPECT_DEATH. Each test builds objects inside the fixture's rooted package
 * and reads back names, outers, flags and path strings. Some tests watch UTestObject's static
 * destroy counters to see an object torn down. Dirty and asset state are checked for the fixture
 * package and for the engine's transient package, which is expected to be rooted and never
 * dirtied.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "UObject/Class.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"

using FObjectCreationTest = FObjectTest;

TEST_F(FObjectCreationTest, NewObjectWithoutNameMakesUniqueClassNames)
{
	// Without a name, each object gets the class name without its prefix, then '_' and a suffix
	// that differs per object.
	UTestObject* First = NewObject<UTestObject>(Package);
	UTestObject* Second = NewObject<UTestObject>(Package);
	EXPECT_TRUE(First->GetName().StartsWith(TEXT("TestObject_"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Second->GetName().StartsWith(TEXT("TestObject_"), ESearchCase::CaseSensitive));
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_NE(First, Second);
}

TEST_F(FObjectCreationTest, MakeUniqueObjectNameSkipsTakenNames)
{
	// MakeUniqueObjectName only proposes a name. Creating an object with it makes the next call
	// pick another 'Part_' name, which the lookup below confirms is free.
	const FName Candidate = MakeUniqueObjectName(Package, UTestOther::StaticClass(), FName(TEXT("Part")));
	NewObject<UTestOther>(Package, Candidate);
	const FName Next = MakeUniqueObjectName(Package, UTestOther::StaticClass(), FName(TEXT("Part")));
	EXPECT_NE(Candidate, Next);
	EXPECT_TRUE(Next.ToString().StartsWith(TEXT("Part_"), ESearchCase::CaseSensitive));
	EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Next), nullptr);
}

TEST_F(FObjectCreationTest, NewObjectSetsNameOuterClassAndFlags)
{
	UTestObject* Object = NewObject<UTestObject>(Package, FName(TEXT("Named")), RF_Public | RF_Standalone);
	EXPECT_EQ(Object->GetName(), TEXT("Named"));
	EXPECT_EQ(Object->GetOuter(), Package);
	EXPECT_EQ(Object->GetPackage(), Package);
	EXPECT_EQ(Object->GetClass(), UTestObject::StaticClass());
	EXPECT_TRUE(Object->HasAllFlags(RF_Public | RF_Standalone));
	// A new object is neither transient nor still awaiting initialization once NewObject returns.
	EXPECT_FALSE(Object->HasAnyFlags(RF_Transient | RF_NeedInitialization));
	EXPECT_TRUE(Object->IsValidLowLevel());
}

TEST_F(FObjectCreationTest, NewObjectWithTheNameOfAnObjectOfTheSameClassReplacesItInPlace)
{
	// Number and a flag are changed so the replacement can be seen to reset both.
	UTestObject* Old = NewObject<UTestObject>(Package, FName(TEXT("Same")));
	Old->Number = 5;
	Old->SetFlags(RF_Standalone);
	const TWeakObjectPtr<UTestObject> WeakOld(Old);
	const int32 BeginDestroyBefore = UTestObject::BeginDestroyCount;
	const int32 DestructorBefore = UTestObject::DestructorCount;

	// Same class, name and outer: NewObject destroys Old and builds the new object at the same
	// address. Number returns to 0, RF_Standalone is dropped, BeginDestroy and the destructor each
	// run once more, and WeakOld resolves to the new object.
	UTestObject* New = NewObject<UTestObject>(Package, FName(TEXT("Same")), RF_Public);

	EXPECT_EQ(New, Old) << "the new object takes the old one's memory";
	EXPECT_EQ(Old->Number, 0) << "pointers to the old object see the new one";
	EXPECT_TRUE(New->HasAnyFlags(RF_Public));
	EXPECT_FALSE(New->HasAnyFlags(RF_Standalone));
	EXPECT_EQ(UTestObject::BeginDestroyCount, BeginDestroyBefore + 1);
	EXPECT_EQ(UTestObject::DestructorCount, DestructorBefore + 1);
	EXPECT_EQ(WeakOld.Get(), New);
	EXPECT_EQ(FindObject<UTestObject>(Package, TEXT("Same")), New);
}

TEST_F(FObjectCreationTest, NewObjectWithTheNameOfAnObjectOfAnotherClassIsFatal)
{
	NewObject<UTestObject>(Package, FName(TEXT("Taken")));
	// A clash across classes cannot be replaced in place, so it is expected to stop the process.
	EXPECT_DEATH(
		NewObject<UTestOther>(Package, FName(TEXT("Taken"))), "an object of class TestObject already has that name");
}

TEST_F(FObjectCreationTest, NewObjectOfAnAbstractClassIsFatal)
{
	// The class is passed at run time, so abstractness is checked when the object is created.
	EXPECT_DEATH(NewObject<UObject>(Package, UTestAbstract::StaticClass()), "TestAbstract is abstract");
}

TEST_F(FObjectCreationTest, NewObjectWithoutOuterIsFatal)
{
	EXPECT_DEATH(NewObject<UTestObject>(nullptr, UTestObject::StaticClass()), "needs an outer");
}

TEST_F(FObjectCreationTest, NewObjectOfAClassOutsideTheRequestedTypeIsFatal)
{
	// The class argument must derive from the template type, and UTestOther does not derive from
	// UTestObject.
	EXPECT_DEATH(NewObject<UTestObject>(Package, UTestOther::StaticClass()), "not a child of TestObject");
}

TEST_F(FObjectCreationTest, ObjectsCannotBeMadeOutsideNewObject)
{
	// Constructing directly with new, with no NewObject in progress, is expected to be fatal.
	EXPECT_DEATH(
		{
			UTestOther* Stray = new UTestOther();
			(void)Stray;
		},
		"No object is being constructed");
}

TEST_F(FObjectCreationTest, ConstructorsRunWithTheObjectInPlace)
{
	// The constructor creates Component with the owner as outer, so the owner already has its
	// outer and flags while constructing. RF_Transient passes down to the subobject along with
	// RF_DefaultSubObject.
	UTestWithSubobject* Object = NewObject<UTestWithSubobject>(Package, FName(TEXT("Owner")), RF_Transient);
	ASSERT_NE(Object->Component, nullptr);
	EXPECT_EQ(Object->Component->GetOuter(), Object);
	EXPECT_EQ(Object->Component->GetName(), TEXT("Component"));
	EXPECT_TRUE(Object->Component->HasAllFlags(RF_DefaultSubObject | RF_Transient))
		<< "subobjects take the outer's transient flag";

	// A class using the older constructor form is still built; SetByConstructor shows its
	// constructor ran.
	UTestLegacyConstructor* Legacy = NewObject<UTestLegacyConstructor>(Package);
	EXPECT_EQ(Legacy->SetByConstructor, 42);
}

TEST_F(FObjectCreationTest, ClassDefaultObject)
{
	// The default object is named 'Default__' plus the class name and shares the class's outer;
	// GetMutableDefault returns the same object.
	const UTestObject* Default = GetDefault<UTestObject>();
	EXPECT_EQ(Default->GetName(), TEXT("Default__TestObject"));
	EXPECT_TRUE(Default->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
	EXPECT_EQ(Default->GetOuter(), UTestObject::StaticClass()->GetOuter());
	EXPECT_EQ(GetMutableDefault<UTestObject>(), Default);
	EXPECT_NE(UTestAbstract::StaticClass()->GetDefaultObject(), nullptr)
		<< "abstract classes have a default object too";
}

TEST_F(FObjectCreationTest, PathAndFullNames)
{
	UTestObject* Asset = NewObject<UTestObject>(Package, FName(TEXT("Asset")));
	UTestOther* Inner = NewObject<UTestOther>(Asset, FName(TEXT("Inner")));
	UTestOther* Deeper = NewObject<UTestOther>(Inner, FName(TEXT("Deeper")));
	const FString PackageName = Package->GetName();
	// Separators: '.' after the package, ':' before a top-level object's first subobject, '.'
	// below that. GetPathName(Asset) is relative, e.g. 'Inner.Deeper', and GetFullName puts the
	// class name and a space in front.
	EXPECT_EQ(Package->GetPathName(), PackageName);
	EXPECT_EQ(Asset->GetPathName(), PackageName + TEXT(".Asset"));
	EXPECT_EQ(Inner->GetPathName(), PackageName + TEXT(".Asset:Inner"));
	EXPECT_EQ(Deeper->GetPathName(), PackageName + TEXT(".Asset:Inner.Deeper"));
	EXPECT_EQ(Deeper->GetPathName(Asset), TEXT("Inner.Deeper"));
	EXPECT_EQ(Inner->GetFullName(), TEXT("TestOther ") + PackageName + TEXT(".Asset:Inner"));
	EXPECT_EQ(Deeper->GetOutermost(), Package);
	EXPECT_EQ(Deeper->GetTypedOuter<UTestObject>(), Asset);
	EXPECT_TRUE(Deeper->IsIn(Asset));
	EXPECT_FALSE(Asset->IsIn(Inner));
}

TEST_F(FObjectCreationTest, RenameMovesBetweenNamesAndOuters)
{
	UTestObject* Object = NewObject<UTestObject>(Package, FName(TEXT("Before")));
	UTestObject* Other = NewObject<UTestObject>(Package, FName(TEXT("Other")));
	EXPECT_TRUE(Object->Rename(TEXT("After")));
	EXPECT_EQ(FindObject<UTestObject>(Package, TEXT("After")), Object);
	EXPECT_EQ(FindObject<UTestObject>(Package, TEXT("Before")), nullptr);

	// Another object in the same outer already holds that name, so the rename fails. It fails with
	// REN_Test and without it, and the name stays 'After'.
	EXPECT_FALSE(Object->Rename(TEXT("Other"), nullptr, REN_Test));
	EXPECT_FALSE(Object->Rename(TEXT("Other")));
	EXPECT_EQ(Object->GetName(), TEXT("After"));

	// A null name keeps the current name while changing outer.
	EXPECT_TRUE(Object->Rename(nullptr, Other));
	EXPECT_EQ(Object->GetOuter(), Other);
	EXPECT_EQ(FindObject<UTestObject>(Other, TEXT("After")), Object);
	// Other is now Object's outer, so moving Other into Object would make a cycle and is refused.
	EXPECT_FALSE(Other->Rename(nullptr, Object)) << "an object cannot move inside itself";
}

TEST_F(FObjectCreationTest, MarkPackageDirty)
{
	UTestObject* Object = NewObject<UTestObject>(Package);
	EXPECT_FALSE(Package->IsDirty());
	// The return value says whether the package was dirtied: true in a normal package, false for
	// objects in the transient package or with RF_Transient.
	EXPECT_TRUE(Object->MarkPackageDirty());
	EXPECT_TRUE(Package->IsDirty());

	UTestObject* TransientObject = NewObject<UTestObject>(GetTransientPackage());
	EXPECT_FALSE(TransientObject->MarkPackageDirty());
	EXPECT_FALSE(GetTransientPackage()->IsDirty());

	// Cleared so that the next check sees only the effect of the RF_Transient object.
	Package->SetDirtyFlag(false);
	UTestObject* Flagged = NewObject<UTestObject>(Package, NAME_None, RF_Transient);
	EXPECT_FALSE(Flagged->MarkPackageDirty());
	EXPECT_FALSE(Package->IsDirty());

	Object->Modify();
	EXPECT_TRUE(Package->IsDirty()) << "Modify marks the package dirty";
}

TEST_F(FObjectCreationTest, IsAsset)
{
	// IsAsset needs RF_Public, no RF_Transient, a package other than the transient one, and that
	// package as direct outer; each following line breaks one condition.
	EXPECT_TRUE(NewObject<UTestObject>(Package, NAME_None, RF_Public)->IsAsset());
	EXPECT_FALSE(NewObject<UTestObject>(Package)->IsAsset()) << "not public";
	EXPECT_FALSE(NewObject<UTestObject>(Package, NAME_None, RF_Public | RF_Transient)->IsAsset());
	EXPECT_FALSE(NewObject<UTestObject>(GetTransientPackage(), NAME_None, RF_Public)->IsAsset());
	UTestObject* Outer = NewObject<UTestObject>(Package, NAME_None, RF_Public);
	EXPECT_FALSE(NewObject<UTestObject>(Outer, NAME_None, RF_Public)->IsAsset()) << "not directly in a package";
}

TEST_F(FObjectCreationTest, PackagesAreFoundByLongName)
{
	const FString Name = Package->GetName() + TEXT("_Sub");
	UPackage* Created = CreatePackage(*Name);
	// A second call with the same name returns the existing package. A null name gives a generated
	// '/Temp/Untitled_' name.
	EXPECT_EQ(CreatePackage(*Name), Created);
	EXPECT_EQ(FindPackage(nullptr, *Name), Created);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Temp/NoSuchPackage")), nullptr);
	EXPECT_EQ(GetTransientPackage()->GetName(), TEXT("/Engine/Transient"));
	EXPECT_TRUE(GetTransientPackage()->IsRooted());
	UPackage* Untitled = CreatePackage(nullptr);
	EXPECT_TRUE(Untitled->GetName().StartsWith(TEXT("/Temp/Untitled_"), ESearchCase::CaseSensitive));
}

TEST_F(FObjectCreationTest, DirtyPackagesCanBeListed)
{
	UTestObject* Object = NewObject<UTestObject>(Package);
	Object->MarkPackageDirty();
	TArray<UPackage*> Dirty;
	// Dirty packages are listed by scanning every live package.
	for (TObjectIterator<UPackage> It; It; ++It)
	{
		if (It->IsDirty())
		{
			Dirty.Add(*It);
		}
	}
	EXPECT_TRUE(Dirty.Contains(Package));
	EXPECT_FALSE(Dirty.Contains(GetTransientPackage()));
}
