/*
 * A stop-the-world mark-and-sweep collector for the game thread. Every object is first flagged
 * unreachable; then the roots are reached, and the walk clears the flag from everything they keep
 * alive. Whatever still carries the flag is destroyed in stages. The walk finds references through
 * FReferenceCollector, whose AddPropertyReferences visits each struct's lazily linked
 * strong-reference properties.
 */
#include "UObject/GarbageCollection.h"

#include "UObject/GCObject.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Reachability.h"
#include "UObject/UObjectHashTables.h"
#include "UObject/UnrealType.h"

#include <algorithm>

DEFINE_LOG_CATEGORY(LogGarbage);

using namespace UE::CoreUObject::Private;

namespace
{
// Makes a nested call from inside destroy callbacks fail the check. It is cleared before the
// post-collect broadcast, so listeners see false.
bool GIsGarbageCollectingFlag = false;

// Marks what it reaches by clearing the unreachable flag of its slot.
class FCollectionWalk final : public FReachabilityWalk
{
public:
	FCollectionWalk()
		: FReachabilityWalk(true)
	{
	}

	bool MarkReached(UObject* Object) override
	{
		FUObjectItem& Item = FObjectInternals::GetItem(Object);
		// An object already reached gives false, so each object is reported as newly reached only
		// once.
		if (!Item.HasAnyFlags(EInternalObjectFlags::Unreachable))
		{
			return false;
		}
		Item.ClearFlags(EInternalObjectFlags::Unreachable);
		return true;
	}
};

int32 OuterDepth(const UObject* Object)
{
	int32 Depth = 0;
	for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		++Depth;
	}
	return Depth;
}
}

bool IsGarbageCollecting()
{
	return GIsGarbageCollectingFlag;
}

void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge)
{
	(void)bPerformFullPurge;
	check(IsInGameThread());
	checkf(!GIsGarbageCollectingFlag, TEXT("CollectGarbage called during garbage collection"));
	// The referencer object is made before marking, so FGCObjects can be reached through it.
	FGCObject::StaticInit();
	GIsGarbageCollectingFlag = true;

	// Everything starts unreachable; then the roots and what they keep alive are reached.
	FUObjectArray& Array = FUObjectArray::Get();
	FCollectionWalk Walk;
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem& Item = Array.GetItemChecked(Index);
		if (Item.Object)
		{
			Item.SetFlags(EInternalObjectFlags::Unreachable);
		}
	}
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem& Item = Array.GetItemChecked(Index);
		if (Item.Object && IsCollectionRoot(Item, KeepFlags, EInternalObjectFlags::None))
		{
			Walk.Reach(Item.Object);
		}
	}
	Walk.Run();

	// Destroy the rest: every BeginDestroy, then every FinishDestroy, then
	// free them, inner objects before their outers.
	TArray<UObject*> Unreachable;
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem& Item = Array.GetItemChecked(Index);
		if (Item.Object && Item.HasAnyFlags(EInternalObjectFlags::Unreachable))
		{
			Unreachable.Add(Item.Object);
		}
	}
	for (UObject* Object : Unreachable)
	{
		Object->ConditionalBeginDestroy();
	}
	for (UObject* Object : Unreachable)
	{
		Object->ConditionalFinishDestroy();
	}
	// Deepest outers come first, and the stable sort keeps array order for equal depths; for
	// example, a subobject at depth 2 is freed before its package at depth 0.
	std::stable_sort(Unreachable.GetData(), Unreachable.GetData() + Unreachable.Num(),
		[](const UObject* A, const UObject* B) {
		return OuterDepth(A) > OuterDepth(B);
	});
	for (UObject* Object : Unreachable)
	{
		// Every object is taken out of the hash tables before any is freed.
		FUObjectHashTables::Get().Remove(Object);
	}
	for (UObject* Object : Unreachable)
	{
		FObjectInternals::DestroyObject(Object);
	}
	UE_LOG(LogGarbage, Verbose, TEXT("Collected %d objects"), Unreachable.Num());

	GIsGarbageCollectingFlag = false;
	FCoreUObjectDelegates::GetPostGarbageCollect().Broadcast();
}

FSimpleMulticastDelegate& FCoreUObjectDelegates::GetPostGarbageCollect()
{
	static FSimpleMulticastDelegate* Delegate = new FSimpleMulticastDelegate();
	return *Delegate;
}

void FReferenceCollector::AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject)
{
	for (const FProperty* Property : Struct->GetReferenceProperties())
	{
		// Each property reports the object references inside its own value, which it locates from
		// the instance base.
		Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Instance), *this, ReferencingObject);
	}
}
