#include "UObject/GarbageCollection.h"

#include "UObject/GCObject.h"
#include "UObject/ObjectInternals.h"
#include "UObject/UObjectHashTables.h"
#include "UObject/UnrealType.h"

#include <algorithm>

DEFINE_LOG_CATEGORY(LogGarbage);

using namespace UE::CoreUObject::Private;

namespace
{
bool GIsGarbageCollectingFlag = false;

// Marks what it is told about as reachable and queues it; clears
// references to objects marked as garbage.
class FReachabilityCollector final : public FReferenceCollector
{
public:
	explicit FReachabilityCollector(TArray<UObject*>& InQueue)
		: Queue(InQueue)
	{
	}

	void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
	{
		(void)InReferencingObject;
		(void)InReferencingProperty;
		if (InObject == nullptr)
		{
			return;
		}
		FUObjectItem& Item = FObjectInternals::GetItem(InObject);
		if (Item.HasAnyFlags(EInternalObjectFlags::Garbage))
		{
			InObject = nullptr;
			return;
		}
		MarkReachable(InObject, Item);
	}

	// Outers are followed even when marked as garbage: an outer cannot be cleared.
	void MarkReachable(UObject* Object, FUObjectItem& Item)
	{
		if (Item.HasAnyFlags(EInternalObjectFlags::Unreachable))
		{
			Item.ClearFlags(EInternalObjectFlags::Unreachable);
			Queue.Add(Object);
		}
	}

private:
	TArray<UObject*>& Queue;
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
	FGCObject::StaticInit();
	GIsGarbageCollectingFlag = true;

	// Everything starts unreachable except the roots.
	FUObjectArray& Array = FUObjectArray::Get();
	TArray<UObject*> Queue;
	FReachabilityCollector Collector(Queue);
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		FUObjectItem& Item = Array.GetItemChecked(Index);
		if (Item.Object == nullptr)
		{
			continue;
		}
		const bool bGarbage = Item.HasAnyFlags(EInternalObjectFlags::Garbage);
		const bool bRoot =
			Item.HasAnyFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::PendingConstruction) ||
			(!bGarbage && Item.Object->HasAnyFlags(KeepFlags));
		if (bRoot)
		{
			Item.ClearFlags(EInternalObjectFlags::Unreachable);
			Queue.Add(Item.Object);
		}
		else
		{
			Item.SetFlags(EInternalObjectFlags::Unreachable);
		}
	}

	// Follow references from everything reached.
	for (int32 Cursor = 0; Cursor < Queue.Num(); ++Cursor)
	{
		UObject* Object = Queue[Cursor];
		if (UObject* Outer = Object->GetOuter())
		{
			Collector.MarkReachable(Outer, FObjectInternals::GetItem(Outer));
		}
		UClass* Class = Object->GetClass();
		for (const FProperty* Property : Class->GetReferenceProperties())
		{
			Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Object), Collector, Object);
		}
		Class->CallAddReferencedObjects(Object, Collector);
	}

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
	std::stable_sort(Unreachable.GetData(), Unreachable.GetData() + Unreachable.Num(),
		[](const UObject* A, const UObject* B) {
		return OuterDepth(A) > OuterDepth(B);
	});
	for (UObject* Object : Unreachable)
	{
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
		Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Instance), *this, ReferencingObject);
	}
}
