#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

// The editor's key-value metadata of the objects of one package, held by the package (one per
// package, made on first use). Objects are held weakly: a destroyed object's values are gone.
// The stand-in keeps metadata in memory only; it is not written to package files.
class COREUOBJECT_API UMetaData : public UObject
{
	DECLARE_CLASS(UMetaData, UObject, COREUOBJECT_API)

public:
	UMetaData() = default;

	// The value of Key for Object, or empty when it has none.
	const FString& GetValue(const UObject* Object, FName Key) const;
	bool HasValue(const UObject* Object, FName Key) const;
	void SetValue(const UObject* Object, FName Key, const TCHAR* Value);
	void RemoveValue(const UObject* Object, FName Key);

	// The values of Object in its package's metadata; null when the package has no metadata or the
	// object no values.
	static TMap<FName, FString>* GetMapForObject(const UObject* Object);

private:
	TMap<FWeakObjectPtr, TMap<FName, FString>> ObjectMetaDataMap;
};
