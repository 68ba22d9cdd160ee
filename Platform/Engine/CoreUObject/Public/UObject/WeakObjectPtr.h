#pragma once

#include "CoreMinimal.h"

class UObject;

// A reference that does not keep its object alive: the object's index in the
// object array plus the serial number that index had. Once the object is
// destroyed the serial number no longer matches and the pointer reads null.
struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { (*this) = Object; }

	void operator=(const UObject* Object);
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	// The object, or null when it is gone or marked as garbage.
	UObject* Get() const;
	UObject* Get(bool bEvenIfGarbage) const;
	bool IsValid() const { return Get() != nullptr; }
	bool IsValid(bool bEvenIfGarbage, bool bThreadsafeTest = false) const;
	// Set to an object once, and that object is gone now.
	bool IsStale(bool bIncludingGarbage = true, bool bThreadsafeTest = false) const;
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

	bool HasSameIndexAndSerialNumber(const FWeakObjectPtr& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator==(const FWeakObjectPtr& Other) const;
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return HashCombineFast(GetTypeHash(Ptr.ObjectIndex), GetTypeHash(Ptr.ObjectSerialNumber));
	}

private:
	UObject* Internal_Get(bool bEvenIfGarbage) const;

	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
