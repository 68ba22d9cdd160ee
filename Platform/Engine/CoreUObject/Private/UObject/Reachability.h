#pragma once

#include "CoreMinimal.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectArray.h"

namespace UE::CoreUObject::Private
{
// Whether a collection with these keep flags starts from the object in Item: objects in the root set
// or under construction, objects with any of InternalKeepFlags, and objects with any of KeepFlags
// unless they are marked as garbage.
bool IsCollectionRoot(const FUObjectItem& Item, EObjectFlags KeepFlags, EInternalObjectFlags InternalKeepFlags);

// Walks what keeps objects alive, breadth first: from each object reached to its outer (even one
// marked as garbage: an outer cannot be cleared) and to everything it references strongly, through
// reflected properties and AddReferencedObjects. References to objects marked as garbage are not
// followed; garbage collection also clears them. Subclasses keep the record of what was reached.
class FReachabilityWalk : public FReferenceCollector
{
public:
	// Reaches Object and, once Run goes on, what it keeps alive.
	void Reach(UObject* Object);
	void Run();

	void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override;

protected:
	explicit FReachabilityWalk(bool bInClearReferencesToGarbage);

	// Records that Object is reached; true the first time, when its own references are to be followed.
	virtual bool MarkReached(UObject* Object) = 0;

private:
	TArray<UObject*> Queue;
	bool bClearReferencesToGarbage;
};
}
