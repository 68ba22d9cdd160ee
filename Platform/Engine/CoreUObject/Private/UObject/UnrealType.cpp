/*
 * Implements reflected property types: finding a value from its container offset, copying values,
 * metadata, and visiting object references for reference collectors. The base FProperty reports no
 * object references and visits nothing. Object, weak, soft, struct and container properties
 * override ContainsObjectReference to say which kinds of reference they can hold. Their
 * VisitObjectReferences hands each held object to a FReferenceCollector and writes back any value
 * the collector changed. Struct properties walk their struct's own properties and those of its
 * supers. Container and enum properties own the inner properties passed to them, mark themselves
 * as their owner and delete them on destruction.
 */
#include "UObject/UnrealType.h"

#include "UObject/UObjectCodeGen.h"

// FProperty

FProperty::FProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize)
	: NamePrivate(InName)
	, PropertyFlags(InFlags)
	, Offset_Internal(InOffset)
	, ElementSize(InElementSize)
{
}

FProperty::~FProperty() = default;

UClass* FProperty::GetOwnerClass() const
{
	// Null when the owner is not a class, such as a property of a script struct.
	return OwnerStruct && OwnerStruct->IsA(UClass::StaticClass()) ? static_cast<UClass*>(OwnerStruct) : nullptr;
}

const FString& FProperty::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& FProperty::GetMetaData(const FName& Key) const
{
	// Missing keys return a static empty string so the reference stays valid. A missing key and an
	// empty value look the same here, so use HasMetaData to tell them apart.
	static const FString Empty;
	const FString* Found = MetaDataMap.Find(Key);
	return Found ? *Found : Empty;
}

bool FProperty::HasMetaData(const TCHAR* Key) const
{
	return HasMetaData(FName(Key));
}

bool FProperty::HasMetaData(const FName& Key) const
{
	return MetaDataMap.Contains(Key);
}

void FProperty::SetMetaData(const TCHAR* Key, const FString& Value)
{
	// TMap::Add replaces an existing value, so setting a key twice keeps the last value.
	MetaDataMap.Add(FName(Key), Value);
}

void* FProperty::ContainerVoidPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex) const
{
	checkf(bHasValueAddress, TEXT("Property '%s' is a bitfield; read it through its container"), *GetName());
	checkf(ArrayIndex >= 0 && ArrayIndex < ArrayDim, TEXT("Index %d out of range for property '%s'"), ArrayIndex,
		*GetName());
	// Example: offset 16, element size 8 and ArrayIndex 2 give the address 16 + 2 * 8 = 32 bytes
	// past the container.
	return static_cast<uint8*>(ContainerPtr) + Offset_Internal + ArrayIndex * ElementSize;
}

void FProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const
{
	CopyCompleteValue(ContainerPtrToValuePtr<void>(DestContainer), ContainerPtrToValuePtr<void>(SrcContainer));
}

bool FProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	(void)InReferenceType;
	// The default claims no references, so array and struct visitors skip properties of plain
	// types.
	return false;
}

void FProperty::VisitObjectReferences(
	void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const
{
	(void)Value;
	(void)Collector;
	(void)ReferencingObject;
}

// FBoolProperty

FBoolProperty::FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InOffset)
	: FProperty(InName, InFlags, InOffset, sizeof(bool))
{
}

FBoolProperty::FBoolProperty(FName InName, EPropertyFlags InFlags, FBitfieldGetter InGetter, FBitfieldSetter InSetter)
	: FProperty(InName, InFlags, 0, sizeof(bool))
	, Getter(InGetter)
	, Setter(InSetter)
{
	// With no value address, ContainerVoidPtrToValuePtr is fatal for this property; its value is
	// reached only through Getter and Setter, which take the container.
	bHasValueAddress = false;
}

bool FBoolProperty::GetPropertyValue(const void* A) const
{
	// The plain value form needs a real bool in memory; bitfields must go through the _InContainer
	// forms.
	checkf(IsNativeBool(), TEXT("Bitfield '%s' has no value address"), *GetName());
	return *static_cast<const bool*>(A);
}

void FBoolProperty::SetPropertyValue(void* A, bool bValue) const
{
	checkf(IsNativeBool(), TEXT("Bitfield '%s' has no value address"), *GetName());
	*static_cast<bool*>(A) = bValue;
}

