#include "ObjectTools.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "UObject/GCObject.h"
#include "UObject/Object.h"
#include "UObject/ReferencerFinder.h"
#include "UObject/UObjectHash.h"

DEFINE_LOG_CATEGORY_STATIC(LogObjectTools, Log, All);

namespace ObjectTools
{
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

bool DeleteSingleObject(UObject* ObjectToDelete, bool bPerformReferenceCheck)
{
	if (ObjectToDelete == nullptr)
	{
		return false;
	}
	TArray<UObject*> Inners;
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
		TSet<UObject*> Deleted;
		Deleted.Add(ObjectToDelete);
		for (UObject* Inner : Inners)
		{
			Deleted.Add(Inner);
		}
		const TArray<UObject*> Referencers = FReferencerFinder::GetAllReferencers(Deleted, &Deleted);
		if (Referencers.Num() > 0)
		{
			for (UObject* Referencer : Referencers)
			{
				if (Referencer == FGCObject::GGCObjectReferencer)
				{
					for (const FString& Name : UGCObjectReferencer::GetReferencerNames(Deleted))
					{
						UE_LOG(LogObjectTools, Warning, TEXT("Could not delete %s: %s references it"),
							*ObjectToDelete->GetFullName(), *Name);
					}
				}
				else
				{
					UE_LOG(LogObjectTools, Warning, TEXT("Could not delete %s: %s references it"),
						*ObjectToDelete->GetFullName(), *Referencer->GetFullName());
				}
			}
			return false;
		}
	}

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
