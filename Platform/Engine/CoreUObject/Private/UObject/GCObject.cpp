#include "UObject/GCObject.h"

#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"

UGCObjectReferencer* FGCObject::GGCObjectReferencer = nullptr;

namespace
{
// Every live FGCObject; independent of the referencer object so that
// FGCObjects made before the object system is up are kept too.
TArray<FGCObject*>& RegisteredObjects()
{
	static TArray<FGCObject*>* Objects = new TArray<FGCObject*>();
	return *Objects;
}

// Notes whether any reported reference is one of the objects asked about.
class FFindReferenceCollector final : public FReferenceCollector
{
public:
	explicit FFindReferenceCollector(const TSet<UObject*>& InTargets)
		: Targets(InTargets)
	{
	}

	void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) override
	{
		(void)InReferencingObject;
		(void)InReferencingProperty;
		bFound |= InObject && Targets.Contains(InObject);
	}

	bool bFound = false;

private:
	const TSet<UObject*>& Targets;
};
}

FGCObject::FGCObject()
{
	RegisteredObjects().Add(this);
}

FGCObject::FGCObject(const FGCObject& Other)
	: FGCObject()
{
	(void)Other;
}

FGCObject::FGCObject(FGCObject&& Other)
	: FGCObject()
{
	(void)Other;
}

FGCObject::~FGCObject()
{
	RegisteredObjects().RemoveSingleSwap(this);
}

void FGCObject::StaticInit()
{
	if (GGCObjectReferencer == nullptr)
	{
		GGCObjectReferencer = NewObject<UGCObjectReferencer>(
			GetTransientPackage(), UGCObjectReferencer::StaticClass(), FName(TEXT("GCObjectReferencer")), RF_Transient);
		GGCObjectReferencer->AddToRoot();
	}
}

void UGCObjectReferencer::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	// A copy: an FGCObject's AddReferencedObjects may make or destroy others.
	const TArray<FGCObject*> Objects = RegisteredObjects();
	for (FGCObject* Object : Objects)
	{
		Object->AddReferencedObjects(Collector);
	}
}

TArray<FString> UGCObjectReferencer::GetReferencerNames(const TSet<UObject*>& Objects)
{
	TArray<FString> Names;
	const TArray<FGCObject*> Registered = RegisteredObjects();
	for (FGCObject* Object : Registered)
	{
		FFindReferenceCollector Collector(Objects);
		Object->AddReferencedObjects(Collector);
		if (Collector.bFound)
		{
			Names.Add(Object->GetReferencerName());
		}
	}
	return Names;
}
