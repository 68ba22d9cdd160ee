/*
 * Implements the base object's own behaviour: it takes its header from the current NewObject
 * initializer, answers name, path and containment queries by walking the outer chain, and manages
 * flag state. That state is split between ObjectFlags on the object and internal flags (root set,
 * garbage, unreachable) in its FUObjectItem slot. The file also covers renaming, dirtying of the
 * owning package, and two-phase destruction. The hooks PostInitProperties, BeginDestroy and
 * FinishDestroy change a flag that the object system checks after the call, which is how it
 * detects overrides that skipped the base version.
 */
#include "UObject/Object.h"

#include "UObject/Class.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "Templates/Casts.h"

#include <cstdlib>

DEFINE_LOG_CATEGORY(LogObj);

using UE::CoreUObject::Private::FObjectInternals;

// FObjectInitializer::Get fails its check when no construction is active on this thread, so a
// default-constructed object outside NewObject stops here.
UObject::UObject()
	: UObject(FObjectInitializer::Get())
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
	// If an object is made some other way while another is under construction, it receives that
	// other object's initializer, and this comparison catches it.
	checkf(ObjectInitializer.GetObj() == this,
		TEXT("An object is constructed outside NewObject (on the stack, as a member or with new); engine objects are "
			 "made with NewObject"));
	FObjectInternals::InitializeHeader(this, ObjectInitializer);
}

UObject::~UObject() = default;

FString UObject::GetName() const
{
	return NamePrivate.ToString();
}

UPackage* UObject::GetOutermost() const
{
	// Relies on the outermost object being a package; StaticConstructObject_Internal lets only
	// packages be created without an outer.
	return static_cast<UPackage*>(GetOutermostObject());
}

UObject* UObject::GetOutermostObject() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return const_cast<UObject*>(Top);
}

// Recursion appends the outers first and stops below StopOuter or at the top. For example, a
// component Comp in Actor, Actor in Level, and Level in package /Game/Map gives
// "/Game/Map.Level:Actor.Comp", because ':' goes only after an object whose own outer is a
// package.
static void AppendPathName(const UObject* Object, const UObject* StopOuter, FString& Result)
{
	UObject* Outer = Object->GetOuter();
	if (Outer && Outer != StopOuter)
	{
		AppendPathName(Outer, StopOuter, Result);
		// The first object inside a package is separated by ':' from its own inners.
		const bool bSubobject = !Outer->IsA(UPackage::StaticClass()) && Outer->GetOuter() &&
			Outer->GetOuter()->IsA(UPackage::StaticClass());
		Result += bSubobject ? TEXT(":") : TEXT(".");
	}
	Result += Object->GetName();
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	// Asking for the path relative to the object itself has no path, so "None" is returned.
	if (this == StopOuter)
	{
		return TEXT("None");
	}
	FString Result;
	AppendPathName(this, StopOuter, Result);
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	// Produces "ClassName Path", for example "Actor /Game/Map.Level:Actor".
	return GetClass()->GetName() + TEXT(" ") + GetPathName(StopOuter);
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	// The object itself is not counted; only strict outers match.
	for (const UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	// Type objects have no class until CompleteNativeRegistration, so they are not an instance of
	// anything before then.
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::IsAsset() const
{
	// Only public, non-transient, non-CDO objects that are not garbage qualify.
	if (HasAnyFlags(RF_Transient | RF_ClassDefaultObject) || !HasAnyFlags(RF_Public) || !::IsValid(this))
	{
		return false;
	}
	// The object must sit directly in a package; anything nested deeper fails this cast.
	const UPackage* Package = Cast<UPackage>(GetOuter());
	return Package && Package != GetTransientPackage() && !Package->HasAnyFlags(RF_Transient);
}

void UObject::SetFlags(EObjectFlags NewFlags)
{
	// Root and native state live in the FUObjectItem internal flags, set by AddToRoot and
	// CompleteNativeRegistration, so their ObjectFlags bits may not be set here.
	checkf(!(NewFlags & (RF_MarkAsNative | RF_MarkAsRootSet)),
		TEXT("Native and root-set state cannot be set as flags; use AddToRoot"));
	ObjectFlags |= NewFlags;
}

void UObject::ClearFlags(EObjectFlags FlagsToClear)
{
	ObjectFlags &= ~FlagsToClear;
}

bool UObject::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	const FUObjectItem* Item = FObjectInternals::FindItem(this);
	return Item && Item->HasAnyFlags(FlagsToCheck);
}

void UObject::AddToRoot()
{
	// GetItem checks that the slot belongs to this object, so an object that has no slot yet
	// cannot be rooted.
	FObjectInternals::GetItem(this).SetFlags(EInternalObjectFlags::RootSet);
}

void UObject::RemoveFromRoot()
{
	FObjectInternals::GetItem(this).ClearFlags(EInternalObjectFlags::RootSet);
}

bool UObject::IsRooted() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

void UObject::MarkAsGarbage()
{
	// A rooted object is never collected, so marking it garbage would contradict its root state.
	checkf(!IsRooted(), TEXT("Rooted object '%s' cannot be marked as garbage; remove it from the root set first"),
		*GetFullName());
	FObjectInternals::GetItem(this).SetFlags(EInternalObjectFlags::Garbage);
	// IsValid reads the item flag while RF_MirroredGarbage copies it into ObjectFlags;
	// ClearGarbage changes both together, and any other path that changes one must change the
	// other.
	ObjectFlags |= RF_MirroredGarbage;
}

void UObject::ClearGarbage()
{
	FObjectInternals::GetItem(this).ClearFlags(EInternalObjectFlags::Garbage);
	ObjectFlags &= ~RF_MirroredGarbage;
}

bool UObject::IsUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}

