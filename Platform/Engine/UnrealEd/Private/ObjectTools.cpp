/*
 * Object naming and deletion helpers. The sanitize functions replace every character of a given
 * set with '_'. DeleteSingleObject refuses when the object or anything nested in it is rooted, or,
 * when asked, when it is still referenced, logging why. Otherwise it dirties the package, tells
 * the asset registry and marks the object and its inners as garbage for the next collection to
 * destroy.
 */
#include "ObjectTools.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "UObject/GCObject.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Object.h"
#include "UObject/UObjectHash.h"

DEFINE_LOG_CATEGORY_STATIC(LogObjectTools, Log, All);

namespace
{
// References held by the shared FGCObject referencer are reported under the names
// UGCObjectReferencer gives for the object and its inners; any other referencer is named by its
// full name. One warning is logged per name.
void LogReferencers(
	UObject& ObjectToDelete, const TArray<UObject*>& Inners, const FReferencerInformationList& References)
{
	for (const FReferencerInformation& Information : References.ExternalReferences)
	{
		TArray<FString> Names;
		if (Information.Referencer == FGCObject::GGCObjectReferencer)
		{
			TSet<UObject*> Objects;
			Objects.Add(&ObjectToDelete);
			for (UObject* Inner : Inners)
			{
				Objects.Add(Inner);
			}
			Names = UGCObjectReferencer::GetReferencerNames(Objects);
		}
		else
		{
			Names.Add(Information.Referencer->GetFullName());
		}
		for (const FString& Name : Names)
		{
			UE_LOG(LogObjectTools, Warning, TEXT("Could not delete %s: %s references it"),
				*ObjectToDelete.GetFullName(), *Name);
		}
	}
}
}

namespace ObjectTools
{
// Returns a sanitized copy; the input string is not changed.
FString SanitizeObjectName(const FString& InObjectName)
{
	FString Sanitized = InObjectName;
	SanitizeInvalidChars(Sanitized, INVALID_OBJECTNAME_CHARACTERS);
	return Sanitized;
}

void SanitizeInvalidChars(FString& InText, const FString& InvalidChars)
{
	SanitizeInvalidChars(InText, *InvalidChars);
}

// Each character found in InvalidChars becomes '_', so the length never changes; the invalid set
// ":." turns "A.B:C" into "A_B_C", and an empty set changes nothing.
void SanitizeInvalidChars(FString& InText, const TCHAR* InvalidChars)
{
	for (TCHAR& Character : InText)
	{
		for (const TCHAR* Invalid = InvalidChars; *Invalid; ++Invalid)
		{
			if (Character == *Invalid)
			{
				Character = TEXT('_');
				break;
			}
		}
	}
}

// Returns false for null, for a rooted object or inner, or, with the check on, for a referenced
// object. True means only that deletion is scheduled: the objects still exist until garbage
// collection runs.
bool DeleteSingleObject(UObject* ObjectToDelete, bool bPerformReferenceCheck)
{
	if (ObjectToDelete == nullptr)
	{
		return false;
	}
	TArray<UObject*> Inners;
	// The true argument includes nested inners, so the root check and the marking below cover the
	// whole subtree.
	GetObjectsWithOuter(ObjectToDelete, Inners, true);
	if (ObjectToDelete->IsRooted() || Inners.ContainsByPredicate([](const UObject* Inner) {
			return Inner->IsRooted();
		}))
	{
		UE_LOG(LogObjectTools, Warning, TEXT("Could not delete %s: it or an object inside it is in the root set"),
			*ObjectToDelete->GetFullName());
		return false;
	}
	if (bPerformReferenceCheck)
	{
		FReferencerInformationList References;
		// A reference that would keep the object alive under the collector's keep flags blocks the
		// delete; the filled list feeds the warnings.
		if (IsReferenced(ObjectToDelete, GARBAGE_COLLECTION_KEEPFLAGS, EInternalObjectFlags::None, true, &References))
		{
			LogReferencers(*ObjectToDelete, Inners, References);
			return false;
		}
	}

	// Dirtying the owning package makes the removal an unsaved change.
	ObjectToDelete->MarkPackageDirty();
	FAssetRegistryModule::AssetDeleted(ObjectToDelete);
	// Without the standalone flag and marked as garbage, the next
	// collection destroys them whatever the keep flags.
	ObjectToDelete->ClearFlags(RF_Standalone);
	ObjectToDelete->MarkAsGarbage();
	for (UObject* Inner : Inners)
	{
		Inner->ClearFlags(RF_Standalone);
		Inner->MarkAsGarbage();
	}
	return true;
}
}
