/*
 * Checks that FReferencerFinder::GetAllReferencers reports the objects that hold strong references
 * to a given set of objects. Each test builds a small object graph inside the fixture's Package,
 * runs the query and compares the returned array with the objects expected in it. The first test
 * covers several kinds of referencer: direct ones, ones that point through a struct, weak ones,
 * garbage ones and ignored ones, plus references held by an FGCObject. The second covers
 * references that come from the target's own inners and the flag that drops them.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "UObject/GCObject.h"
#include "UObject/ReferencerFinder.h"

namespace
{
// A holder that is not a UObject, whose single reference reaches the collector only through
// AddReferencedObjects; GetReferencerName supplies the text that
// UGCObjectReferencer::GetReferencerNames is expected to return.
struct FNamedReferencer : FGCObject
{
	void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	FString GetReferencerName() const override { return TEXT("FNamedReferencer"); }

	UObject* Held = nullptr;
};
}

using FReferencerTest = FObjectTest;

TEST_F(FReferencerTest, FindsObjectsAndFGCObjectsThatReferenceAnObject)
{
	UTestOther* Target = NewObject<UTestOther>(Package, FName(TEXT("Target")));
	UTestOther* TargetInner = NewObject<UTestOther>(Target, FName(TEXT("TargetInner")));
	UTestObject* Direct = NewObject<UTestObject>(Package);
	Direct->RefArray.Add(Target);
	UTestObject* ToInner = NewObject<UTestObject>(Package);
	ToInner->Struct.Object = TargetInner;
	UTestObject* WeakOnly = NewObject<UTestObject>(Package);
	WeakOnly->Weak = Target;
	// TargetInner now refers to Target, but TargetInner is itself in the queried set, so it must
	// not be reported.
	TargetInner->Ref = Target;
	UTestObject* Garbage = NewObject<UTestObject>(Package);
	Garbage->Ref = Target;
	Garbage->MarkAsGarbage();

	TSet<UObject*> Referencees;
	Referencees.Add(Target);
	Referencees.Add(TargetInner);
	TArray<UObject*> Referencers = FReferencerFinder::GetAllReferencers(Referencees, nullptr);
	EXPECT_TRUE(Referencers.Contains(Direct));
	EXPECT_TRUE(Referencers.Contains(ToInner));
	EXPECT_FALSE(Referencers.Contains(WeakOnly)) << "weak references do not count";
	EXPECT_FALSE(Referencers.Contains(Garbage)) << "objects marked as garbage do not count";
	EXPECT_FALSE(Referencers.Contains(TargetInner)) << "the referencees themselves do not count";
	EXPECT_FALSE(Referencers.Contains(Package)) << "outers do not reference their inners";
	EXPECT_EQ(Referencers.Num(), 2);

	TSet<UObject*> Ignore;
	Ignore.Add(Direct);
	// With Direct ignored, only ToInner is left, so the result is exactly the one-element array.
	EXPECT_EQ(FReferencerFinder::GetAllReferencers(Referencees, &Ignore), TArray<UObject*>({ToInner}));

	FNamedReferencer Referencer;
	Referencer.Held = Target;
	// References from an FGCObject are reported as the single global GGCObjectReferencer, and the
	// names call then tells which FGCObject held them.
	TArray<UObject*> WithGCObject = FReferencerFinder::GetAllReferencers(TArray<UObject*>({Target}), nullptr);
	EXPECT_TRUE(WithGCObject.Contains(FGCObject::GGCObjectReferencer));
	EXPECT_EQ(UGCObjectReferencer::GetReferencerNames(Referencees), TArray<FString>({TEXT("FNamedReferencer")}));
}

TEST_F(FReferencerTest, InnerReferencesCanBeSkipped)
{
	UTestOther* Target = NewObject<UTestOther>(Package);
	UTestOther* Inside = NewObject<UTestOther>(Target);
	UTestOther* Below = NewObject<UTestOther>(Inside);
	Below->Ref = Target;
	// Below sits two outers deep inside Target; it is reported by default and dropped once
	// SkipInnerReferences is passed.
	EXPECT_EQ(FReferencerFinder::GetAllReferencers(TArray<UObject*>({Target}), nullptr), TArray<UObject*>({Below}));
	EXPECT_TRUE(FReferencerFinder::GetAllReferencers(
		TArray<UObject*>({Target}), nullptr, EReferencerFinderFlags::SkipInnerReferences)
					.IsEmpty());
}
