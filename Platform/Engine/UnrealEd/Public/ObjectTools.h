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
// reference check, an object that another live object (or an FGCObject)
// still references is left alone and false comes back; so is a rooted one.
UNREALED_API bool DeleteSingleObject(UObject* ObjectToDelete, bool bPerformReferenceCheck = true);
}
