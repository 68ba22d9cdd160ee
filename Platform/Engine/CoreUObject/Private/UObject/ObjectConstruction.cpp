/*
 * Creates, replaces and destroys objects and completes type objects. ConstructObject either
 * allocates fresh memory and a slot, or destroys a same-named object of the same class and reuses
 * its memory and slot. It then pushes an FObjectInitializer onto a per-thread construction stack,
 * runs the class constructor, and calls PostInitProperties. The UObject constructor finds that
 * initializer with FObjectInitializer::Get and copies class, name, outer, flags and index into the
 * header through InitializeHeader, which also hashes the object. Default subobjects made inside a
 * constructor nest on the same stack. Type objects are built with no class or slot and receive
 * both later in CompleteNativeRegistration.
 */
#include "CoreGlobals.h"
#include "UObject/Class.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UObjectHashTables.h"

#include <cstdlib>
#include <new>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);

namespace UE::CoreUObject::Private
{
namespace
{
// The objects under construction on this thread, innermost last.
thread_local TArray<FObjectInitializer*> ConstructionStack;

// Pushes on creation and pops on destruction, so the stack is restored when the constructor
// returns or unwinds.
struct FConstructionScope
{
	explicit FConstructionScope(FObjectInitializer& Initializer) { ConstructionStack.Push(&Initializer); }
	~FConstructionScope() { ConstructionStack.Pop(); }
};
}

FObjectInitializer* GetConstructionTop()
{
	// Returns null when nothing is being constructed on this thread.
	return ConstructionStack.Num() > 0 ? ConstructionStack.Last() : nullptr;
}

void* GetObjectMemory(const FObjectInitializer& Initializer)
{
	return Initializer.GetObj();
}

void ReportNotConstructible(const FObjectInitializer& Initializer)
{
	checkf(false,
		TEXT("Class %s cannot be constructed: it is abstract or has neither a default nor an FObjectInitializer "
			 "constructor"),
		Initializer.GetClass() ? *Initializer.GetClass()->GetName() : TEXT("(native type)"));
	// Abort ensures no construction continues after a failed check, whatever checkf does.
	std::abort();
}

void CheckNewObjectClass(const UClass* Class, const UClass* RequiredBase)
{
	checkf(Class, TEXT("NewObject of %s called with a null class"), *RequiredBase->GetName());
	checkf(Class->IsChildOf(RequiredBase), TEXT("NewObject called with class %s, which is not a child of %s"),
		*Class->GetName(), *RequiredBase->GetName());
}

FUObjectItem* FObjectInternals::FindItem(const UObject* Object)
{
	// A null object gives a null item.
	return Object ? FUObjectArray::Get().GetItem(Object->InternalIndex) : nullptr;
}

FUObjectItem& FObjectInternals::GetItem(const UObject* Object)
{
	FUObjectItem* Item = FindItem(Object);
	// The slot must hold this very object; a reused slot or a type object with no slot fails here.
	checkf(Item && Item->Object == Object, TEXT("Object is not registered with the object system"));
	return *Item;
}

void* FObjectInternals::AllocateObjectMemory(int32 Size, int32 Alignment)
{
	// Size and alignment come from the class; DestroyObject frees with the class's minimum
	// alignment to match this aligned allocation.
	return ::operator new(static_cast<size_t>(Size), std::align_val_t(static_cast<size_t>(Alignment)));
}

void FObjectInternals::InitializeHeader(UObject* Object, const FObjectInitializer& Initializer)
{
	// This runs in the UObject constructor body, before any derived constructor body, so derived
	// code already sees its class, name, outer and flags.
	Object->ObjectFlags = Initializer.Flags;
	Object->ClassPrivate = Initializer.Class;
	Object->NamePrivate = Initializer.Name;
	Object->OuterPrivate = Initializer.Outer;
	Object->InternalIndex = Initializer.Index;
	// Type objects made before their class exists are hashed once it does.
	if (Initializer.Index != INDEX_NONE)
	{
		FUObjectHashTables::Get().Add(Object);
	}
}

UObject* FObjectInternals::ConstructObject(
	const UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, bool bAllowAbstract)
{
	checkf(!IsGarbageCollecting(), TEXT("Cannot create object '%s' of class %s while garbage collection runs"),
		*Name.ToString(), *Class->GetName());
	checkf(bAllowAbstract || !Class->HasAnyClassFlags(CLASS_Abstract),
		TEXT("Class %s is abstract; objects of it cannot be created"), *Class->GetName());
	checkf(Class->ClassConstructor, TEXT("Class %s has no constructor"), *Class->GetName());

	FUObjectArray& Array = FUObjectArray::Get();
	// The lookup is by outer and name only; the class is compared afterwards.
	UObject* Existing = FUObjectHashTables::Get().Find(Outer, Name);
	void* Memory = nullptr;
	int32 Index = INDEX_NONE;
	if (Existing)
	{
		// The engine's rule: a new object of the same class takes the old
		// one's place in memory, so pointers to the old object see the new one.
		checkf(Existing->GetClass() == Class,
			TEXT("Cannot create object '%s' of class %s: an object of class %s already has that name in '%s'"),
			*Name.ToString(), *Class->GetName(), *Existing->GetClass()->GetName(),
			Outer ? *Outer->GetPathName() : TEXT("(no outer)"));
		// The class default object is never replaced.
		checkf(!Existing->HasAnyFlags(RF_ClassDefaultObject), TEXT("Cannot replace the class default object '%s'"),
			*Existing->GetPathName());
		FUObjectItem& Item = GetItem(Existing);
		checkf(!Item.HasAnyFlags(EInternalObjectFlags::PendingConstruction),
			TEXT("Cannot replace '%s' while it is being constructed"), *Existing->GetPathName());
		// The old object is fully destroyed and unhashed, but its memory and slot are kept.
		// Reusing the memory is possible because the class match above guarantees the same size.
		Existing->ConditionalBeginDestroy();
		Existing->ConditionalFinishDestroy();
		FUObjectHashTables::Get().Remove(Existing);
		Index = Existing->InternalIndex;
		Existing->~UObject();
		Memory = Existing;
		// Only the root-set bit survives, so a rooted object stays rooted after replacement while
		// garbage and other state are cleared.
		Item.Flags &= EInternalObjectFlags::RootSet;
	}
	else
	{
		Memory = AllocateObjectMemory(Class->GetPropertiesSize(), Class->GetMinAlignment());
		// The slot records the pointer before any constructor has run on this memory.
		Index = Array.AllocateIndex(static_cast<UObject*>(Memory));
	}
	FUObjectItem& Item = Array.GetItemChecked(Index);
	// Marks the slot so that any attempt to replace this object while its constructor runs fails
	// the check above.
	Item.SetFlags(EInternalObjectFlags::PendingConstruction);

	// RF_NeedInitialization is cleared only by the base PostInitProperties, and it is checked
	// afterwards.
	FObjectInitializer Initializer(
		static_cast<UObject*>(Memory), const_cast<UClass*>(Class), Outer, Name, Flags | RF_NeedInitialization, Index);
	{
		// The scope ends before PostInitProperties, so FObjectInitializer::Get there returns the
		// enclosing construction, if any.
		FConstructionScope Scope(Initializer);
		Class->ClassConstructor(Initializer);
	}
	UObject* Object = Initializer.GetObj();
	Item.ClearFlags(EInternalObjectFlags::PendingConstruction);
	Object->PostInitProperties();
	checkf(!Object->HasAnyFlags(RF_NeedInitialization),
		TEXT("%s failed to route PostInitProperties; overrides must call Super::PostInitProperties"),
		*Class->GetName());
	return Object;
}

void FObjectInternals::DestroyObject(UObject* Object)
{
	const int32 Index = Object->InternalIndex;
	// Index and alignment are read before the destructor runs, because the object cannot be used
	// afterwards.
	const int32 Alignment = Object->GetClass()->GetMinAlignment();
	Object->~UObject();
	::operator delete(static_cast<void*>(Object), std::align_val_t(static_cast<size_t>(Alignment)));
	FUObjectArray::Get().FreeIndex(Index);
}

void FObjectInternals::Rehash(UObject* Object, FName NewName, UObject* NewOuter)
{
	FUObjectHashTables& Hash = FUObjectHashTables::Get();
	// Removal must use the old name and outer, because the tables locate the entry by them; Add
	// then files the object under the new ones.
	Hash.Remove(Object);
	Object->NamePrivate = NewName;
	Object->OuterPrivate = NewOuter;
	Hash.Add(Object);
}

void FObjectInternals::ConstructNativeTypeObject(UObject* Memory, FName Name, TFunctionRef<void()> Construct)
{
	// Class, outer and slot are left empty, and INDEX_NONE keeps InitializeHeader from hashing;
	// RF_MarkAsNative is set here directly, since SetFlags rejects it.
	FObjectInitializer Initializer(
		Memory, nullptr, nullptr, Name, RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative, INDEX_NONE);
	FConstructionScope Scope(Initializer);
	Construct();
}

void FObjectInternals::CompleteNativeRegistration(UObject* Object, UClass* Class, UPackage* Package)
{
	// Class and outer must be set before Add, which hashes by outer and name, and the slot must
	// exist before GetItem can find it.
	Object->ClassPrivate = Class;
	Object->OuterPrivate = Package;
	Object->InternalIndex = FUObjectArray::Get().AllocateIndex(Object);
	FUObjectHashTables::Get().Add(Object);
	GetItem(Object).SetFlags(EInternalObjectFlags::RootSet | EInternalObjectFlags::Native);
}
}

