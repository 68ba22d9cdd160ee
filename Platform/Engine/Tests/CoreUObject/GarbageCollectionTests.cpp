/*
 * Tests which references keep an object alive through a garbage collection and which do not. They
 * also cover how keep flags, FGCObject and strong pointers add roots, what happens to references
 * to objects marked as garbage, and the destroy sequence. Objects are created in the fixture's
 * rooted package and watched through TWeakObjectPtr, which never keeps them alive. CollectGarbage
 * is called with RF_NoFlags, so only roots and what they reference survive. Table tests give each
 * case a fresh rooted holder and unroot it at the end of the iteration, so holders do not pile up
 * as roots across cases.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "UObject/GCObject.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

namespace
{
// Reports Held to the collector from AddReferencedObjects. Held is kept alive only while the
// referencer instance exists, as the scoped block further down shows.
struct FTestReferencer : FGCObject
{
	void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	FString GetReferencerName() const override { return TEXT("FTestReferencer"); }

	TObjectPtr<UObject> Held;
};
}

using FGarbageCollectionTest = FObjectTest;

// A rooted holder refers to a target in one of the ways the collector follows;
// the target survives a collection without keep flags.
TEST_F(FGarbageCollectionTest, KeepsWhatIsReachableThroughReferences)
{
	// Refer installs one kind of reference from Holder to Target. The lambdas capture nothing, so
	// a plain function pointer can hold them.
	struct FCase
	{
		const char* What;
		void (*Refer)(UTestObject* Holder, UObject* Target);
	};
	const FCase Cases[] =
		{
			{"TObjectPtr property",
				[](UTestObject* Holder, UObject* Target) {
		Holder->Ref = Target;
			 }},
			{"raw pointer property",
				[](UTestObject* Holder, UObject* Target) {
		Holder->RawRef = Target;
			 }},
				{"transient property",
					[](UTestObject* Holder, UObject* Target) {
		Holder->TransientRef = Target;
				 }},
		{"array element",
			[](UTestObject* Holder, UObject* Target) {
		Holder->RefArray.Add(Target);
		 }},
		{"map value",
			[](UTestObject* Holder, UObject* Target) {
		Holder->RefMap.Add(FName(TEXT("Key")), Target);
		 }},
		{"map key",
			[](UTestObject* Holder, UObject* Target) {
		Holder->KeyMap.Add(Target, 1);
		 }},
		{"set element",
			[](UTestObject* Holder, UObject* Target) {
		Holder->RefSet.Add(Target);
		 }},
		{"struct member",
			[](UTestObject* Holder, UObject* Target) {
		Holder->Struct.Object = Target;
		 }},
		{"array in a struct in an array",
			[](UTestObject* Holder, UObject* Target) {
		Holder->StructArray.AddDefaulted();
		Holder->StructArray.Last().Objects.Add(Target);
		 }},
		{"AddReferencedObjects",
			[](UTestObject* Holder, UObject* Target) {
		Holder->NativeRef = Target;
		 }},
		{"a reference to its inner object (outers stay alive)",
			[](UTestObject* Holder, UObject* Target) {
		// Holder refers only to a new object inside Target, while the weak pointer still watches
		// Target. Target must survive because a live object keeps its outer chain.
		Holder->Ref = NewObject<UTestOther>(Target);
		 }},
		{"a chain of objects",
			[](UTestObject* Holder, UObject* Target) {
		// Middle sits in the package unrooted, so Target is reached only through Holder, then
		// Middle, then Target.
		UTestOther* Middle = NewObject<UTestOther>(Holder->GetOuter());
		Middle->Ref = Target;
		Holder->Ref = Middle;
		 }},
		};
	for (const FCase& Case : Cases)
	{
		// Rooted so that it is what keeps things alive in the first collection.
		UTestObject* Holder = NewObject<UTestObject>(Package);
		Holder->AddToRoot();
		UTestOther* Target = NewObject<UTestOther>(Package);
		// The weak pointer observes Target without adding a reference, so its state after
		// collection shows only what the case's reference did.
		const TWeakObjectPtr<UTestOther> WeakTarget(Target);
		Case.Refer(Holder, Target);

		// RF_NoFlags keeps nothing by flag; only the root set and what it reaches survive.
		CollectGarbage(RF_NoFlags);

		EXPECT_EQ(WeakTarget.Get(), Target) << Case.What;
		// Once unrooted, nothing reaches the holder, and the second collection must take Target
		// too. This shows Target's survival came from the holder's reference.
		Holder->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
		EXPECT_FALSE(WeakTarget.IsValid()) << Case.What << ": collected once the holder is gone";
	}
}

TEST_F(FGarbageCollectionTest, DestroysWhatIsNotReachable)
{
	struct FCase
	{
		const char* What;
		void (*Refer)(UTestObject* Holder, UObject* Target);
	};
	const FCase Cases[] =
		{
			{"no reference", [](UTestObject*, UObject*) {}},
			{"weak pointer only",
				[](UTestObject* Holder, UObject* Target) {
		Holder->Weak = Target;
			 }},
			{"soft pointer only",
				[](UTestObject* Holder, UObject* Target) {
		Holder->Soft = Target;
			 }},
				{"referenced by an unreachable object",
					[](UTestObject* Holder, UObject* Target) {
		// The intermediate object refers to Target but is itself unrooted and unreferenced, so
		// both are collected.
		NewObject<UTestOther>(Holder->GetOuter())->Ref = Target;
				 }},
		{"inside a rooted outer (outers do not keep their inners)",
			[](UTestObject* Holder, UObject* Target) {
		// A null name keeps Target's name and moves it under Holder; being inside a rooted object
		// does not protect it.
		Target->Rename(nullptr, Holder);
		 }},
		};
	for (const FCase& Case : Cases)
	{
		UTestObject* Holder = NewObject<UTestObject>(Package);
		Holder->AddToRoot();
		UTestOther* Target = NewObject<UTestOther>(Package);
		const TWeakObjectPtr<UTestOther> WeakTarget(Target);
		Case.Refer(Holder, Target);

		CollectGarbage(RF_NoFlags);

		// IsStale tells a pointer whose object died apart from one never set; Get must return
		// nullptr either way.
		EXPECT_TRUE(WeakTarget.IsStale()) << Case.What;
		EXPECT_EQ(WeakTarget.Get(), nullptr) << Case.What;
		// Holder stays rooted until the end of this iteration, so it must still be alive.
		EXPECT_TRUE(Holder->IsValidLowLevel()) << Case.What;
		Holder->RemoveFromRoot();
	}
}

TEST_F(FGarbageCollectionTest, KeepFlagsKeepObjectsWithThoseFlags)
{
	// Only Standalone carries the keep flag; neither object is rooted or referenced.
	UTestObject* Standalone = NewObject<UTestObject>(Package, NAME_None, RF_Standalone);
	UTestObject* Plain = NewObject<UTestObject>(Package);
	const TWeakObjectPtr<UTestObject> WeakStandalone(Standalone);
	const TWeakObjectPtr<UTestObject> WeakPlain(Plain);
	Standalone->Ref = NewObject<UTestOther>(Package);
	const TWeakObjectPtr<UObject> WeakReferenced(Standalone->Ref.Get());

	EXPECT_EQ(GARBAGE_COLLECTION_KEEPFLAGS, RF_Standalone) << "the stand-in runs as the editor";
	// With the keep flags, objects with RF_Standalone count as roots for this collection, and what
	// they reference survives with them.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_TRUE(WeakStandalone.IsValid());
	EXPECT_TRUE(WeakReferenced.IsValid()) << "what a kept object references is kept";
	EXPECT_FALSE(WeakPlain.IsValid());

	// Without keep flags the flag no longer protects anything, so the object and the one it refers
	// to both go.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakStandalone.IsValid());
	EXPECT_FALSE(WeakReferenced.IsValid());
}

TEST_F(FGarbageCollectionTest, FGCObjectsKeepWhatTheyReport)
{
	// Target has no property references; only the referencer's report can keep it.
	UTestOther* Target = NewObject<UTestOther>(Package);
	const TWeakObjectPtr<UTestOther> WeakTarget(Target);
	{
		// The referencer lives only inside this block, so after it nothing reports Target.
		FTestReferencer Referencer;
		Referencer.Held = Target;
		CollectGarbage(RF_NoFlags);
		EXPECT_TRUE(WeakTarget.IsValid());
	}
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakTarget.IsValid());

	UTestOther* Strong = NewObject<UTestOther>(Package);
	const TWeakObjectPtr<UTestOther> WeakStrong(Strong);
	// Keeps Strong alive until Reset.
	TStrongObjectPtr<UTestOther> StrongPtr(Strong);
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(StrongPtr.Get(), Strong);
	StrongPtr.Reset();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakStrong.IsValid());
}

TEST_F(FGarbageCollectionTest, ReferencesToGarbageAreClearedAndTheGarbageDestroyed)
{
	// Target is referenced in five ways, four from a rooted holder and one from an FGCObject, yet
	// marking it as garbage overrides all of them.
	UTestObject* Holder = NewObject<UTestObject>(Package);
	Holder->AddToRoot();
	UTestOther* Target = NewObject<UTestOther>(Package);
	Holder->Ref = Target;
	Holder->RefArray.Add(Target);
	Holder->KeyMap.Add(Target, 4);
	Holder->Struct.Object = Target;
	FTestReferencer Referencer;
	Referencer.Held = Target;
	const TWeakObjectPtr<UTestOther> WeakTarget(Target);

	// The mark takes effect at once, before any collection: IsValid and a plain Get see nothing,
	// while Get(true) still returns the object.
	Target->MarkAsGarbage();
	EXPECT_EQ(WeakTarget.Get(), nullptr) << "weak pointers do not hand out garbage";
	EXPECT_EQ(WeakTarget.Get(true), Target);
	EXPECT_FALSE(IsValid(Target));
	// The collection sets each strong reference to the garbage object to nullptr instead of
	// keeping it. The array keeps its slot as nullptr and the map keeps its entry under a nullptr
	// key, so container sizes do not change.
	CollectGarbage(RF_NoFlags);

	EXPECT_EQ(Holder->Ref, nullptr);
	EXPECT_EQ(Holder->RefArray, TArray<TObjectPtr<UObject>>({nullptr}));
	EXPECT_TRUE(Holder->KeyMap.Contains(nullptr));
	EXPECT_EQ(Holder->Struct.Object, nullptr);
	EXPECT_EQ(Referencer.Held, nullptr);
	EXPECT_TRUE(WeakTarget.IsStale());
	Holder->RemoveFromRoot();
}

TEST_F(FGarbageCollectionTest, DestructionRunsBeginDestroyFinishDestroyAndTheDestructor)
{
	// Three unreferenced UTestObjects, one of them the outer of another. The counters are static
	// and shared across tests, so deltas are compared: each object goes through BeginDestroy,
	// FinishDestroy and the destructor once, 3 of each.
	NewObject<UTestObject>(Package);
	NewObject<UTestObject>(NewObject<UTestObject>(Package));
	const int32 Begin = UTestObject::BeginDestroyCount;
	const int32 Finish = UTestObject::FinishDestroyCount;
	const int32 Destructed = UTestObject::DestructorCount;
	EXPECT_FALSE(IsGarbageCollecting());
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(UTestObject::BeginDestroyCount, Begin + 3);
	EXPECT_EQ(UTestObject::FinishDestroyCount, Finish + 3);
	EXPECT_EQ(UTestObject::DestructorCount, Destructed + 3);
}

TEST_F(FGarbageCollectionTest, RootedObjectsCannotBeMarkedAsGarbage)
{
	UTestObject* Rooted = NewObject<UTestObject>(Package);
	Rooted->AddToRoot();
	EXPECT_TRUE(Rooted->IsRooted());
	// A rooted object must stay alive, so marking it is expected to be fatal. It is unrooted
	// afterwards so that TearDown can collect it.
	EXPECT_DEATH(Rooted->MarkAsGarbage(), "cannot be marked as garbage");
	Rooted->RemoveFromRoot();
	EXPECT_FALSE(Rooted->IsRooted());
}

TEST_F(FGarbageCollectionTest, UnreferencedPackagesAreCollectedButTheirStandaloneContentKeepsThem)
{
	// Under the keep flags the standalone object survives, and a surviving object keeps its outer.
	// That keeps the package alive, while the empty, unreferenced package goes.
	UPackage* Kept = CreatePackage(*(Package->GetName() + TEXT("_Kept")));
	NewObject<UTestObject>(Kept, NAME_None, RF_Standalone);
	UPackage* Empty = CreatePackage(*(Package->GetName() + TEXT("_Empty")));
	const TWeakObjectPtr<UPackage> WeakKept(Kept);
	const TWeakObjectPtr<UPackage> WeakEmpty(Empty);
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_TRUE(WeakKept.IsValid());
	EXPECT_FALSE(WeakEmpty.IsValid());
}

TEST_F(FGarbageCollectionTest, WeakPointers)
{
	UTestObject* Object = NewObject<UTestObject>(Package);
	UTestDerived* Derived = NewObject<UTestDerived>(Package);
	TWeakObjectPtr<UTestObject> Weak(Object);
	// A weak pointer to the derived class converts to one to the base class.
	TWeakObjectPtr<UTestObject> FromDerived = TWeakObjectPtr<UTestDerived>(Derived);
	const TWeakObjectPtr<UTestObject> Unset;

	EXPECT_TRUE(Weak.IsValid());
	EXPECT_EQ(Weak->Number, 0);
	EXPECT_EQ(FromDerived.Get(), Derived);
	EXPECT_TRUE(Weak == Object);
	// Equality compares the targets, so pointers to two different objects are unequal.
	EXPECT_FALSE(Weak == FromDerived);
	// A default-constructed pointer is explicitly null but not stale, because it never pointed at
	// anything.
	EXPECT_TRUE(Unset.IsExplicitlyNull());
	EXPECT_FALSE(Unset.IsStale());

	// Two weak pointers to the same object hash and compare equal, so a new one finds the stored
	// entry.
	TSet<TWeakObjectPtr<UTestObject>> Set;
	Set.Add(Weak);
	EXPECT_TRUE(Set.Contains(TWeakObjectPtr<UTestObject>(Object)));

	// Object and Derived are unrooted and unreferenced, so this collection destroys them.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(Weak.IsStale());
	EXPECT_EQ(Weak.Get(), nullptr);

	// A new object may reuse the old one's slot, yet the stale pointer must not resolve to it.
	UTestObject* Reused = NewObject<UTestObject>(Package);
	EXPECT_EQ(Weak.Get(), nullptr) << "a new object in the same slot is not the old one";
	// Reset turns a stale pointer back into an explicitly null one.
	Weak.Reset();
	EXPECT_TRUE(Weak.IsExplicitlyNull());
	Weak = Reused;
	EXPECT_EQ(Weak.Get(), Reused);
}
