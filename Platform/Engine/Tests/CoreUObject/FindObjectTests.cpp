/*
 * Tests for object lookup, loading, outer enumeration, class iteration and casting. All of them
 * run against a small fixed tree of objects built in the per-test package. The fixture first lets
 * the base class create and root the package. It then adds Obj and Derived directly to the
 * package, Inner inside Obj, and Deeper inside Inner. Every lookup is checked by comparing the
 * returned pointer with one of these fields, with nullptr meaning no match. The one test that
 * installs a package loader removes it again before asserting anything.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/PackageLoader.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

class FFindObjectTest : public FObjectTest
{
protected:
	void SetUp() override
	{
		// The base SetUp must run first because it creates the Package that every NewObject below
		// uses as outer. Before that, Package is still nullptr, and creating an object without an
		// outer is fatal.
		FObjectTest::SetUp();
		Object = NewObject<UTestObject>(Package, FName(TEXT("Obj")));
		Derived = NewObject<UTestDerived>(Package, FName(TEXT("Derived")));
		// Inner and Deeper form a two-level subobject chain under Obj. The path cases below use it
		// to check ':' after the first object below the package and '.' further down.
		Inner = NewObject<UTestOther>(Object, FName(TEXT("Inner")));
		Deeper = NewObject<UTestOther>(Inner, FName(TEXT("Deeper")));
	}

	// Filled in by SetUp and compared directly against lookup results.
	UTestObject* Object = nullptr;
	UTestDerived* Derived = nullptr;
	UTestOther* Inner = nullptr;
	UTestOther* Deeper = nullptr;
};

TEST_F(FFindObjectTest, StaticFindObjectByClassNameAndPath)
{
	// The package's long name; full-path cases append '.Obj' and ':Inner' segments to it.
	const FString Path = Package->GetName();
	// What labels a failing row, and a null Class accepts any class. bInPackage chooses Package or
	// nullptr as the outer to search, and bExact refuses subclasses of Class.
	struct FCase
	{
		const char* What;
		UClass* Class;
		bool bInPackage;
		FString Name;
		bool bExact;
		UObject* Expected;
	};
	// Example: 'subclass refused when exact' asks for UTestObject named 'Derived' with bExact
	// true. That object's class is UTestDerived, so the result is nullptr, while the same row
	// without bExact returns Derived. A full path resolves even when an outer is passed, and a
	// doubled dot must not resolve.
	const FCase Cases[] = {
		{"name in outer", UTestObject::StaticClass(), true, TEXT("Obj"), false, Object},
		{"subclass matches", UTestObject::StaticClass(), true, TEXT("Derived"), false, Derived},
		{"subclass refused when exact", UTestObject::StaticClass(), true, TEXT("Derived"), true, nullptr},
		{"exact class", UTestDerived::StaticClass(), true, TEXT("Derived"), true, Derived},
		{"base class object is no subclass", UTestDerived::StaticClass(), true, TEXT("Obj"), false, nullptr},
		{"other class", UTestOther::StaticClass(), true, TEXT("Obj"), false, nullptr},
		{"any class", nullptr, true, TEXT("Obj"), false, Object},
		{"name case does not matter", UTestObject::StaticClass(), true, TEXT("oBJ"), false, Object},
		{"missing name", UObject::StaticClass(), true, TEXT("Missing"), false, nullptr},
		{"relative path", UObject::StaticClass(), true, TEXT("Obj.Inner"), false, Inner},
		{"full path", UTestObject::StaticClass(), false, Path + TEXT(".Obj"), false, Object},
		{"full path to subobject", UTestOther::StaticClass(), false, Path + TEXT(".Obj:Inner"), false, Inner},
		{"full path below subobject", UTestOther::StaticClass(), false, Path + TEXT(".Obj:Inner.Deeper"), false,
			Deeper},
		{"full path ignores outer", UTestOther::StaticClass(), true, Path + TEXT(".Obj:Inner"), false, Inner},
		{"package path", UPackage::StaticClass(), false, Path, false, Package},
		{"broken path", UObject::StaticClass(), false, Path + TEXT("..Obj"), false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// All rows share this one expectation, so What is streamed into the failure message to
		// identify the row.
		EXPECT_EQ(
			StaticFindObject(Case.Class, Case.bInPackage ? Package : nullptr, *Case.Name, Case.bExact), Case.Expected)
			<< Case.What;
	}
}

TEST_F(FFindObjectTest, TypedFinders)
{
	// FindObject accepts Derived for UTestObject because it is a subclass. FindObjectFast takes an
	// FName and returns nullptr when the named inner has another class.
	EXPECT_EQ(FindObject<UTestObject>(Package, TEXT("Derived")), Derived);
	EXPECT_EQ(FindObjectFast<UTestOther>(Object, FName(TEXT("Inner"))), Inner);
	EXPECT_EQ(FindObjectFast<UTestObject>(Object, FName(TEXT("Inner"))), nullptr);
	// FindFirstObject searches without an outer. Classes are found by their name without the U
	// prefix, or, with FindObject, by their /Script path.
	EXPECT_EQ(FindFirstObject<UTestOther>(TEXT("Deeper")), Deeper);
	EXPECT_EQ(FindFirstObject<UClass>(TEXT("TestOther")), UTestOther::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.TestObject")), UTestObject::StaticClass());
	// FindObjectChecked is expected to stop the process with this message rather than return
	// nullptr; EXPECT_DEATH checks that in a separate process.
	EXPECT_DEATH(FindObjectChecked<UTestObject>(Package, TEXT("Missing")), "Failed to find object");
}

TEST_F(FFindObjectTest, LoadObjectFindsObjectsInMemory)
{
	// The path is a full path, so the transient package passed as outer does not limit where the
	// object is found.
	const FString Path = Package->GetName() + TEXT(".Obj");
	EXPECT_EQ(LoadObject<UTestObject>(GetTransientPackage(), *Path), Object);
	// An object exists at that path but is not a UTestOther, so the result is nullptr; LOAD_NoWarn
	// keeps the failure quiet.
	EXPECT_EQ(LoadObject<UTestOther>(nullptr, *Path, nullptr, LOAD_NoWarn), nullptr) << "wrong class";
}

TEST_F(FFindObjectTest, LoadObjectAsksTheInstalledLoaderForMissingPackages)
{
	// No object uses this package name yet, so LoadObject has to ask the loader.
	const FString LoadedName = Package->GetName() + TEXT("_Loaded");
	TArray<FString> Requested;
	// Records each package name requested, creates that package and puts a public standalone
	// 'Asset' in it, so one call is enough for the path below to resolve.
	UE::CoreUObject::SetPackageLoader([&Requested](const FString& LongPackageName, uint32 LoadFlags) -> UPackage* {
		(void)LoadFlags;
		Requested.Add(LongPackageName);
		UPackage* Loaded = CreatePackage(*LongPackageName);
		NewObject<UTestObject>(Loaded, FName(TEXT("Asset")), RF_Public | RF_Standalone);
		return Loaded;
	});
	UTestObject* Loaded = LoadObject<UTestObject>(nullptr, *(LoadedName + TEXT(".Asset")));
	// The default loader is restored before any ASSERT can return early. Otherwise this lambda,
	// which captures the local Requested by reference, would stay installed after the test.
	UE::CoreUObject::SetPackageLoader(nullptr);

	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->GetPackage()->GetName(), LoadedName);
	// Exactly one request is made, for the package name without the '.Asset' part.
	ASSERT_EQ(Requested.Num(), 1);
	EXPECT_EQ(Requested[0], LoadedName);
	EXPECT_EQ(LoadObject<UTestObject>(nullptr, TEXT("/Temp/NeverMade.Asset"), nullptr, LOAD_NoWarn), nullptr)
		<< "back to the package files, where there is no such package";
}

TEST_F(FFindObjectTest, ObjectsWithOuter)
{
	TArray<UObject*> Direct;
	// false limits the result to direct inners: only Inner, since Deeper sits inside Inner.
	GetObjectsWithOuter(Object, Direct, false);
	EXPECT_EQ(Direct, TArray<UObject*>({Inner}));

	TArray<UObject*> Nested;
	// With true the search goes all the way down, giving four objects: Obj, Derived, Inner and
	// Deeper. Order is not fixed, hence Contains.
	GetObjectsWithOuter(Package, Nested, true);
	EXPECT_EQ(Nested.Num(), 4);
	for (UObject* Expected : {static_cast<UObject*>(Object), static_cast<UObject*>(Derived),
			 static_cast<UObject*>(Inner), static_cast<UObject*>(Deeper)})
	{
		EXPECT_TRUE(Nested.Contains(Expected));
	}

	int32 Visited = 0;
	// Only Obj and Derived are direct inners of Package, so the callback runs twice.
	ForEachObjectWithOuter(
		Package,
		[&Visited](UObject*) {
		++Visited;
		},
		false);
	EXPECT_EQ(Visited, 2);
}

TEST_F(FFindObjectTest, ObjectIteratorVisitsLiveObjectsOfAClass)
{
	// Deeper is marked but not collected, so the iterator itself has to skip garbage.
	Deeper->MarkAsGarbage();
	TArray<UTestOther*> Found;
	for (TObjectIterator<UTestOther> It; It; ++It)
	{
		// Objects of this class may exist outside this package, so only those inside it are
		// compared.
		if (It->IsIn(Package))
		{
			Found.Add(*It);
		}
	}
	EXPECT_EQ(Found, TArray<UTestOther*>({Inner})) << "garbage objects are skipped";

	bool bSawDefaultObject = false;
	bool bSawDerived = false;
	// Iterating the base class shows that class default objects are left out and subclass
	// instances are included.
	for (TObjectIterator<UTestObject> It; It; ++It)
	{
		bSawDefaultObject |= It->HasAnyFlags(RF_ClassDefaultObject);
		bSawDerived |= *It == Derived;
	}
	EXPECT_FALSE(bSawDefaultObject);
	EXPECT_TRUE(bSawDerived) << "subclasses are included";
}

TEST_F(FFindObjectTest, Casts)
{
	// The static type UObject hides Derived's class, so each Cast below is decided at run time.
	UObject* AsObject = Derived;
	EXPECT_EQ(Cast<UTestDerived>(AsObject), Derived);
	EXPECT_EQ(Cast<UTestObject>(AsObject), Derived);
	EXPECT_EQ(Cast<UTestOther>(AsObject), nullptr);
	EXPECT_EQ(Cast<UTestDerived>(static_cast<UObject*>(Object)), nullptr);
	EXPECT_EQ(Cast<UTestObject>(static_cast<UObject*>(nullptr)), nullptr);
	// ExactCast refuses subclasses: Derived is a UTestDerived, so only ExactCast<UTestDerived>
	// returns it.
	EXPECT_EQ(ExactCast<UTestObject>(AsObject), nullptr);
	EXPECT_EQ(ExactCast<UTestDerived>(AsObject), Derived);
	EXPECT_EQ(CastChecked<UTestObject>(AsObject), Derived);
	// Cast also takes a TObjectPtr.
	const TObjectPtr<UObject> Ptr(AsObject);
	EXPECT_EQ(Cast<UTestDerived>(Ptr), Derived);
	EXPECT_TRUE(Derived->IsA<UTestObject>());
	EXPECT_FALSE(Object->IsA<UTestDerived>());
	// CastChecked is expected to die instead of returning nullptr, naming both classes. A nullptr
	// input gets its own message.
	EXPECT_DEATH(CastChecked<UTestOther>(AsObject), "Cast of TestDerived .* to TestOther failed");
	EXPECT_DEATH(CastChecked<UTestOther>(static_cast<UObject*>(nullptr)), "Cast of nullptr to TestOther failed");
}
