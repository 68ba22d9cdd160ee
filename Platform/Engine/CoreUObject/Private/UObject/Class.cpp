/*
 * Reflection type objects. Fields carry metadata by name, and structs find properties through
 * their chain of super structs, building their property lists on first use. Classes make their
 * default object lazily, script structs defer to their C++ struct operations, and enums map
 * between index, name and value. The FTypeInternals functions at the end fill these objects in
 * from generated parameter tables. For classes and structs they store the function that later adds
 * the properties, so properties only appear once something asks for them.
 */
#include "UObject/Class.h"

#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

using namespace UE::CoreUObject::Private;

// UField

const FString& UField::GetMetaData(const TCHAR* Key) const
{
	// A function-local static lets a missing key still be returned by reference, as an empty
	// string that outlives the call.
	static const FString Empty;
	const FString* Found = MetaData.Find(FName(Key));
	return Found ? *Found : Empty;
}

bool UField::HasMetaData(const TCHAR* Key) const
{
	return MetaData.Contains(FName(Key));
}

void UField::SetMetaData(const TCHAR* Key, const TCHAR* Value)
{
	// Add replaces the value of a key that is already present.
	MetaData.Add(FName(Key), FString(Value));
}

// UStruct

UStruct::~UStruct()
{
	// The struct owns the properties handed to AddCppProperty and deletes them with itself.
	for (FProperty* Property : Properties)
	{
		delete Property;
	}
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	// The walk starts at this struct, so a struct counts as a child of itself; a null base gives
	// false.
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	// Own properties are searched before the super's, so a property in a derived struct hides a
	// same-named one further up, and the first match in declaration order wins.
	for (const UStruct* Struct = this; Struct; Struct = Struct->GetSuperStruct())
	{
		for (FProperty* Property : Struct->GetOwnProperties())
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

const TArray<FProperty*>& UStruct::GetOwnProperties() const
{
	// Linking is lazy: the first request for properties runs the generated construction function.
	EnsurePropertiesLinked();
	return Properties;
}

const TArray<FProperty*>& UStruct::GetReferenceProperties() const
{
	EnsurePropertiesLinked();
	return ReferenceProperties;
}

// ReferenceProperties is built only during linking, from the properties present at that time.
void UStruct::AddCppProperty(FProperty* Property)
{
	Property->SetOwnerStruct(this);
	Properties.Add(Property);
}

void UStruct::EnsurePropertiesLinked() const
{
	if (bPropertiesLinked)
	{
		return;
	}
	// The flag is set before the construction function runs, so a call that reaches back here
	// while properties are being added returns at once instead of recursing.
	bPropertiesLinked = true;
	if (ConstructPropertiesFunc)
	{
		ConstructPropertiesFunc(const_cast<UStruct*>(this));
	}
	if (SuperStruct)
	{
		// The super's list comes first, linking the super if needed. This struct's own properties
		// that hold strong object references are appended after it, and the collector walks this
		// list.
		ReferenceProperties = SuperStruct->GetReferenceProperties();
	}
	for (FProperty* Property : Properties)
	{
		if (Property->ContainsObjectReference(EPropertyObjectReferenceType::Strong))
		{
			ReferenceProperties.Add(Property);
		}
	}
}

// UClass

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (ClassDefaultObject == nullptr && bCreateIfNeeded)
	{
		// For a class named Actor, the default object is named Default__Actor and placed in the
		// class's outer.
		const FName Name(FString(TEXT("Default__")) + GetName());
		ClassDefaultObject = FObjectInternals::ConstructObject(
			this, GetOuter(), Name, RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject, true);
		// Rooting keeps garbage collection from freeing the default object once it is made.
		ClassDefaultObject->AddToRoot();
	}
	return ClassDefaultObject;
}

FTopLevelAssetPath UClass::GetClassPathName() const
{
	// The package part is the outer's name; a class without an outer gets NAME_None there.
	return FTopLevelAssetPath(GetOuter() ? GetOuter()->GetFName() : NAME_None, GetFName());
}

// UScriptStruct

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		// Elements sit back to back at the struct's size; for example, ArrayDim 3 with size 12
		// constructs at offsets 0, 12 and 24.
		CppStructOps->Construct(static_cast<uint8*>(Dest) + Index * CppStructOps->GetSize());
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Destruct(static_cast<uint8*>(Dest) + Index * CppStructOps->GetSize());
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	const bool bCopied = CppStructOps->Copy(Dest, Src, ArrayDim);
	// Copy reports whether the struct can be copied; one that cannot stops here on the check.
	checkf(bCopied, TEXT("Struct %s cannot be copied"), *GetName());
}

