/*
 * Wraps an FSoftObjectPath as a typed handle. The path is its only state, so copying, comparing
 * and hashing go by path alone. Get and LoadSynchronous resolve the object again on each call and
 * return null unless it is a T.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include <concepts>

// A typed soft reference: the object's path, resolved on demand.
template <class T>
struct TSoftObjectPtr
{
public:
	using ElementType = T;

	TSoftObjectPtr() = default;
	TSoftObjectPtr(std::nullptr_t) {}
	explicit TSoftObjectPtr(const FSoftObjectPath& InPath)
		: Path(InPath)
	{
	}
	// Casting to T first applies any base-class pointer adjustment, so the path is taken from the
	// UObject that the T belongs to.
	template <class U>
	requires std::convertible_to<U*, T*> TSoftObjectPtr(U* Object)
		: Path(static_cast<const UObject*>(static_cast<const T*>(Object)))
	{
	}
	template <class U>
	requires std::convertible_to<U*, T*> TSoftObjectPtr(const TObjectPtr<U>& Object)
		: TSoftObjectPtr(Object.Get())
	{
	}

	void Reset() { Path.Reset(); }

	// The object when it is in memory (and a T), else null.
	T* Get() const { return CastObject(Path.ResolveObject()); }
	T* operator->() const { return Get(); }
	T& operator*() const { return *Get(); }
	// The object, loading it when needed.
	T* LoadSynchronous() const { return CastObject(Path.TryLoad()); }

	bool IsValid() const { return Get() != nullptr; }
	bool IsNull() const { return Path.IsNull(); }
	// Pending means a path is set but no T is in memory at it, for example when its package is not
	// loaded.
	bool IsPending() const { return !IsNull() && !IsValid(); }
	const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
	FString ToString() const { return Path.ToString(); }
	FString GetLongPackageName() const { return Path.GetLongPackageName(); }
	FString GetAssetName() const { return Path.GetAssetName(); }

	bool operator==(const TSoftObjectPtr& Other) const { return Path == Other.Path; }
	friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
	// IsA accepts subclasses of T. An object of another class at the path reads as null.
	static T* CastObject(UObject* Object)
	{
		return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
	}

	FSoftObjectPath Path;
};