bool UObject::IsValidLowLevel() const
{
	if (ClassPrivate == nullptr)
	{
		return false;
	}
	const FUObjectItem* Item = FObjectInternals::FindItem(this);
	// The slot must point back at this object; a stale pointer whose slot now holds another object
	// fails.
	return Item && Item->Object == this;
}

bool UObject::IsValidLowLevelFast(bool bRecursive) const
{
	// The class is checked non-recursively, which stops the check from following class-of-class
	// links.
	return IsValidLowLevel() && (!bRecursive || ClassPrivate->IsValidLowLevelFast(false));
}

void UObject::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	(void)InThis;
	(void)Collector;
}

// Returns whether a package was actually marked. Compiled-in /Script packages hold only native
// types and are never marked either.
bool UObject::MarkPackageDirty() const
{
	// Transient objects and the transient package are never saved, so there is nothing to dirty.
	if (HasAnyFlags(RF_Transient))
	{
		return false;
	}
	UPackage* Package = GetPackage();
	if (Package == nullptr || Package == GetTransientPackage() || Package->HasAnyFlags(RF_Transient) ||
		Package->HasAnyPackageFlags(PKG_CompiledIn))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	// Undo transactions would record the object here once they exist.
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	// Returns true in every case; the package is dirtied only when bAlwaysMarkDirty is set.
	return true;
}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	// A null property is never editable.
	return InProperty != nullptr && !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}

void UObject::PreEditChange(FProperty* PropertyAboutToChange)
{
	(void)PropertyAboutToChange;
	Modify();
}

void UObject::PostEditChange()
{
	// A null property in the event means the change is not tied to one property.
	FPropertyChangedEvent Event(nullptr);
	PostEditChangeProperty(Event);
}

void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	(void)PropertyChangedEvent;
}

