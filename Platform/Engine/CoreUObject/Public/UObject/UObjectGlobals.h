#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/GarbageCollection.h"

class UObject;
class UClass;
class UPackage;
class FProperty;
class UPackageMap;
class FObjectInstancingGraph;

namespace UE::CoreUObject::Private
{
struct FObjectInternals;
}

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);

// References --------------------------------------------------------------------

// An object found to reference the object asked about.
struct FReferencerInformation
{
	explicit FReferencerInformation(UObject* InReferencer)
		: Referencer(InReferencer)
	{
	}

	UObject* Referencer;
};

struct FReferencerInformationList
{
	// Referencers inside the object asked about; never filled here, since those do not keep it.
	TArray<FReferencerInformation> InternalReferences;
	// Referencers outside it that garbage collection keeps.
	TArray<FReferencerInformation> ExternalReferences;
};

// Whether a garbage collection with these keep flags would keep Res because something else keeps it
// alive: the root set, an FGCObject or an object with the keep flags, directly or through a chain of
// strong references and outers. Res's own flags do not count, nor (with bCheckSubObjects) the flags
// and references of the objects inside it. An object that references Res but is itself unreachable
// does not count either. FoundReferences receives the referencers that are kept.
COREUOBJECT_API bool IsReferenced(UObject*& Res, EObjectFlags KeepFlags, EInternalObjectFlags InternalKeepFlags,
	bool bCheckSubObjects = true, FReferencerInformationList* FoundReferences = nullptr);

// Packages ----------------------------------------------------------------------

// The package of objects that are never saved, "/Engine/Transient".
COREUOBJECT_API UPackage* GetTransientPackage();
COREUOBJECT_API UObject* GetTransientPackageAsObject();
// Finds the package of that long name, or creates it. A null or empty name
// makes a new package with a unique name under "/Temp/".
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
// Finds the package in memory, else reads its file from the mounted content
// folders (or asks the package loader a test installed, see
// UObject/PackageLoader.h). Returns null with a warning when it cannot be had.
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags);

// Names -------------------------------------------------------------------------

// A name no object of that outer has: BaseName (the class name by default)
// followed by "_" and a number.
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

// Finding -----------------------------------------------------------------------

// Finds an object by name in an outer, or by path ("/Game/Pkg.Object:Sub")
// with a null outer. With a class, only objects of that class (or a subclass,
// unless ExactClass) are found.
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false,
	EObjectFlags ExclusiveFlags = RF_NoFlags, EInternalObjectFlags ExclusiveInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API UObject* StaticFindObjectChecked(
	UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);

enum class EFindFirstObjectOptions : uint32
{
	None = 0,
	ExactClass = 1 << 1,
	NativeFirst = 1 << 2,
	EnsureIfAmbiguous = 1 << 3,
};
ENUM_CLASS_FLAGS(EFindFirstObjectOptions)

// Finds the first object of that short name in any outer.
COREUOBJECT_API UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name,
	EFindFirstObjectOptions Options = EFindFirstObjectOptions::None,
	ELogVerbosity::Type AmbiguousMessageVerbosity = ELogVerbosity::NoLogging,
	const TCHAR* InCurrentOperation = nullptr);

template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindObjectFast(UObject* Outer, FName Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObjectFast(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return static_cast<T*>(StaticFindObjectChecked(T::StaticClass(), Outer, Name, ExactClass));
}

template <class T>
T* FindFirstObject(const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None,
	ELogVerbosity::Type AmbiguousMessageVerbosity = ELogVerbosity::NoLogging, const TCHAR* InCurrentOperation = nullptr)
{
	return static_cast<T*>(
		StaticFindFirstObject(T::StaticClass(), Name, Options, AmbiguousMessageVerbosity, InCurrentOperation));
}

// Loading -----------------------------------------------------------------------

// Finds the object in memory, else loads its package through the installed
// package loader and finds it there. Name is an object path; a full path
// ("/Game/Pkg.Object") ignores the outer.
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name,
	const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None, UPackageMap* Sandbox = nullptr,
	bool bAllowObjectReconciliation = true);

template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
	UPackageMap* Sandbox = nullptr)
{
	return static_cast<T*>(StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox));
}

