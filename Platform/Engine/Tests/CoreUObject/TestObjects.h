/*
 * Declares the reflected types that the object system tests work on: two enums, one in enum-class
 * form and one namespaced, a struct and its subclass that hold references, and UTestObject with
 * one reflected member of each property kind. It also declares a chain of subclasses whose class
 * specifiers differ, plus small classes for default subobjects, abstract classes and
 * FObjectInitializer construction. The header tool generates reflection data from the UENUM,
 * USTRUCT, UCLASS and UPROPERTY markers, and ReflectionTests compares that data with these
 * declarations. The tests therefore rely on the member names, order and specifiers here.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Containers/EnumAsByte.h"
#include "Templates/SubclassOf.h"
#include "TestObjects.generated.h"

// Types the object system tests create, reference, duplicate and collect.

UENUM()
enum class ETestMode : uint8
{
	First,
	Second UMETA(DisplayName = "The Second"),
	// The explicit value makes index and value differ: Seventh sits at index 2 but has value 7.
	Seventh = 7,
};

UENUM()
namespace ETestLegacy
{
enum Type
{
	Alpha,
	Beta,
};
}

USTRUCT()
struct FTestRefs
{
	GENERATED_BODY()

	UPROPERTY()
	TObjectPtr<UObject> Object;

	UPROPERTY()
	TArray<TObjectPtr<UObject>> Objects;

	UPROPERTY()
	int32 Number = 0;
};

USTRUCT()
struct FTestDerivedRefs : public FTestRefs
{
	GENERATED_BODY()

	UPROPERTY()
	FString Label;
};

UCLASS(config = Editor)
class UTestObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Test", meta = (ClampMin = "0"))
	int32 Number = 0;

	UPROPERTY()
	FString Text;

	UPROPERTY()
	FName Label;

	UPROPERTY()
	double Scale = 1.0;

	UPROPERTY()
	bool bFlag = false;

	// A one-bit bitfield, reflected as a bool property that is not a native bool; it cannot be
	// reached through a value pointer.
	UPROPERTY()
	uint8 bBit : 1;

	UPROPERTY()
	TObjectPtr<UObject> Ref;

	UPROPERTY()
	UObject* RawRef = nullptr;

	UPROPERTY()
	TArray<TObjectPtr<UObject>> RefArray;

	UPROPERTY()
	TMap<FName, TObjectPtr<UObject>> RefMap;

	UPROPERTY()
	TMap<TObjectPtr<UObject>, int32> KeyMap;

	UPROPERTY()
	TSet<TObjectPtr<UObject>> RefSet;

	UPROPERTY()
	FTestRefs Struct;

	UPROPERTY()
	TArray<FTestRefs> StructArray;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	UPROPERTY()
	TSoftObjectPtr<UObject> Soft;

	UPROPERTY()
	TSubclassOf<UObject> ClassRef;

	UPROPERTY()
	TEnumAsByte<ETestLegacy::Type> Legacy = ETestLegacy::Alpha;

	UPROPERTY()
	ETestMode Mode = ETestMode::First;

	UPROPERTY()
	FVector Location = FVector::ZeroVector;

	// Transient members carry CPF_Transient; TransientRef still counts among the four top-level
	// object properties.
	UPROPERTY(Transient)
	TObjectPtr<UObject> TransientRef;

	UPROPERTY(Transient)
	int32 TransientNumber = 0;

	// Not reflected: reported through AddReferencedObjects.
	UObject* NativeRef = nullptr;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// For delegates bound to the object.
	int32 AddToNumber(int32 Amount)
	{
		Number += Amount;
		return Number;
	}
	void IncreaseNumber(int32 Amount) { Number += Amount; }

	void BeginDestroy() override;
	void FinishDestroy() override;
	~UTestObject() override;

	// What the life-cycle tests count.
	static int32 BeginDestroyCount;
	static int32 FinishDestroyCount;
	static int32 DestructorCount;
};

UCLASS(Transient, MinimalAPI)
class UTestDerived : public UTestObject
{
	GENERATED_BODY()

public:
	// The only property UTestDerived declares itself, so field iteration lists it before anything
	// inherited.
	UPROPERTY()
	float Extra = 0.0f;
};

UCLASS(NonTransient)
class UTestDerivedAgain : public UTestDerived
{
	GENERATED_BODY()
};

UCLASS()
class UTestOther : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Value = 0;

	UPROPERTY()
	TObjectPtr<UObject> Ref;
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class UTestWithSubobject : public UObject
{
	GENERATED_BODY()

public:
	UTestWithSubobject();

	UPROPERTY()
	TObjectPtr<UTestOther> Component;
};

UCLASS()
class UTestLegacyConstructor : public UObject
{
	// GENERATED_UCLASS_BODY declares the constructor taking an FObjectInitializer, which
	// TestObjects.cpp defines.
	GENERATED_UCLASS_BODY()

	UPROPERTY()
	int32 SetByConstructor = 0;
};
