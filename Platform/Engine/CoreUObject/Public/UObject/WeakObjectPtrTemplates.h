/*
 * Wraps the untyped FWeakObjectPtr in a typed pointer. Constructors and assignments cast the
 * object to T and then to const UObject*, so the base stores the index and serial number of the
 * UObject part, and reads cast the untyped result back to T. Conversions between element types
 * compile only when U* converts to T*, and only between pointers sharing the same
 * TWeakObjectPtrBase. Validity, staleness, equality and hashing all forward to the base.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplatesFwd.h"
#include "UObject/ObjectPtr.h"

#include <concepts>

namespace UECodeGen_Private
{
template <typename TSlot>
struct TObjectSlotTraits;
}

// A typed weak object pointer (see FWeakObjectPtr).
template <class T, class TWeakObjectPtrBase>
struct TWeakObjectPtr
{
public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(const TWeakObjectPtr&) = default;
	TWeakObjectPtr& operator=(const TWeakObjectPtr&) = default;
	TWeakObjectPtr(std::nullptr_t) {}
	// Casting to T first adjusts a U that has several bases to its T part before widening to
	// UObject.
	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr(U* Object)
		: WeakPtr(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr(const TObjectPtr<U>& Object)
		: TWeakObjectPtr(Object.Get())
	{
	}
	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other)
		: WeakPtr(Other.WeakPtr)
	{
	}

	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = static_cast<const UObject*>(static_cast<const T*>(Object));
		return *this;
	}
	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr& operator=(const TObjectPtr<U>& Object)
	{
		return *this = Object.Get();
	}
	template <class U>
	requires std::convertible_to<U*, T*> TWeakObjectPtr& operator=(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other)
	{
		WeakPtr = Other.WeakPtr;
		return *this;
	}

	void Reset() { WeakPtr.Reset(); }

	T* Get() const { return static_cast<T*>(WeakPtr.Get()); }
	T* Get(bool bEvenIfGarbage) const { return static_cast<T*>(WeakPtr.Get(bEvenIfGarbage)); }
	T* operator->() const { return Get(); }
	// No null check is made, so the pointer must be valid; a destroyed or garbage object makes
	// Get() return null.
	T& operator*() const { return *Get(); }
	explicit operator bool() const { return WeakPtr.IsValid(); }

	bool IsValid() const { return WeakPtr.IsValid(); }
	bool IsValid(bool bEvenIfGarbage, bool bThreadsafeTest = false) const
	{
		return WeakPtr.IsValid(bEvenIfGarbage, bThreadsafeTest);
	}
	bool IsStale(bool bIncludingGarbage = true, bool bThreadsafeTest = false) const
	{
		return WeakPtr.IsStale(bIncludingGarbage, bThreadsafeTest);
	}
	bool IsExplicitlyNull() const { return WeakPtr.IsExplicitlyNull(); }
	bool HasSameIndexAndSerialNumber(const TWeakObjectPtr& Other) const
	{
		return WeakPtr.HasSameIndexAndSerialNumber(Other.WeakPtr);
	}

	template <class U>
	bool operator==(const TWeakObjectPtr<U, TWeakObjectPtrBase>& Other) const
	{
		return WeakPtr == Other.WeakPtr;
	}
	// Compares the resolved object, so a pointer whose object is gone compares equal to a null U*.
	template <class U>
	bool operator==(const U* Other) const
	{
		return Get() == Other;
	}
	// True both for an explicitly null pointer and for one whose object is gone or garbage,
	// because the base IsValid goes through Get().
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.WeakPtr); }

private:
	// Other instantiations are friends so that the converting constructor and assignment can read
	// Other.WeakPtr.
	template <class, class>
	friend struct TWeakObjectPtr;
	template <typename>
	friend struct UECodeGen_Private::TObjectSlotTraits;

	TWeakObjectPtrBase WeakPtr;
};

template <class T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
