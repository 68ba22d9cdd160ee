/*
 * Keeps an engine object alive from plain C++ code. It owns a heap-allocated FGCObject referencer
 * that reports the object to garbage collection. The referencer is created on the first non-null
 * Reset and freed when the pointer is reset to null.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/GCObject.h"

// Owns a reference that keeps its object alive, from code that is not an engine object.
template <typename ObjectType>
class TStrongObjectPtr
{
public:
	TStrongObjectPtr() = default;
	TStrongObjectPtr(std::nullptr_t) {}
	explicit TStrongObjectPtr(ObjectType* Object) { Reset(Object); }
	// Each copy gets its own referencer, so each copy keeps the object alive on its own.
	TStrongObjectPtr(const TStrongObjectPtr& Other) { Reset(Other.Get()); }
	TStrongObjectPtr& operator=(const TStrongObjectPtr& Other)
	{
		Reset(Other.Get());
		return *this;
	}

	ObjectType* Get() const { return Referencer ? static_cast<ObjectType*>(Referencer->Object) : nullptr; }
	ObjectType* operator->() const { return Get(); }
	ObjectType& operator*() const { return *Get(); }
	explicit operator bool() const { return IsValid(); }
	bool IsValid() const { return Get() != nullptr; }

	// A non-null object reuses the existing referencer. Null destroys it, after which nothing is
	// reported for this pointer.
	void Reset(ObjectType* NewObject = nullptr)
	{
		if (NewObject == nullptr)
		{
			Referencer.Reset();
			return;
		}
		if (!Referencer)
		{
			Referencer = MakeUnique<FReferencer>();
		}
		Referencer->Object = NewObject;
	}

private:
	struct FReferencer final : FGCObject
	{
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return TEXT("TStrongObjectPtr"); }

		UObject* Object = nullptr;
	};

	TUniquePtr<FReferencer> Referencer;
};
