#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"

namespace UE::CoreUObject::Private
{
// Index range of the object array and access to one slot (null for free,
// garbage or half-constructed slots).
COREUOBJECT_API int32 GetObjectArrayNum();
COREUOBJECT_API UObject* GetIterableObject(int32 Index, EObjectFlags ExclusionFlags);
}

// Visits every live object of a class and its subclasses, skipping class
// default objects by default and objects marked as garbage. Objects made
// during the walk may or may not be visited.
class FObjectIterator
{
public:
	explicit FObjectIterator(UClass* InClass = UObject::StaticClass(), bool bOnlyGCedObjects = false,
		EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject)
		: Class(InClass)
		, ExclusionFlags(AdditionalExclusionFlags)
	{
		(void)bOnlyGCedObjects;
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	bool operator!() const { return Current == nullptr; }
	UObject* operator*() const { return Current; }
	UObject* operator->() const { return Current; }
	FObjectIterator& operator++()
	{
		Advance();
		return *this;
	}

protected:
	void Advance()
	{
		Current = nullptr;
		while (++Index < UE::CoreUObject::Private::GetObjectArrayNum())
		{
			UObject* Object = UE::CoreUObject::Private::GetIterableObject(Index, ExclusionFlags);
			if (Object && Object->IsA(Class))
			{
				Current = Object;
				return;
			}
		}
	}

private:
	UClass* Class;
	EObjectFlags ExclusionFlags;
	int32 Index = -1;
	UObject* Current = nullptr;
};

template <class T>
class TObjectIterator : public FObjectIterator
{
public:
	explicit TObjectIterator(
		EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
		: FObjectIterator(T::StaticClass(), false, AdditionalExclusionFlags)
	{
		checkf(bIncludeDerivedClasses, TEXT("TObjectIterator without derived classes is not supported"));
	}

	T* operator*() const { return static_cast<T*>(FObjectIterator::operator*()); }
	T* operator->() const { return static_cast<T*>(FObjectIterator::operator->()); }
	TObjectIterator& operator++()
	{
		FObjectIterator::operator++();
		return *this;
	}
};