using UE::CoreUObject::Private::FObjectInternals;

FObjectInitializer::FObjectInitializer(
	UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, int32 InIndex)
	: Obj(InObj)
	, Class(InClass)
	, Outer(InOuter)
	, Name(InName)
	, Flags(InFlags)
	, Index(InIndex)
{
}

FObjectInitializer& FObjectInitializer::Get()
{
	FObjectInitializer* Top = UE::CoreUObject::Private::GetConstructionTop();
	// Fails when called outside a NewObject constructor on this thread.
	checkf(Top,
		TEXT("No object is being constructed: engine objects are made with NewObject, not on the stack, as members or "
			 "with new"));
	return *Top;
}

UObject* FObjectInitializer::CreateDefaultSubobject(UObject* InOuter, FName SubobjectFName, const UClass* ReturnType,
	const UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const
{
	(void)bIsRequired;
	// Subobjects can be made only from the constructor of the object this initializer builds.
	checkf(InOuter == Obj, TEXT("Default subobjects are created in the constructor of their outer"));
	checkf(ClassToCreateByDefault->IsChildOf(ReturnType), TEXT("Default subobject class %s is not a %s"),
		*ClassToCreateByDefault->GetName(), *ReturnType->GetName());
	// Outer flags that propagate are inherited, except archetype state. A class default object
	// adds RF_ArchetypeObject back, so its subobjects become archetypes while subobjects of an
	// ordinary instance do not.
	EObjectFlags SubobjectFlags = RF_DefaultSubObject | (Flags & RF_PropagateToSubObjects & ~RF_ArchetypeObject);
	if (bIsTransient)
	{
		SubobjectFlags |= RF_Transient;
	}
	if (Flags & RF_ClassDefaultObject)
	{
		SubobjectFlags |= RF_ArchetypeObject;
	}
	return FObjectInternals::ConstructObject(ClassToCreateByDefault, InOuter, SubobjectFName, SubobjectFlags, false);
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	const UClass* Class = Params.Class;
	checkf(Class, TEXT("NewObject called with a null class"));
	checkf(Params.Template == nullptr, TEXT("NewObject with a template object is not supported"));
	checkf(Params.InstanceGraph == nullptr && Params.ExternalPackage == nullptr,
		TEXT("NewObject with an instancing graph or an external package is not supported"));
	// Packages must be top-level and everything else needs an outer, which keeps outer chains
	// ending at a package.
	const bool bIsPackage = Class->IsChildOf(UPackage::StaticClass());
	checkf(Params.Outer || bIsPackage, TEXT("NewObject of class %s needs an outer; only packages have none"),
		*Class->GetName());
	checkf(!bIsPackage || Params.Outer == nullptr, TEXT("Packages cannot have an outer"));
	// With no name given, a unique one is generated, such as "Actor_0".
	const FName Name = Params.Name.IsNone() ? MakeUniqueObjectName(Params.Outer, Class) : Params.Name;
	return FObjectInternals::ConstructObject(Class, Params.Outer, Name, Params.SetFlags, false);
}

FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	checkf(Class, TEXT("MakeUniqueObjectName needs a class"));
	const FString Base = BaseName.IsNone() ? Class->GetName() : BaseName.ToString();
	UClass* MutableClass = const_cast<UClass*>(Class);
	while (true)
	{
		// ClassUnique is one counter per class, shared by all outers and never reset. It advances
		// on every candidate, taken or not: if "Foo_2" exists, the next call tries "Foo_3".
		const FName Candidate(Base + TEXT("_") + FString::FromInt(MutableClass->ClassUnique++));
		if (StaticFindObjectFast(nullptr, Outer, Candidate) == nullptr)
		{
			return Candidate;
		}
	}
}
