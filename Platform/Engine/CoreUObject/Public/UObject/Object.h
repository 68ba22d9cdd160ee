#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectGlobals.h"

class UPackage;
class FProperty;
class FBulkBlobWriter;
class FBulkBlobReader;
struct FPropertyChangedEvent;

namespace UE::CoreUObject::Private
{
struct FObjectInternals;
}

// The base of every engine object. Objects are made with NewObject, live in an
// outer (ultimately a package), are found by name and path, and are destroyed
// by garbage collection once nothing reachable refers to them.
class COREUOBJECT_API UObject
{
	DECLARE_CLASS(UObject, UObject, COREUOBJECT_API)

public:
	// Objects are constructed only by the object system (NewObject); the
	// name, outer, class and flags are in place before any constructor runs.
	UObject();
	UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject(UObject&&) = delete;

	// Identity
	FName GetFName() const { return NamePrivate; }
	FString GetName() const;
	UObject* GetOuter() const { return OuterPrivate; }
	UClass* GetClass() const { return ClassPrivate; }
	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UObject* GetOutermostObject() const;
	// "/Game/Folder/Package.Object:Subobject" (':' after the first object inside the package).
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	// "ClassName PathName".
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	int32 GetUniqueID() const { return InternalIndex; }

	template <class T>
	T* GetTypedOuter() const
	{
		for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			if (Outer->IsA(T::StaticClass()))
			{
				return static_cast<T*>(Outer);
			}
		}
		return nullptr;
	}

	// Whether SomeOuter is anywhere in this object's outer chain.
	bool IsIn(const UObject* SomeOuter) const;
	bool IsA(const UClass* SomeBase) const;
	template <class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	// An object is an asset when it is public, not transient, not a class
	// default object, and sits directly in a package other than the transient one.
	virtual bool IsAsset() const;

	// Flags
	EObjectFlags GetFlags() const { return ObjectFlags; }
	EObjectFlags GetMaskedFlags(EObjectFlags Mask = RF_AllFlags) const { return ObjectFlags & Mask; }
	void SetFlags(EObjectFlags NewFlags);
	void ClearFlags(EObjectFlags FlagsToClear);
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
	bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;

	// Garbage collection
	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;
	// Marks the object for destruction by the next collection; references to it
	// in reflected properties are cleared then.
	void MarkAsGarbage();
	void ClearGarbage();
	bool IsUnreachable() const;
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;
	// Reports references that are not reflected properties. Subclasses that
	// override it call Super::AddReferencedObjects.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Editing
	// Marks the object's package dirty unless the object or its package is transient. Returns whether it did.
	bool MarkPackageDirty() const;
	// Marks the package dirty when asked to. No transaction buffer exists yet, so nothing is recorded for undo.
	virtual bool Modify(bool bAlwaysMarkDirty = true);
	// Whether an editor may change the property now (details views show it greyed out when not):
	// not for a null property or one marked EditConst.
	virtual bool CanEditChange(const FProperty* InProperty) const;
	virtual void PreEditChange(FProperty* PropertyAboutToChange);
	virtual void PostEditChange();
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
	// Moves the object to another name and/or outer. A null name keeps the
	// current one (or makes a unique one when the new outer already has it).
	// Fails, returning false, when another object holds the name.
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, ERenameFlags Flags = REN_None);

	// Life cycle
	virtual void PostInitProperties();
	// Runs once every object of the load that read this one has its saved
	// properties and bulk data (objects of packages loaded on the way included).
	virtual void PostLoad();
	// Bulk data: a class that keeps large byte arrays outside its reflected
	// properties writes them as named blobs when its package is saved and
	// reads them back when it is loaded (before PostLoad). Duplication hands a copy
	// the source's blobs the same way (before PostDuplicate).
	virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const;
	virtual void LoadBulkBlobs(const FBulkBlobReader& Reader);
	virtual void PostDuplicate(bool bDuplicateForPIE);
	virtual void BeginDestroy();
	virtual void FinishDestroy();
	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(
			SubobjectName, TReturnType::StaticClass(), TReturnType::StaticClass(), true, bTransient));
	}
	UObject* CreateDefaultSubobject(
		FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient);

private:
	friend struct UE::CoreUObject::Private::FObjectInternals;

	EObjectFlags ObjectFlags;
	int32 InternalIndex;
	UClass* ClassPrivate;
	FName NamePrivate;
	UObject* OuterPrivate;
};

// Whether the object exists and is not marked for destruction.
COREUOBJECT_API bool IsValid(const UObject* Test);

// Code that has an object at hand also works with its class (StaticClass()->...).
#include "UObject/Class.h"
