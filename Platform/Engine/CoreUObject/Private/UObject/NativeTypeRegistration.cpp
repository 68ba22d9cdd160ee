/*
 * Builds the type objects (classes, structs, enums) from what generated code describes, and keeps
 * maps from mangled C++ type names to them. Each Construct function allocates raw memory and
 * constructs the object with no class, outer or slot. It then fills the object from the params and
 * passes it to RegisterNativeObject. That function queues the object and, unless a drain is
 * already running further up the call stack, completes entries one at a time by resolving the
 * class and creating the package. The queue and the per-type registries are heap objects created
 * on first use and never deleted. Lookups by type key fail a check for unregistered keys, except
 * opaque structs, which are created on first lookup.
 */
#include "UObject/GCObject.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UObjectCodeGen.h"

#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <unordered_map>

// Type objects (classes, structs, enums) are made when first asked for, which
// for compiled-in types is when their module loads. A type object is an
// object too, so it needs its class and its "/Script/<Module>" package; while
// the core classes themselves are being made those may not exist yet, so
// registration is queued and completed as soon as it can be.

namespace UE::CoreUObject::Private
{
namespace
{
// A type object waiting for its class, which ClassFunc returns, and for its package, named by
// PackageName.
struct FPendingRegistration
{
	UObject* Object;
	UClass* (*ClassFunc)();
	const TCHAR* PackageName;
};

// A function-local static is initialized on first call, so the queue exists for any static
// initializer that registers a type; it is never destroyed.
TArray<FPendingRegistration>& PendingRegistrations()
{
	static TArray<FPendingRegistration>* Pending = new TArray<FPendingRegistration>();
	return *Pending;
}

// Set while the queue is drained; any call that reaches RegisterNativeObject from inside the loop
// only appends its entry, which the running loop then picks up.
bool bProcessingRegistrations = false;

// Type keys are mangled C++ names: compared exactly (FString compares without case).
template <typename TValue>
std::unordered_map<std::string, TValue>& TypeRegistry()
{
	// Each TValue instantiates its own static, so classes, structs and enum accessors live in
	// separate maps keyed by a std::string copy of the type key.
	static auto* Registry = new std::unordered_map<std::string, TValue>();
	return *Registry;
}

// __cxa_demangle returns memory from malloc, hence std::free; on failure it returns null with a
// nonzero Status, the raw key is used instead, and freeing null does nothing.
FString DemangledName(const char* TypeKey)
{
	int Status = 0;
	char* Demangled = abi::__cxa_demangle(TypeKey, nullptr, nullptr, &Status);
	FString Result = UTF8_TO_TCHAR(Status == 0 && Demangled ? Demangled : TypeKey);
	std::free(Demangled);
	return Result;
}

// The storage is allocated but not constructed; the TType constructor runs inside
// ConstructNativeTypeObject, which pushes an initializer for this memory so the UObject
// constructor finds it through FObjectInitializer::Get. Result is captured by reference so the
// typed pointer leaves the callback.
template <typename TType>
TType* AllocateTypeObject(const TCHAR* Name)
{
	void* Memory = ::operator new(sizeof(TType), std::align_val_t(alignof(TType)));
	TType* Result = nullptr;
	FObjectInternals::ConstructNativeTypeObject(static_cast<UObject*>(Memory), FName(Name), [&]() {
		Result = new (Memory) TType();
	});
	return Result;
}
}

// Entries are handled first-in first-out, so a type object queued while another is being completed
// waits behind it rather than recursing.
void RegisterNativeObject(UObject* Object, UClass* (*ClassFunc)(), const TCHAR* PackageName)
{
	PendingRegistrations().Add(FPendingRegistration{Object, ClassFunc, PackageName});
	if (bProcessingRegistrations)
	{
		return;
	}
	bProcessingRegistrations = true;
	while (PendingRegistrations().Num() > 0)
	{
		// Copied by value and removed before any work, because a nested Add may reallocate the
		// array and the entry must not be handled twice.
		const FPendingRegistration Entry = PendingRegistrations()[0];
		PendingRegistrations().RemoveAt(0);
		UClass* Class = Entry.ClassFunc();
		UPackage* Package = CreatePackage(Entry.PackageName);
		// CreatePackage returns the existing package for a name, so only the first type registered
		// into a package marks it compiled-in and roots it.
		if (!Package->HasAnyPackageFlags(PKG_CompiledIn))
		{
			Package->SetPackageFlags(PKG_CompiledIn);
			Package->AddToRoot();
		}
		FObjectInternals::CompleteNativeRegistration(Entry.Object, Class, Package);
	}
	bProcessingRegistrations = false;
}
}

