#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <concepts>
#include <cstddef>

class UObject;

// A reference to an engine object held by a reflected property. Here it is a
// plain pointer with the engine's interface: it converts to and from T*,
// compares with pointers and hashes like one. T may be incomplete where the
// member is declared.
template <typename T>
class TObjectPtr
{
public:
	using ElementType = T;

	TObjectPtr() = default;
	TObjectPtr(const TObjectPtr&) = default;
	TObjectPtr& operator=(const TObjectPtr&) = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(T* Object)
		: Pointer(Object)
	{
	}
	template <typename U>
	requires std::convertible_to<U*, T*> TObjectPtr(const TObjectPtr<U>& Other)
		: Pointer(Other.Get())
	{
	}

	TObjectPtr& operator=(std::nullptr_t)
	{
		Pointer = nullptr;
		return *this;
	}
	TObjectPtr& operator=(T* Object)
	{
		Pointer = Object;
		return *this;
	}
	template <typename U>
	requires std::convertible_to<U*, T*> TObjectPtr& operator=(const TObjectPtr<U>& Other)
	{
		Pointer = Other.Get();
		return *this;
	}

	T* Get() const { return Pointer; }
	operator T*() const { return Pointer; }
	T* operator->() const { return Pointer; }
	T& operator*() const { return *Pointer; }
	explicit operator bool() const { return Pointer != nullptr; }

	template <typename U>
	bool operator==(const TObjectPtr<U>& Other) const
	{
		return Pointer == Other.Get();
	}
	template <typename U>
	bool operator==(U* Other) const
	{
		return Pointer == Other;
	}
	bool operator==(std::nullptr_t) const { return Pointer == nullptr; }

	friend uint32 GetTypeHash(const TObjectPtr& Ptr) { return PointerHash(Ptr.Pointer); }

private:
	T* Pointer = nullptr;
};

template <typename T>
struct TIsTObjectPtr
{
	static constexpr bool Value = false;
};

template <typename T>
struct TIsTObjectPtr<TObjectPtr<T>>
{
	static constexpr bool Value = true;
};

template <typename T>
T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

template <typename T>
T* ToRawPtr(T* Ptr)
{
	return Ptr;
}

template <typename T>
TObjectPtr<T> MakeObjectPtr(T* Object)
{
	return TObjectPtr<T>(Object);
}
