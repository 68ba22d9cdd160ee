/*
 * Tells whether an object, and optionally everything nested inside it, is still kept alive by the
 * garbage collection's roots, using a breadth-first walk that treats the queried objects as dead
 * ends. IsReferenced gathers the queried set, seeds the walk with each other collection root in
 * the global object array, then runs it. Run keeps taking objects from the queue and adds their
 * outers and their strong references through reflection and AddReferencedObjects. When a queried
 * object is reached and a list is wanted, referencers found by FReferencerFinder are reported only
 * if the walk reached them too. Seeding through Reach has to come before Run.
 */
#include "UObject/Reachability.h"

#include "UObject/GCObject.h"
#include "UObject/ObjectInternals.h"
#include "UObject/ReferencerFinder.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

namespace
{
// Reachability from the collection's roots that leaves the objects alone: the objects asked about
// are not roots themselves, and reaching one of them ends the walk there.
class FReferenceQueryWalk final : public FReachabilityWalk
{
public:
	// Passing false means this walk only looks and never clears references to garbage. Queried is
	// held by reference, so the set must outlive the walk.
	explicit FReferenceQueryWalk(const TSet<UObject*>& InQueried)
		: FReachabilityWalk(false)
		, Queried(InQueried)
	{
	}

	bool MarkReached(UObject* Object) override
	{
		// Returning false keeps a queried object out of the queue, so its own outer and references
		// are never followed; the walk only notes that it was hit.
		if (Queried.Contains(Object))
		{
			bQueriedReached = true;
			return false;
		}
		bool bAlreadyReached = false;
		// Add reports through bAlreadyReached whether the object was already in the set, so an
		// object reached twice is queued only once.
		Reached.Add(Object, &bAlreadyReached);
		return !bAlreadyReached;
	}

	const TSet<UObject*>& Queried;
	// Every non-queried object the walk touched, seeds included; IsReferenced uses it to keep only
	// referencers that are themselves alive.
	TSet<UObject*> Reached;
	bool bQueriedReached = false;
};
}

namespace UE::CoreUObject::Private
{
// The garbage test only guards the KeepFlags case, so a garbage object in the root set or carrying
// InternalKeepFlags still counts as a root. Item.Object is dereferenced, so callers must skip free
// slots first.
bool IsCollectionRoot(const FUObjectItem& Item, EObjectFlags KeepFlags, EInternalObjectFlags InternalKeepFlags)
{
	return Item.HasAnyFlags(
			   EInternalObjectFlags::RootSet | EInternalObjectFlags::PendingConstruction | InternalKeepFlags) ||
		(!Item.HasAnyFlags(EInternalObjectFlags::Garbage) && Item.Object->HasAnyFlags(KeepFlags));
}

FReachabilityWalk::FReachabilityWalk(bool bInClearReferencesToGarbage)
	: bClearReferencesToGarbage(bInClearReferencesToGarbage)
{
}

void FReachabilityWalk::Reach(UObject* Object)
{
	if (MarkReached(Object))
	{
		Queue.Add(Object);
	}
}

void FReachabilityWalk::Run()
{
	// Queue.Num() is read again on each pass and the queue is indexed rather than iterated,
	// because Reach appends to it while it is being walked.
	for (int32 Cursor = 0; Cursor < Queue.Num(); ++Cursor)
	{
		UObject* Object = Queue[Cursor];
		if (UObject* Outer = Object->GetOuter())
		{
			Reach(Outer);
		}
		UClass* Class = Object->GetClass();
		for (const FProperty* Property : Class->GetReferenceProperties())
		{
			// The walk is the collector, so each object the property holds comes back through
			// HandleObjectReference.
			Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Object), *this, Object);
		}
		Class->CallAddReferencedObjects(Object, *this);
	}
	// Only the queue is cleared; what a subclass recorded in MarkReached is kept for the caller to
	// read.
	Queue.Reset();
}

void FReachabilityWalk::HandleObjectReference(
	UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty)
{
	(void)InReferencingObject;
	(void)InReferencingProperty;
	if (InObject == nullptr)
	{
		return;
	}
	if (FObjectInternals::GetItem(InObject).HasAnyFlags(EInternalObjectFlags::Garbage))
	{
		if (bClearReferencesToGarbage)
		{
			// Writing through the reference changes the referencer itself, because object
			// properties store a changed value back.
			InObject = nullptr;
		}
		return;
	}
	Reach(InObject);
}
}

bool IsReferenced(UObject*& Res, EObjectFlags KeepFlags, EInternalObjectFlags InternalKeepFlags, bool bCheckSubObjects,
	FReferencerInformationList* FoundReferences)
{
	check(Res);
	check(IsInGameThread());
	FGCObject::StaticInit();

	TSet<UObject*> Queried;
	Queried.Add(Res);
	// With sub-objects included, a reference to any nested inner counts as a reference to Res, and
	// an inner that is a root is not used as a seed.
	if (bCheckSubObjects)
	{
		TArray<UObject*> Inners;
		GetNestedInners(Res, Inners);
		for (UObject* Inner : Inners)
		{
			Queried.Add(Inner);
		}
	}

	FReferenceQueryWalk Walk(Queried);
	FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const FUObjectItem& Item = Array.GetItemChecked(Index);
		// Queried objects are never seeds, so a queried object that is itself in the root set is
		// reported only when something else reaches it.
		if (Item.Object && !Queried.Contains(Item.Object) && IsCollectionRoot(Item, KeepFlags, InternalKeepFlags))
		{
			Walk.Reach(Item.Object);
		}
	}
	Walk.Run();

	if (Walk.bQueriedReached && FoundReferences)
	{
		// Passing Queried as the ignore set drops references among the queried objects. Example:
		// root R -> A -> Res and an unreachable U -> Res gives referencers A and U, but only A is
		// in Reached and reported.
		for (UObject* Referencer : FReferencerFinder::GetAllReferencers(Queried, &Queried))
		{
			if (Walk.Reached.Contains(Referencer))
			{
				FoundReferences->ExternalReferences.Add(FReferencerInformation(Referencer));
			}
		}
	}
	return Walk.bQueriedReached;
}