// Construction ------------------------------------------------------------------

// What NewObject passes to the object system.
struct FStaticConstructObjectParameters
{
	explicit FStaticConstructObjectParameters(const UClass* InClass)
		: Class(InClass)
	{
	}

	const UClass* Class;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	EInternalObjectFlags InternalSetFlags = EInternalObjectFlags::None;
	bool bCopyTransientsFromClassDefaults = false;
	bool bAssumeTemplateIsArchetype = false;
	// Archetypes, instancing graphs and external packages are not supported.
	UObject* Template = nullptr;
	FObjectInstancingGraph* InstanceGraph = nullptr;
	UPackage* ExternalPackage = nullptr;
};

// Creates an object. An object of the same name in the same outer is replaced
// in place when it has the same class (its memory is reused, so pointers to
// it see the new object); one of another class is a fatal error.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

namespace UE::CoreUObject::Private
{
COREUOBJECT_API void CheckNewObjectClass(const UClass* Class, const UClass* RequiredBase);
}

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
	UObject* Template = nullptr, bool bCopyTransientsFromClassDefaults = false,
	FObjectInstancingGraph* InInstanceGraph = nullptr, UPackage* ExternalPackage = nullptr)
{
	UE::CoreUObject::Private::CheckNewObjectClass(Class, T::StaticClass());
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.InstanceGraph = InInstanceGraph;
	Params.ExternalPackage = ExternalPackage;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer = GetTransientPackageAsObject())
{
	return NewObject<T>(Outer, T::StaticClass());
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
	bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	return NewObject<T>(
		Outer, T::StaticClass(), Name, Flags, Template, bCopyTransientsFromClassDefaults, InInstanceGraph);
}

// The class default object of T.
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(T::StaticClass()->GetDefaultObject());
}

template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(T::StaticClass()->GetDefaultObject());
}

// What NewObject hands to the constructors of the object it makes. Valid only
// while the object is being constructed.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	UObject* GetObj() const { return Obj; }
	UClass* GetClass() const { return Class; }

	// The initializer of the innermost object being constructed on this thread.
	static FObjectInitializer& Get();

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(
			Outer, SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, const UClass* ReturnType,
		const UClass* ClassToCreateByDefault, bool bIsRequired = true, bool bIsTransient = false) const;

private:
	friend struct UE::CoreUObject::Private::FObjectInternals;

	FObjectInitializer(
		UObject* InObj, UClass* InClass, UObject* InOuter, FName InName, EObjectFlags InFlags, int32 InIndex);

	UObject* Obj;
	UClass* Class;
	UObject* Outer;
	FName Name;
	EObjectFlags Flags;
	int32 Index;
};

// Events of the object system.
struct COREUOBJECT_API FCoreUObjectDelegates
{
	// Broadcast after each garbage collection, once the unreachable objects are destroyed.
	static FSimpleMulticastDelegate& GetPostGarbageCollect();
};

// Duplication -------------------------------------------------------------------

namespace EDuplicateMode
{
enum Type
{
	Normal,
	World,
	PIE,
};
}

// Copies an object and every object inside it (whose outer chain leads to it)
// into DestOuter. Reflected properties are copied, except transient ones;
// references to the copied objects point to their copies, references to other
// objects are kept. The copies take the sources' flags (masked by FlagMask).
COREUOBJECT_API UObject* StaticDuplicateObject(const UObject* SourceObject, UObject* DestOuter,
	const FName DestName = NAME_None, EObjectFlags FlagMask = RF_AllFlags, UClass* DestClass = nullptr,
	EDuplicateMode::Type DuplicateMode = EDuplicateMode::Normal,
	EInternalObjectFlags InternalFlagsMask = EInternalObjectFlags::AllFlags);

template <class T>
T* DuplicateObject(T const* SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	if (SourceObject == nullptr)
	{
		return nullptr;
	}
	return static_cast<T*>(StaticDuplicateObject(SourceObject, Outer, Name, RF_AllFlags, nullptr));
}

template <class T>
T* DuplicateObject(const TObjectPtr<T>& SourceObject, UObject* Outer, const FName Name = NAME_None)
{
	return DuplicateObject<T>(SourceObject.Get(), Outer, Name);
}
