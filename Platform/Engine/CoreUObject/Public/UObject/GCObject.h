#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class FGCObject;

// The object through which garbage collection reaches the FGCObject
// instances: it is rooted, and reports what every FGCObject references. A
// reference query therefore names it as the referencer of objects that
// FGCObjects hold.
class COREUOBJECT_API UGCObjectReferencer : public UObject
{
	DECLARE_CLASS(UGCObjectReferencer, UObject, COREUOBJECT_API)

public:
	UGCObjectReferencer() = default;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// The names of the FGCObjects that reference any of the objects.
	static TArray<FString> GetReferencerNames(const TSet<UObject*>& Objects);
};

// Keeps engine objects alive from code that is not an engine object: while
// the instance exists, what its AddReferencedObjects reports is reachable.
class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject& Other);
	FGCObject(FGCObject&& Other);
	virtual ~FGCObject();
	FGCObject& operator=(const FGCObject&) { return *this; }
	FGCObject& operator=(FGCObject&&) { return *this; }

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const = 0;
	virtual bool GetReferencerPropertyName(UObject* Object, FString& OutPropertyName) const
	{
		(void)Object;
		(void)OutPropertyName;
		return false;
	}

	// Makes the referencer object once the object system is up.
	static void StaticInit();

	static UGCObjectReferencer* GGCObjectReferencer;
};
