/*
 * Looks up live objects in four ways: by outer and name through the object hash tables, by dotted
 * path, or by short name across all objects, and it loads the package when an absolute path is not
 * found. Most lookups skip objects marked unreachable. ForEachObjectWithOuter and GetNestedInners
 * grow a pending list as they go, so nested inners are visited breadth first without recursion.
 * The last two functions expose the global object array slot by slot for iteration.
 */
#include "Misc/PackageName.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectHashTables.h"
#include "UObject/UObjectIterator.h"

using namespace UE::CoreUObject::Private;

namespace
{
bool MatchesClass(const UObject* Object, const UClass* Class, bool bExactClass)
{
	// A null class accepts any object; otherwise the class must match exactly or be a base,
	// depending on bExactClass.
	return Class == nullptr || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class));
}

// Walks "/Game/Pkg.Object:Sub.Inner" (or a relative "Object.Inner" from
// Start) one element at a time.
UObject* ResolvePath(UObject* Start, const FString& Path)
{
	UObject* Current = Start;
	int32 Begin = 0;
	const int32 Length = Path.Len();
	// Index runs one past the end so the last element is looked up like the others. For example,
	// /Game/Pkg.Obj:Sub looks up /Game/Pkg, then Obj inside it, then Sub.
	for (int32 Index = 0; Index <= Length; ++Index)
	{
		if (Index == Length || Path[Index] == TEXT('.') || Path[Index] == TEXT(':'))
		{
			if (Index == Begin)
			{
				// An empty element, as in two separators in a row or one at either end, fails the
				// whole lookup.
				return nullptr;
			}
			// Each element is found by name inside the object found so far; with Start null, the
			// first element is looked up among objects without an outer.
			Current = FUObjectHashTables::Get().Find(Current, FName(Path.Mid(Begin, Index - Begin)));
			if (Current == nullptr)
			{
				return nullptr;
			}
			Begin = Index + 1;
		}
	}
	return Current;
}
}

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass,
	EObjectFlags ExclusiveFlags, EInternalObjectFlags ExclusiveInternalFlags)
{
	// A None name matches nothing, so the hash tables are not asked.
	if (InName.IsNone())
	{
		return nullptr;
	}
	UObject* Found = FUObjectHashTables::Get().Find(InOuter, InName);
	// Unreachable objects are excluded on top of the caller's exclusive flags.
	if (Found == nullptr || !MatchesClass(Found, Class, ExactClass) || Found->HasAnyFlags(ExclusiveFlags) ||
		Found->HasAnyInternalFlags(ExclusiveInternalFlags | EInternalObjectFlags::Unreachable))
	{
		return nullptr;
	}
	return Found;
}

UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	checkf(Name, TEXT("StaticFindObject needs a name"));
	// Name must not be null; an empty name finds nothing.
	const FString Path(Name);
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	// A full path starts at the top whatever the outer.
	const bool bAbsolute = Path[0] == TEXT('/') || InOuter == nullptr;
	UObject* Found = ResolvePath(bAbsolute ? nullptr : InOuter, Path);
	// Unlike the fast lookup, no object flags are checked here, only the class and reachability.
	if (Found == nullptr || !MatchesClass(Found, Class, ExactClass) || Found->IsUnreachable())
	{
		return nullptr;
	}
	return Found;
}

UObject* StaticFindObjectChecked(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	UObject* Found = StaticFindObject(Class, InOuter, Name, ExactClass);
	// A null class prints as Object in the failure message.
	checkf(Found, TEXT("Failed to find object '%s %s'"), Class ? *Class->GetName() : TEXT("Object"), Name);
	return Found;
}