// Keeping the current name while moving to a new outer where that name is taken falls back to a
// unique name such as "Foo_3". An explicit name that is taken fails instead.
bool UObject::Rename(const TCHAR* InName, UObject* NewOuter, ERenameFlags Flags)
{
	UObject* TargetOuter = NewOuter ? NewOuter : GetOuter();
	FName NewName = InName ? FName(InName) : GetFName();
	if (InName == nullptr && TargetOuter != GetOuter() && StaticFindObjectFast(nullptr, TargetOuter, NewName))
	{
		NewName = MakeUniqueObjectName(TargetOuter, GetClass());
	}
	checkf(!NewName.IsNone(), TEXT("Cannot rename '%s' to None"), *GetFullName());
	// Moving into itself or into one of its own inners would close the outer chain into a loop,
	// and IsIn and GetOutermostObject would then never end.
	if (TargetOuter == this || (TargetOuter && TargetOuter->IsIn(this)))
	{
		UE_LOG(LogObj, Warning, TEXT("Cannot move '%s' into itself"), *GetFullName());
		return false;
	}
	UObject* Existing = StaticFindObjectFast(nullptr, TargetOuter, NewName);
	if (Existing && Existing != this)
	{
		// REN_Test only asks whether the rename would succeed, so a collision fails silently and a
		// success changes nothing.
		if (!(Flags & REN_Test))
		{
			UE_LOG(LogObj, Warning, TEXT("Cannot rename '%s' to '%s': '%s' has that name"), *GetFullName(),
				*NewName.ToString(), *Existing->GetFullName());
		}
		return false;
	}
	if (Flags & REN_Test)
	{
		return true;
	}
	const bool bDirty = !(Flags & REN_DoNotDirty);
	if (bDirty)
	{
		// This dirties the old package; after Rehash the outer may lead to a different package,
		// which is dirtied by the second call.
		MarkPackageDirty();
	}
	// Rehash must change the name and outer, because the hash tables find objects by them.
	FObjectInternals::Rehash(this, NewName, TargetOuter);
	if (bDirty)
	{
		MarkPackageDirty();
	}
	return true;
}

void UObject::PostInitProperties()
{
	// Tells the object system that the call reached the base class.
	ObjectFlags &= ~RF_NeedInitialization;
}

void UObject::PostLoad()
{
	// Clears the flag so the object no longer counts as waiting for PostLoad.
	ObjectFlags &= ~RF_NeedPostLoad;
}

void UObject::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	(void)Writer;
}

void UObject::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	(void)Reader;
}

void UObject::PostDuplicate(bool bDuplicateForPIE)
{
	(void)bDuplicateForPIE;
}

void UObject::BeginDestroy()
{
	// ConditionalBeginDestroy checks this flag after the call to detect overrides that did not
	// call the base version.
	ObjectFlags |= RF_BeginDestroyed;
}

void UObject::FinishDestroy()
{
	ObjectFlags |= RF_FinishDestroyed;
}

bool UObject::ConditionalBeginDestroy()
{
	// Repeat calls return false without running BeginDestroy again, so the hook runs at most once
	// per object.
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	BeginDestroy();
	checkf(HasAnyFlags(RF_BeginDestroyed),
		TEXT("%s failed to route BeginDestroy; overrides must call Super::BeginDestroy"), *GetFullName());
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	// Destruction is two-phase; FinishDestroy is allowed only once BeginDestroy has run.
	checkf(HasAnyFlags(RF_BeginDestroyed), TEXT("FinishDestroy of '%s' before BeginDestroy"), *GetFullName());
	FinishDestroy();
	checkf(HasAnyFlags(RF_FinishDestroyed),
		TEXT("%s failed to route FinishDestroy; overrides must call Super::FinishDestroy"), *GetFullName());
	return true;
}

UObject* UObject::CreateDefaultSubobject(
	FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	// The innermost initializer checks that this object is the one being constructed, so
	// subobjects can be created only from the owner's constructor.
	return FObjectInitializer::Get().CreateDefaultSubobject(
		this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

bool IsValid(const UObject* Test)
{
	// Garbage is read from the internal item flag, not from the mirrored object flag.
	return Test && !Test->HasAnyInternalFlags(EInternalObjectFlags::Garbage);
}

namespace UE::CoreUObject::Private
{
void CastCheckedFailed(const UObject* Object, const UClass* ToClass)
{
	checkf(
		false, TEXT("Cast of %s to %s failed"), Object ? *Object->GetFullName() : TEXT("nullptr"), *ToClass->GetName());
	// Abort ends the process, so the function never returns to a caller expecting a valid cast,
	// whatever checkf does.
	std::abort();
}
}
