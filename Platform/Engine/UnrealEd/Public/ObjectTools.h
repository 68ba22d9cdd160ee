#pragma once

#include "CoreMinimal.h"

class UObject;

namespace ObjectTools
{
// The name with each character that object names may not contain
// (INVALID_OBJECTNAME_CHARACTERS) replaced by '_'.
UNREALED_API FString SanitizeObjectName(const FString& InObjectName);

// Replaces each of InvalidChars in InText by '_'.
UNREALED_API void SanitizeInvalidChars(FString& InText, const FString& InvalidChars);
UNREALED_API void SanitizeInvalidChars(FString& InText, const TCHAR* InvalidChars);

// Deletes an object and the objects inside it: they leave the asset
// registry and are destroyed by the next garbage collection. With the
// reference check, an object that garbage collection would keep through
// something else (the root set, an FGCObject, or an object with
// GARBAGE_COLLECTION_KEEPFLAGS, directly or through a chain of references)
// is left alone and false comes back; so is a rooted one. A referencer that
// the collection would destroy anyway does not hold the object back.
UNREALED_API bool DeleteSingleObject(UObject* ObjectToDelete, bool bPerformReferenceCheck = true);
}