UObject* StaticFindFirstObject(UClass* Class, const TCHAR* Name, EFindFirstObjectOptions Options,
	ELogVerbosity::Type AmbiguousMessageVerbosity, const TCHAR* InCurrentOperation)
{
	const FString Search(Name);
	const bool bExact = (Options & EFindFirstObjectOptions::ExactClass) != EFindFirstObjectOptions::None;
	// Anything that looks like a path goes to the path lookup from the top; only bare names scan
	// every object.
	if (Search.Contains(TEXT("/")) || Search.Contains(TEXT(".")))
	{
		return StaticFindObject(Class, nullptr, Name, bExact);
	}
	const FName ShortName(Name);
	TArray<UObject*> Matches;
	// The iterator is narrowed by class, and the class is matched again to apply bExact.
	for (FObjectIterator It(Class ? Class : UObject::StaticClass(), false, RF_NoFlags); It; ++It)
	{
		if (It->GetFName() == ShortName && MatchesClass(*It, Class, bExact))
		{
			Matches.Add(*It);
		}
	}
	// Several matches log a warning unless logging is turned off, and the first one in iterator
	// order is used.
	if (Matches.Num() > 1 && AmbiguousMessageVerbosity != ELogVerbosity::NoLogging)
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("%s: '%s' names %d objects; using %s"),
			InCurrentOperation ? InCurrentOperation : TEXT("FindFirstObject"), Name, Matches.Num(),
			*Matches[0]->GetPathName());
	}
	return Matches.Num() > 0 ? Matches[0] : nullptr;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags,
	UPackageMap* Sandbox, bool bAllowObjectReconciliation)
{
	(void)Filename;
	(void)Sandbox;
	(void)bAllowObjectReconciliation;
	UObject* Found = StaticFindObject(Class, InOuter, Name);
	// Only absolute paths can trigger a load. For example, /Game/Pkg.Obj loads package /Game/Pkg,
	// and then the lookup is repeated from the top.
	if (Found == nullptr && Name && Name[0] == TEXT('/'))
	{
		const FString PackageName = FPackageName::ObjectPathToPackageName(FString(Name));
		// The load itself is quiet, so the warning below is the only one the caller controls.
		if (LoadPackage(nullptr, *PackageName, LoadFlags | LOAD_Quiet))
		{
			Found = StaticFindObject(Class, nullptr, Name);
		}
	}
	// Either NoWarn or Quiet suppresses the warning.
	if (Found == nullptr && !(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"),
			Class ? *Class->GetName() : TEXT("Object"), Name);
	}
	return Found;
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects,
	EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	ForEachObjectWithOuter(
		Outer,
		[&Results](UObject* Object) {
		Results.Add(Object);
		},
		bIncludeNestedObjects, ExclusionFlags, ExclusionInternalFlags);
}

void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation, bool bIncludeNestedObjects,
	EObjectFlags ExclusionFlags, EInternalObjectFlags ExclusionInternalFlags)
{
	checkf(Outer, TEXT("ForEachObjectWithOuter needs an outer"));
	TArray<UObject*> Pending;
	// Pending grows while it is walked, so inners of inners are appended and visited later. The
	// flags only decide whether Operation sees an object, not whether its inners are walked.
	FUObjectHashTables::Get().GetInners(Outer, Pending);
	for (int32 Index = 0; Index < Pending.Num(); ++Index)
	{
		UObject* Object = Pending[Index];
		if (bIncludeNestedObjects)
		{
			FUObjectHashTables::Get().GetInners(Object, Pending);
		}
		if (!Object->HasAnyFlags(ExclusionFlags) &&
			!Object->HasAnyInternalFlags(ExclusionInternalFlags | EInternalObjectFlags::Unreachable))
		{
			Operation(Object);
		}
	}
}

namespace UE::CoreUObject::Private
{
void GetNestedInners(const UObject* Outer, TArray<UObject*>& OutInners)
{
	// The walk starts from the current end, so entries already in OutInners are kept and not
	// expanded.
	const int32 First = OutInners.Num();
	FUObjectHashTables::Get().GetInners(Outer, OutInners);
	for (int32 Index = First; Index < OutInners.Num(); ++Index)
	{
		FUObjectHashTables::Get().GetInners(OutInners[Index], OutInners);
	}
}

int32 GetObjectArrayNum()
{
	return FUObjectArray::Get().Num();
}

UObject* GetIterableObject(int32 Index, EObjectFlags ExclusionFlags)
{
	const FUObjectItem* Item = FUObjectArray::Get().GetItem(Index);
	// Empty slots and objects that are garbage, unreachable or still under construction are hidden
	// from iteration.
	if (Item == nullptr || Item->Object == nullptr ||
		Item->HasAnyFlags(EInternalObjectFlags::Garbage | EInternalObjectFlags::Unreachable |
			EInternalObjectFlags::PendingConstruction))
	{
		return nullptr;
	}
	return Item->Object->HasAnyFlags(ExclusionFlags) ? nullptr : Item->Object;
}
}