// UEnum

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FString();
	}
	const FString Name = Names[Index].Key.ToString();
	// The last :: splits off the scope, so E::Red gives Red; a name without a scope is returned as
	// it is.
	const int32 Separator = Name.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	return Separator == INDEX_NONE ? Name : Name.RightChop(Separator + 2);
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	// Unlike the name getters, an index out of range fails the check instead of returning a
	// default.
	checkf(Names.IsValidIndex(Index), TEXT("Enumerator index %d is out of range for %s"), Index, *GetName());
	return Names[Index].Value;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	// The search is linear. When two enumerators share a value, the first one wins. INDEX_NONE
	// flows on to the name getters, which give NAME_None or an empty string.
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == Value)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	return GetNameByIndex(GetIndexByValue(Value));
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	return GetNameStringByIndex(GetIndexByValue(Value));
}

int32 UEnum::GetIndexByName(FName InName, EGetByNameFlags Flags) const
{
	return GetIndexByNameString(InName.ToString(), Flags);
}

int32 UEnum::GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags) const
{
	// Matching ignores case unless CaseSensitive is among the flags.
	const ESearchCase::Type SearchCase =
		(static_cast<int32>(Flags) & static_cast<int32>(EGetByNameFlags::CaseSensitive)) ? ESearchCase::CaseSensitive
																						 : ESearchCase::IgnoreCase;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		// Either the full name (E::Red) or the scope-free part (Red) matches.
		if (Names[Index].Key.ToString().Equals(SearchString, SearchCase) ||
			GetNameStringByIndex(Index).Equals(SearchString, SearchCase))
		{
			return Index;
		}
	}
	// With ErrorIfNotFound a miss fails the check; otherwise INDEX_NONE is returned.
	checkf(!(static_cast<int32>(Flags) & static_cast<int32>(EGetByNameFlags::ErrorIfNotFound)),
		TEXT("Enum %s has no enumerator '%s'"), *GetName(), *SearchString);
	return INDEX_NONE;
}

int64 UEnum::GetValueByName(FName InName, EGetByNameFlags Flags) const
{
	const int32 Index = GetIndexByName(InName, Flags);
	// A miss gives INDEX_NONE widened to int64.
	return Index == INDEX_NONE ? static_cast<int64>(INDEX_NONE) : Names[Index].Value;
}

int64 UEnum::GetMaxEnumValue() const
{
	// Max starts at zero, so an enum with no enumerators, or with only negative values, reports 0.
	int64 Max = 0;
	for (const TPair<FName, int64>& Entry : Names)
	{
		Max = Entry.Value > Max ? Entry.Value : Max;
	}
	return Max;
}

FString UEnum::GetEnumeratorMetaKey(int32 NameIndex, const TCHAR* Key) const
{
	// Per-enumerator metadata lives on the enum under "Name.Key"; for example, enumerator E::Red
	// with key DisplayName is stored as Red.DisplayName.
	return GetNameStringByIndex(NameIndex) + TEXT(".") + Key;
}

FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
	// INDEX_NONE reads metadata of the enum itself rather than of one enumerator.
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	return UField::GetMetaData(*GetEnumeratorMetaKey(NameIndex, Key));
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	return UField::HasMetaData(*GetEnumeratorMetaKey(NameIndex, Key));
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	if (!Names.IsValidIndex(Index))
	{
		return FText::GetEmpty();
	}
	const FString DisplayName = GetMetaData(TEXT("DisplayName"), Index);
	// DisplayName metadata wins; without it, the scope-free enumerator name is shown.
	return FText::FromString(DisplayName.IsEmpty() ? GetNameStringByIndex(Index) : DisplayName);
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(Value));
}

// Filling in type objects

namespace UE::CoreUObject::Private
{
// Copies the generated key/value pairs onto the field; a count of zero leaves it untouched.
static void ApplyMetaData(UField* Field, const UECodeGen_Private::FMetaDataPairParam* MetaData, int32 NumMetaData)
{
	for (int32 Index = 0; Index < NumMetaData; ++Index)
	{
		Field->SetMetaData(MetaData[Index].Key, MetaData[Index].Value);
	}
}

void FTypeInternals::InitClass(UClass* Class, const UECodeGen_Private::FClassParams& Params)
{
	// The super is fetched first, through its StaticClass, so its flags and config name are ready
	// to inherit below.
	UClass* Super = Params.SuperClassFunc();
	// UObject names itself as its super class.
	Class->SuperStruct = Super == Class ? nullptr : Super;
	Class->PropertiesSize = static_cast<int32>(Params.Size);
	Class->MinAlignment = static_cast<int32>(Params.Alignment);
	Class->ConstructPropertiesFunc = Params.ConstructProperties;
	Class->ClassConstructor = Params.ClassConstructor;
	Class->ClassAddReferencedObjects = Params.ClassAddReferencedObjects;
	UClass* SuperClass = Class->GetSuperClass();
	const EClassFlags Inherited =
		SuperClass ? (SuperClass->ClassFlags & CLASS_Inherit & ~Params.ClearedClassFlags) : CLASS_None;
	Class->ClassFlags = Params.ClassFlags | Inherited | CLASS_Native | CLASS_Constructed;
	if (Params.ConfigName)
	{
		// A class without its own config name takes its super's; a class with neither keeps the
		// default.
		Class->ClassConfigName = FName(Params.ConfigName);
	}
	else if (SuperClass)
	{
		Class->ClassConfigName = SuperClass->ClassConfigName;
	}
	ApplyMetaData(Class, Params.MetaData, Params.NumMetaData);
}

void FTypeInternals::InitStruct(UScriptStruct* Struct, const UECodeGen_Private::FStructParams& Params)
{
	// A struct without a super function has no super.
	Struct->SuperStruct = Params.SuperStructFunc ? Params.SuperStructFunc() : nullptr;
	Struct->CppStructOps = Params.StructOpsFunc();
	// Size and alignment come from the C++ operations, not from the parameters.
	Struct->PropertiesSize = Struct->CppStructOps->GetSize();
	Struct->MinAlignment = Struct->CppStructOps->GetAlignment();
	Struct->ConstructPropertiesFunc = Params.ConstructProperties;
	ApplyMetaData(Struct, Params.MetaData, Params.NumMetaData);
}

void FTypeInternals::InitOpaqueStruct(UScriptStruct* Struct, UScriptStruct::ICppStructOps* Ops)
{
	Struct->CppStructOps = Ops;
	// Only the operations, size and alignment are set: no super and no metadata.
	Struct->bOpaque = true;
	Struct->PropertiesSize = Ops->GetSize();
	Struct->MinAlignment = Ops->GetAlignment();
}

void FTypeInternals::InitEnum(UEnum* Enum, const UECodeGen_Private::FEnumParams& Params)
{
	Enum->CppForm = Params.CppForm;
	Enum->CppType = Params.CppType;
	Enum->EnumFlags = Params.EnumFlags;
	for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
	{
		// Enumerators keep their generated order, and that order defines their indices.
		Enum->Names.Add(TPair<FName, int64>(FName(Params.Enumerators[Index].Name), Params.Enumerators[Index].Value));
	}
	ApplyMetaData(Enum, Params.MetaData, Params.NumMetaData);
}
}
