/*
 * Finds every live object that holds a reference to any object in a given set. It scans the whole
 * global object array and feeds each object's reflected reference properties and
 * AddReferencedObjects into a collector that only records a match. Objects that are garbage,
 * unreachable or pending construction are skipped, as are the referencees themselves, the ignored
 * objects and, on request, objects nested inside a referencee. Results come out in object-array
 * index order; the array overload only builds a set and forwards.
 */
#include "UObject/ReferencerFinder.h"

#include "UObject/GCObject.h"
#include "UObject/ObjectInternals.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

namespace
{
// Looks at the references an object reports without changing any.
class FReferencerCollector final : public FReferenceCollector
{
public:
	explicit FReferencerCollector(const TSet<UObject*>& InReferencees)
		: Referencees(InReferencees)
	{
	}

	void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
	{
		(void)InReferencingObject;
		(void)InReferencingProperty;
		// The |= keeps a match once found. The reference is never changed, so object properties
		// never write anything back.
		bFound |= InObject && Referencees.Contains(InObject);
	}

	bool bFound = false;

private:
	const TSet<UObject*>& Referencees;
};

bool IsInsideAny(const UObject* Object, const TSet<UObject*>& Outers)
{
	// The chain starts at the object's outer, so an object does not count as inside itself.
	// Example: C inside B inside A with A in Outers gives true after two steps.
	for (const UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outers.Contains(const_cast<UObject*>(Outer)))
		{
			return true;
		}
	}
	return false;
}
}

TArray<UObject*> FReferencerFinder::GetAllReferencers(
	const TArray<UObject*>& Referencees, const TSet<UObject*>* ObjectsToIgnore, EReferencerFinderFlags Flags)
{
	TSet<UObject*> Set;
	for (UObject* Object : Referencees)
	{
		Set.Add(Object);
	}
	return GetAllReferencers(Set, ObjectsToIgnore, Flags);
}

TArray<UObject*> FReferencerFinder::GetAllReferencers(
	const TSet<UObject*>& Referencees, const TSet<UObject*>* ObjectsToIgnore, EReferencerFinderFlags Flags)
{
	TArray<UObject*> Referencers;
	// An empty set returns at once without scanning the object array.
	if (Referencees.Num() == 0)
	{
		return Referencers;
	}
	FGCObject::StaticInit();
	const bool bSkipInner = (Flags & EReferencerFinderFlags::SkipInnerReferences) != EReferencerFinderFlags::None;
	FUObjectArray& Array = FUObjectArray::Get();
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		const FUObjectItem& Item = Array.GetItemChecked(Index);
		UObject* Object = Item.Object;
		if (Object == nullptr ||
			Item.HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable |
				EInternalObjectFlags::PendingConstruction))
		{
			continue;
		}
		if (Referencees.Contains(Object) || (ObjectsToIgnore && ObjectsToIgnore->Contains(Object)) ||
			(bSkipInner && IsInsideAny(Object, Referencees)))
		{
			continue;
		}
		// A new collector for each object, so bFound describes only that object.
		FReferencerCollector Collector(Referencees);
		UClass* Class = Object->GetClass();
		for (const FProperty* Property : Class->GetReferenceProperties())
		{
			Property->VisitObjectReferences(Property->ContainerPtrToValuePtr<void>(Object), Collector, Object);
		}
		Class->CallAddReferencedObjects(Object, Collector);
		if (Collector.bFound)
		{
			Referencers.Add(Object);
		}
	}
	return Referencers;
}