bool FBoolProperty::GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex) const
{
	// For a bitfield the Getter reads from the container and ArrayIndex is not used.
	return IsNativeBool() ? GetPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex)) : Getter(Container);
}

void FBoolProperty::SetPropertyValue_InContainer(void* Container, bool bValue, int32 ArrayIndex) const
{
	if (IsNativeBool())
	{
		SetPropertyValue(ContainerPtrToValuePtr<void>(Container, ArrayIndex), bValue);
	}
	else
	{
		Setter(Container, bValue);
	}
}

void FBoolProperty::InitializeValue(void* Dest) const
{
	// InitializeValue and CopySingleValue go through SetPropertyValue, so they are fatal on
	// bitfield properties.
	SetPropertyValue(Dest, false);
}

void FBoolProperty::DestroyValue(void* Dest) const
{
	(void)Dest;
}

void FBoolProperty::CopySingleValue(void* Dest, const void* Src) const
{
	SetPropertyValue(Dest, GetPropertyValue(Src));
}

void FBoolProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const
{
	// Overridden because the base version computes value addresses, which bitfields lack.
	SetPropertyValue_InContainer(DestContainer, GetPropertyValue_InContainer(SrcContainer));
}

// FEnumProperty

FEnumProperty::FEnumProperty(
	FName InName, EPropertyFlags InFlags, int32 InOffset, FNumericProperty* InUnderlyingProp, UEnum* InEnum)
	: FProperty(InName, InFlags, InOffset, InUnderlyingProp->GetElementSize())
	, UnderlyingProp(InUnderlyingProp)
	, Enum(InEnum)
{
	// The element size comes from the underlying numeric property, which this property owns and
	// deletes in its destructor.
	UnderlyingProp->SetOwnerProperty(this);
}

FEnumProperty::~FEnumProperty()
{
	delete UnderlyingProp;
}

// Object references

FObjectPropertyBase::FObjectPropertyBase(
	FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, UClass* InPropertyClass)
	: FProperty(InName, InFlags, InOffset, InElementSize)
	, PropertyClass(InPropertyClass)
{
}

UObject* FObjectPropertyBase::GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex) const
{
	return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
}

void FObjectPropertyBase::SetObjectPropertyValue_InContainer(
	void* ContainerAddress, UObject* Value, int32 ArrayIndex) const
{
	SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
}

bool FObjectProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	// Object properties report only the Strong kind.
	return (InReferenceType & EPropertyObjectReferenceType::Strong) != EPropertyObjectReferenceType::None;
}

void FObjectProperty::VisitObjectReferences(
	void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const
{
	UObject* const Before = GetObjectPropertyValue(Value);
	UObject* Object = Before;
	// The collector gets a reference to a local copy, and the setter runs only if the collector
	// changed it. A read-only collector therefore never writes, while a walk that clears garbage
	// stores null here.
	Collector.HandleObjectReference(Object, ReferencingObject, this);
	if (Object != Before)
	{
		SetObjectPropertyValue(Value, Object);
	}
}

FClassProperty::FClassProperty(
	FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, UClass* InMetaClass)
	: FObjectProperty(InName, InFlags, InOffset, InElementSize, UClass::StaticClass())
	, MetaClass(InMetaClass)
{
}

bool FWeakObjectProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	return (InReferenceType & EPropertyObjectReferenceType::Weak) != EPropertyObjectReferenceType::None;
}

void FWeakObjectProperty::VisitObjectReferences(
	void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const
{
	// Weak references go to the collector only when the collector asks for them.
	if (!Collector.WantsWeakReferences())
	{
		return;
	}
	UObject* const Before = GetObjectPropertyValue(Value);
	UObject* Object = Before;
	Collector.HandleObjectReference(Object, ReferencingObject, this);
	if (Object != Before)
	{
		SetObjectPropertyValue(Value, Object);
	}
}

bool FSoftObjectProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	return (InReferenceType & EPropertyObjectReferenceType::Soft) != EPropertyObjectReferenceType::None;
}

// FStructProperty

FStructProperty::FStructProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct)
	: FProperty(InName, InFlags, InOffset, InStruct->GetStructureSize())
	, Struct(InStruct)
{
}

