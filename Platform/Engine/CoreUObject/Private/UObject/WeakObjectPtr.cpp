/*
 * Weak pointers hold an object-array index and the serial number the slot had when assigned.
 * Resolving reads that slot and returns the object only while the slot holds the same occupant,
 * the object is not unreachable, and it is not garbage unless the caller allows garbage. A freed
 * or reused slot has a different serial, so a stale pointer resolves to null.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/ObjectInternals.h"

using namespace UE::CoreUObject::Private;

void FWeakObjectPtr::operator=(const UObject* Object)
{
	if (Object == nullptr)
	{
		Reset();
		return;
	}
	const FUObjectItem& Item = FObjectInternals::GetItem(Object);
	ObjectIndex = FObjectInternals::GetIndex(Object);
	ObjectSerialNumber = Item.SerialNumber;
}

UObject* FWeakObjectPtr::Internal_Get(bool bEvenIfGarbage) const
{
	const FUObjectItem* Item = FUObjectArray::Get().GetItem(ObjectIndex);
	// GetItem returns null for indices outside the array, such as INDEX_NONE, and a serial
	// mismatch means the slot now holds another object or is free.
	if (Item == nullptr || Item->Object == nullptr || Item->SerialNumber != ObjectSerialNumber)
	{
		return nullptr;
	}
	// Unreachable objects give null even when garbage is allowed.
	if (Item->HasAnyFlags(EInternalObjectFlags::Unreachable) ||
		(!bEvenIfGarbage && Item->HasAnyFlags(EInternalObjectFlags::Garbage)))
	{
		return nullptr;
	}
	return Item->Object;
}

UObject* FWeakObjectPtr::Get() const
{
	return Internal_Get(false);
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
	return Internal_Get(bEvenIfGarbage);
}

bool FWeakObjectPtr::IsValid(bool bEvenIfGarbage, bool bThreadsafeTest) const
{
	(void)bThreadsafeTest;
	return Internal_Get(bEvenIfGarbage) != nullptr;
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage, bool bThreadsafeTest) const
{
	(void)bThreadsafeTest;
	// A pointer never set (INDEX_NONE) is not stale. bIncludingGarbage = true passes false to
	// Internal_Get, so a garbage object counts as stale.
	return ObjectIndex != INDEX_NONE && Internal_Get(!bIncludingGarbage) == nullptr;
}

bool FWeakObjectPtr::operator==(const FWeakObjectPtr& Other) const
{
	// Two pointers to objects that are gone are equal, as in the engine.
	return HasSameIndexAndSerialNumber(Other) || (!IsValid(true) && !Other.IsValid(true));
}
