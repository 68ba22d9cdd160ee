#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectCodeGen.h"
#include "UObject/UObjectGlobals.h"

DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogGarbage, Log, All);

namespace UE::CoreUObject::Private
{
// The object system's access to the parts of objects and initializers
// that nothing else may touch.
struct FObjectInternals
{
	static FUObjectItem& GetItem(const UObject* Object);
	static FUObjectItem* FindItem(const UObject* Object);
	static int32 GetIndex(const UObject* Object) { return Object->InternalIndex; }

	// Creates an object, or replaces the one of that name in place. The
	// class default object is made through here as well (abstract classes allowed).
	static UObject* ConstructObject(
		const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, bool bAllowAbstract);
	// Runs the destructor, frees the memory and the slot; the object must be unhashed.
	static void DestroyObject(UObject* Object);

	// Objects made by the object system itself (classes, structs, enums)
	// before their class and package can exist.
	static void ConstructNativeTypeObject(UObject* Memory, FName Name, TFunctionRef<void()> Construct);
	static void CompleteNativeRegistration(UObject* Object, UClass* Class, UPackage* Package);

	// Changes name and outer, keeping the hash tables right.
	static void Rehash(UObject* Object, FName NewName, UObject* NewOuter);
	static void InitializeHeader(UObject* Object, const FObjectInitializer& Initializer);

private:
	static void* AllocateObjectMemory(int32 Size, int32 Alignment);
};

// Fills in the type objects from what generated code describes.
struct FTypeInternals
{
	static void InitClass(UClass* Class, const UECodeGen_Private::FClassParams& Params);
	static void InitStruct(UScriptStruct* Struct, const UECodeGen_Private::FStructParams& Params);
	static void InitOpaqueStruct(UScriptStruct* Struct, UScriptStruct::ICppStructOps* Ops);
	static void InitEnum(UEnum* Enum, const UECodeGen_Private::FEnumParams& Params);
};

// The initializer of the innermost object under construction on this thread.
FObjectInitializer* GetConstructionTop();

// Queues a type object for its class and package, which may not exist yet,
// and completes every queued one that can be completed.
void RegisterNativeObject(UObject* Object, UClass* (*ClassFunc)(), const TCHAR* PackageName);

// Every object whose outer chain leads to Outer.
void GetNestedInners(const UObject* Outer, TArray<UObject*>& OutInners);

// Properties of an object's class that are copied by duplication.
bool IsDuplicatedProperty(const FProperty* Property, EDuplicateMode::Type Mode);
}

namespace UECodeGen_Private
{
// Registers the struct object of a C++ struct that is not a USTRUCT.
UScriptStruct* RegisterOpaqueStruct(const char* TypeKey, const TCHAR* Name, UScriptStruct::ICppStructOps* Ops);
}