void FStructProperty::InitializeValue(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}

void FStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}

void FStructProperty::CopySingleValue(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src);
}

bool FStructProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	// Checks the struct and then each super in turn, returning on the first member that holds the
	// asked kind, so a member inherited from a parent struct counts.
	for (const UStruct* Type = Struct; Type; Type = Type->GetSuperStruct())
	{
		for (const FProperty* Property : Type->GetOwnProperties())
		{
			if (Property->ContainsObjectReference(InReferenceType))
			{
				return true;
			}
		}
	}
	return false;
}

void FStructProperty::VisitObjectReferences(
	void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const
{
	for (const UStruct* Type = Struct; Type; Type = Type->GetSuperStruct())
	{
		for (const FProperty* Property : Type->GetOwnProperties())
		{
			// Only members that can hold strong or weak references are visited. The struct value
			// serves as the container when finding each member's address.
			if (Property->ContainsObjectReference(
					EPropertyObjectReferenceType::Strong | EPropertyObjectReferenceType::Weak))
			{
				Property->VisitObjectReferences(
					Property->ContainerPtrToValuePtr<void>(Value), Collector, ReferencingObject);
			}
		}
	}
}

// Containers

FArrayProperty::FArrayProperty(
	FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, FProperty* InInner)
	: FProperty(InName, InFlags, InOffset, InElementSize)
	, Inner(InInner)
{
	// The array owns Inner and deletes it in the destructor.
	Inner->SetOwnerProperty(this);
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

bool FArrayProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	return Inner->ContainsObjectReference(InReferenceType);
}

void FArrayProperty::VisitObjectReferences(
	void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const
{
	// Skips stepping through elements when they cannot hold references, for example an array of
	// integers.
	if (!Inner->ContainsObjectReference(EPropertyObjectReferenceType::Strong | EPropertyObjectReferenceType::Weak))
	{
		return;
	}
	const int32 Num = GetNum(Value);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// Every element is reported with the same referencing object, so the collector sees the
		// object that owns the array.
		Inner->VisitObjectReferences(GetElementPtr(Value, Index), Collector, ReferencingObject);
	}
}

FSetProperty::FSetProperty(
	FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, FProperty* InElementProp)
	: FProperty(InName, InFlags, InOffset, InElementSize)
	, ElementProp(InElementProp)
{
	ElementProp->SetOwnerProperty(this);
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

bool FSetProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	return ElementProp->ContainsObjectReference(InReferenceType);
}

FMapProperty::FMapProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize,
	FProperty* InKeyProp, FProperty* InValueProp)
	: FProperty(InName, InFlags, InOffset, InElementSize)
	, KeyProp(InKeyProp)
	, ValueProp(InValueProp)
{
	KeyProp->SetOwnerProperty(this);
	ValueProp->SetOwnerProperty(this);
}

FMapProperty::~FMapProperty()
{
	delete KeyProp;
	delete ValueProp;
}

bool FMapProperty::ContainsObjectReference(EPropertyObjectReferenceType InReferenceType) const
{
	// A map counts if either its keys or its values can hold the asked kind.
	return KeyProp->ContainsObjectReference(InReferenceType) || ValueProp->ContainsObjectReference(InReferenceType);
}

// Properties made by generated code

namespace UECodeGen_Private
{
void ApplyPropertyParams(FProperty* Property, const FPropertyParams& Params)
{
	Property->SetCPPType(FString(Params.CppType));
	// Metadata pairs are applied in order, so with a duplicate key the last value wins.
	for (int32 Index = 0; Index < Params.NumMetaData; ++Index)
	{
		Property->SetMetaData(Params.MetaData[Index].Key, FString(Params.MetaData[Index].Value));
	}
}

void AddBitfieldBoolProperty(
	UStruct* Owner, const FPropertyParams& Params, bool (*Getter)(const void*), void (*Setter)(void*, bool))
{
	// The bitfield bool is built around the generated getter and setter, then added to its owner.
	FBoolProperty* Property = new FBoolProperty(FName(Params.Name), Params.Flags, Getter, Setter);
	ApplyPropertyParams(Property, Params);
	Owner->AddCppProperty(Property);
}
}
