#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

enum class EReferencerFinderFlags : uint8
{
	None = 0,
	// Objects inside the referencees do not count as referencers.
	SkipInnerReferences = 1 << 0,
	// Weak references are never counted here; the flag is accepted for the engine's callers.
	SkipWeakReferences = 1 << 1,
};
ENUM_CLASS_FLAGS(EReferencerFinderFlags)

// Finds the live objects that hold a strong reference to given objects:
// through reflected properties and AddReferencedObjects (FGCObject instances
// show up as the UGCObjectReferencer). Outers do not count: a package does
// not reference what it holds.
class COREUOBJECT_API FReferencerFinder
{
public:
	static TArray<UObject*> GetAllReferencers(const TArray<UObject*>& Referencees,
		const TSet<UObject*>* ObjectsToIgnore, EReferencerFinderFlags Flags = EReferencerFinderFlags::None);
	static TArray<UObject*> GetAllReferencers(const TSet<UObject*>& Referencees, const TSet<UObject*>* ObjectsToIgnore,
		EReferencerFinderFlags Flags = EReferencerFinderFlags::None);
};
