#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

// What generated code (a header's .gen.cpp) hands to the object system to
// describe its classes, structs and enums. All of it is constant data; the
// type objects are made from it when first asked for.
namespace UECodeGen_Private
{
struct FMetaDataPairParam
{
	const TCHAR* Key;
	const TCHAR* Value;
};

struct FClassParams
{
	const TCHAR* Name;
	const TCHAR* PackageName;
	UClass* (*SuperClassFunc)();
	EClassFlags ClassFlags;
	// Inherited flags this class turns off.
	EClassFlags ClearedClassFlags;
	const TCHAR* ConfigName;
	uint32 Size;
	uint32 Alignment;
	UClass::ClassConstructorType ClassConstructor;
	UClass::ClassAddReferencedObjectsType ClassAddReferencedObjects;
	void (*ConstructProperties)(UStruct*);
	const char* (*TypeKeyFunc)();
	const FMetaDataPairParam* MetaData;
	int32 NumMetaData;
};

struct FStructParams
{
	const TCHAR* Name;
	const TCHAR* PackageName;
	UScriptStruct* (*SuperStructFunc)();
	UScriptStruct::ICppStructOps* (*StructOpsFunc)();
	void (*ConstructProperties)(UStruct*);
	const FMetaDataPairParam* MetaData;
	int32 NumMetaData;
};

struct FEnumeratorParam
{
	const TCHAR* Name;
	int64 Value;
};

struct FEnumParams
{
	const TCHAR* Name;
	const TCHAR* PackageName;
	const TCHAR* CppType;
	UEnum::ECppForm CppForm;
	EEnumFlags EnumFlags;
	const FEnumeratorParam* Enumerators;
	int32 NumEnumerators;
	const FMetaDataPairParam* MetaData;
	int32 NumMetaData;
};

struct FPropertyParams
{
	const TCHAR* Name;
	int32 Offset;
	EPropertyFlags Flags;
	const TCHAR* CppType;
	const FMetaDataPairParam* MetaData;
	int32 NumMetaData;
};

// Make the type object and store it in OutType before anything else, so
// that types referring to each other while being made find it.
COREUOBJECT_API void ConstructNativeClass(UClass*& OutClass, const FClassParams& Params);
COREUOBJECT_API void ConstructNativeStruct(UScriptStruct*& OutStruct, const FStructParams& Params);
COREUOBJECT_API void ConstructNativeEnum(UEnum*& OutEnum, const FEnumParams& Params);

// Static registrars in each .gen.cpp: the types exist as soon as their module is loaded.
struct FRegisterCompiledInClass
{
	explicit FRegisterCompiledInClass(UClass* (*StaticClassFunc)()) { StaticClassFunc(); }
};

struct FRegisterCompiledInStruct
{
	explicit FRegisterCompiledInStruct(UScriptStruct* (*StaticStructFunc)()) { StaticStructFunc(); }
};

struct COREUOBJECT_API FRegisterCompiledInEnum
{
	FRegisterCompiledInEnum(const char* (*TypeKeyFunc)(), UEnum* (*StaticEnumFunc)());
};

// The super struct of a USTRUCT: null when the base is not reflected itself.
template <typename T>
UScriptStruct* GetSuperStruct()
{
	if constexpr (requires { typename T::ReflectedStructType; })
	{
		if constexpr (std::is_same_v<typename T::ReflectedStructType, T>)
		{
			return T::StaticStruct();
		}
	}
	return nullptr;
}

template <typename T>
UScriptStruct::ICppStructOps* GetCppStructOps()
{
	static UScriptStruct::TCppStructOps<T> Ops;
	return &Ops;
}

// The offset of a member in its class, taken from a pointer to the member.
template <typename TOwner, typename TMember>
int32 MemberOffset(TMember TOwner::*Member)
{
	alignas(TOwner) static const unsigned char Storage[sizeof(TOwner)] = {};
	const TOwner* Owner = reinterpret_cast<const TOwner*>(Storage);
	return static_cast<int32>(reinterpret_cast<const unsigned char*>(&(Owner->*Member)) - Storage);
}

// Sets the metadata and declared type of a property made from params.
COREUOBJECT_API void ApplyPropertyParams(FProperty* Property, const FPropertyParams& Params);
COREUOBJECT_API void AddBitfieldBoolProperty(
	UStruct* Owner, const FPropertyParams& Params, bool (*Getter)(const void*), void (*Setter)(void*, bool));
}
