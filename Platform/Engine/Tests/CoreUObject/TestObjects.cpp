/*
 * Supplies the out-of-line parts of the test types: the collector hook that reports UTestObject's
 * unreflected pointer, and counters for the destruction stages that life-cycle tests read. It also
 * defines the constructors that create a default subobject or set a value through an
 * FObjectInitializer.
 */
#include "TestObjects.h"

#include "UObject/GarbageCollection.h"

int32 UTestObject::BeginDestroyCount = 0;
int32 UTestObject::FinishDestroyCount = 0;
int32 UTestObject::DestructorCount = 0;

void UTestObject::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	// Reports NativeRef after Super has collected the reflected references; without this call the
	// collector would not see the object NativeRef points to.
	Collector.AddReferencedObject(static_cast<UTestObject*>(InThis)->NativeRef, InThis);
}

void UTestObject::BeginDestroy()
{
	++BeginDestroyCount;
	Super::BeginDestroy();
}

void UTestObject::FinishDestroy()
{
	++FinishDestroyCount;
	Super::FinishDestroy();
}

UTestObject::~UTestObject()
{
	++DestructorCount;
}

UTestWithSubobject::UTestWithSubobject()
{
	Component = CreateDefaultSubobject<UTestOther>(TEXT("Component"));
}

UTestLegacyConstructor::UTestLegacyConstructor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
	, SetByConstructor(42)
{
}