using namespace UE::CoreUObject::Private;

namespace UECodeGen_Private
{
// OutClass is the caller's pointer, and it is set before InitClass and registration run, so code
// reached from them already sees the class.
void ConstructNativeClass(UClass*& OutClass, const FClassParams& Params)
{
	checkf(OutClass == nullptr, TEXT("Class %s is constructed twice"), Params.Name);
	OutClass = AllocateTypeObject<UClass>(Params.Name);
	FTypeInternals::InitClass(OutClass, Params);
	// FindClassForTypeKey reads this entry; constructing another class with the same key would
	// overwrite it.
	TypeRegistry<UClass*>()[Params.TypeKeyFunc()] = OutClass;
	// The class of every class object is UClass itself.
	RegisterNativeObject(OutClass, &UClass::StaticClass, Params.PackageName);
}

void ConstructNativeStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
{
	checkf(OutStruct == nullptr, TEXT("Struct %s is constructed twice"), Params.Name);
	OutStruct = AllocateTypeObject<UScriptStruct>(Params.Name);
	FTypeInternals::InitStruct(OutStruct, Params);
	RegisterNativeObject(OutStruct, &UScriptStruct::StaticClass, Params.PackageName);
}

void ConstructNativeEnum(UEnum*& OutEnum, const FEnumParams& Params)
{
	checkf(OutEnum == nullptr, TEXT("Enum %s is constructed twice"), Params.Name);
	OutEnum = AllocateTypeObject<UEnum>(Params.Name);
	FTypeInternals::InitEnum(OutEnum, Params);
	RegisterNativeObject(OutEnum, &UEnum::StaticClass, Params.PackageName);
}

// Stores the accessor rather than the enum object and calls it once, so the enum is built at
// registration; every FindEnumForTypeKey call runs the accessor again.
FRegisterCompiledInEnum::FRegisterCompiledInEnum(const char* (*TypeKeyFunc)(), UEnum* (*StaticEnumFunc)())
{
	TypeRegistry<UEnum* (*)()>()[TypeKeyFunc()] = StaticEnumFunc;
	StaticEnumFunc();
}

UEnum* FindEnumForTypeKey(const char* TypeKey)
{
	auto& Registry = TypeRegistry<UEnum* (*)()>();
	const auto Found = Registry.find(TypeKey);
	checkf(Found != Registry.end(), TEXT("%s is not a UENUM (or its module is not loaded)"), *DemangledName(TypeKey));
	return Found->second();
}

UClass* FindClassForTypeKey(const char* TypeKey)
{
	auto& Registry = TypeRegistry<UClass*>();
	const auto Found = Registry.find(TypeKey);
	checkf(Found != Registry.end(), TEXT("%s is not a UCLASS (or its module is not loaded)"), *DemangledName(TypeKey));
	return Found->second;
}

UScriptStruct* FindStructForTypeKey(const char* TypeKey)
{
	auto& Registry = TypeRegistry<UScriptStruct*>();
	const auto Found = Registry.find(TypeKey);
	checkf(Found != Registry.end(), TEXT("%s has no struct object"), *DemangledName(TypeKey));
	return Found->second;
}

// StructOpsFunc is called only when the key is not yet registered, so its ops object is made once
// per type key.
UScriptStruct* FindOrAddOpaqueStruct(const char* TypeKey, UScriptStruct::ICppStructOps* (*StructOpsFunc)())
{
	auto& Registry = TypeRegistry<UScriptStruct*>();
	const auto Found = Registry.find(TypeKey);
	if (Found != Registry.end())
	{
		return Found->second;
	}
	// The demangled FString is a temporary that lives until the end of this statement, so its
	// TCHAR pointer stays valid for the whole RegisterOpaqueStruct call.
	return RegisterOpaqueStruct(TypeKey, *DemangledName(TypeKey), StructOpsFunc());
}

UScriptStruct* RegisterOpaqueStruct(const char* TypeKey, const TCHAR* Name, UScriptStruct::ICppStructOps* Ops)
{
	UScriptStruct* Struct = AllocateTypeObject<UScriptStruct>(Name);
	FTypeInternals::InitOpaqueStruct(Struct, Ops);
	// The registry entry is written before registration, so a lookup made while the queue is
	// drained already finds this struct.
	TypeRegistry<UScriptStruct*>()[TypeKey] = Struct;
	// Every opaque struct is placed in the /Script/CoreUObject package, whatever module its C++
	// type comes from.
	RegisterNativeObject(Struct, &UScriptStruct::StaticClass, TEXT("/Script/CoreUObject"));
	return Struct;
}
}
