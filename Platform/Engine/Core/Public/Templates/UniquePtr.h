/*
 * Owns one heap object or array through a raw pointer and destroys it with a deleter when it is
 * replaced or when the owner goes away. Every path that drops the old pointer goes through Reset,
 * which swaps the new pointer in and then calls the deleter on the old one. Moves hand the pointer
 * over with Release, leaving the source null. The deleter is a private base class, so a stateless
 * deleter adds no size. MakeUnique allocates with new or new[] to match the default deleter chosen
 * for the type.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <type_traits>

// Default deleter for single objects; it pairs with the plain new that MakeUnique uses.
template <typename T>
struct TDefaultDelete
{
	TDefaultDelete() = default;
	// Lets a deleter for a derived type convert to one for its base, which the converting move of
	// TUniquePtr needs to build its own deleter.
	template <typename U>
	requires std::is_convertible_v<U*, T*> TDefaultDelete(const TDefaultDelete<U>&) {}
	void operator()(T* Ptr) const { delete Ptr; }
};

// Arrays must be freed with delete[]; this specialization is chosen for T[] pointers.
template <typename T>
struct TDefaultDelete<T[]>
{
	void operator()(T* Ptr) const { delete[] Ptr; }
};

// Sole ownership of a heap object; moves, never copies.
template <typename T, typename Deleter = TDefaultDelete<T>>
class TUniquePtr : private Deleter
{
	template <typename, typename>
	friend class TUniquePtr;

public:
	using ElementType = T;

	// Implicit so that nullptr converts to an empty pointer, for example when a function returns
	// nullptr.
	TUniquePtr(std::nullptr_t = nullptr) {}
	explicit TUniquePtr(T* InPtr)
		: Ptr(InPtr)
	{
	}
	TUniquePtr(T* InPtr, Deleter&& InDeleter)
		: Deleter(MoveTemp(InDeleter))
		, Ptr(InPtr)
	{
	}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	// Other ends up null, so its destructor deletes nothing.
	TUniquePtr(TUniquePtr&& Other) noexcept
		: Deleter(MoveTemp(Other.GetDeleter()))
		, Ptr(Other.Release())
	{
	}
	// Moves from a pointer to a derived type, for example TUniquePtr<Derived> into
	// TUniquePtr<Base>; array types are excluded.
	template <typename OtherT, typename OtherDeleter>
	requires(std::is_convertible_v<OtherT*, T*> && !std::is_array_v<OtherT>)
		TUniquePtr(TUniquePtr<OtherT, OtherDeleter>&& Other)
		: Deleter(MoveTemp(Other.GetDeleter()))
		, Ptr(Other.Release())
	{
	}
	~TUniquePtr() { Reset(); }

	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other)
		{
			// The current object is deleted by the current deleter before that deleter is
			// overwritten, so each object is destroyed by the deleter that came with it.
			Reset(Other.Release());
			GetDeleter() = MoveTemp(Other.GetDeleter());
		}
		return *this;
	}
	template <typename OtherT, typename OtherDeleter>
	requires(std::is_convertible_v<OtherT*, T*> && !std::is_array_v<OtherT>) TUniquePtr& operator=(
		TUniquePtr<OtherT, OtherDeleter>&& Other)
	{
		Reset(Other.Release());
		GetDeleter() = MoveTemp(Other.GetDeleter());
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	[[nodiscard]] bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator!() const { return Ptr == nullptr; }

	T* operator->() const
	{
		checkf(Ptr != nullptr, TEXT("Dereferencing a null unique pointer"));
		return Ptr;
	}
	T& operator*() const
	{
		checkf(Ptr != nullptr, TEXT("Dereferencing a null unique pointer"));
		return *Ptr;
	}

	[[nodiscard]] T* Get() const { return Ptr; }
	// Gives up ownership without deleting; the caller must free the result.
	[[nodiscard]] T* Release() { return Exchange(Ptr, nullptr); }
	void Reset(T* InPtr = nullptr)
	{
		// Resetting to the pointer already held does nothing, so P.Reset(P.Get()) never deletes
		// the object it keeps.
		if (Ptr != InPtr)
		{
			// Ptr already holds the new value while the deleter runs on the old one.
			T* Old = Exchange(Ptr, InPtr);
			if (Old)
			{
				GetDeleter()(Old);
			}
		}
	}

	// The deleter is a private base, so this cast reaches it; an empty deleter takes no storage.
	Deleter& GetDeleter() { return static_cast<Deleter&>(*this); }
	const Deleter& GetDeleter() const { return static_cast<const Deleter&>(*this); }

	template <typename OtherT, typename OtherDeleter>
	bool operator==(const TUniquePtr<OtherT, OtherDeleter>& Other) const
	{
		return Ptr == Other.Get();
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

	// Hashes the address, which agrees with operator== comparing addresses.
	friend uint32 GetTypeHash(const TUniquePtr& UniquePtr) { return PointerHash(UniquePtr.Ptr); }

private:
	T* Ptr = nullptr;
};

// Array form: it offers indexing instead of -> and *, moves carry only the pointer and not the
// deleter, and no constructor takes a deleter.
template <typename T, typename Deleter>
class TUniquePtr<T[], Deleter> : private Deleter
{
public:
	using ElementType = T;

	TUniquePtr(std::nullptr_t = nullptr) {}
	explicit TUniquePtr(T* InPtr)
		: Ptr(InPtr)
	{
	}
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;
	TUniquePtr(TUniquePtr&& Other) noexcept
		: Ptr(Other.Release())
	{
	}
	~TUniquePtr() { Reset(); }
	TUniquePtr& operator=(TUniquePtr&& Other) noexcept
	{
		if (this != &Other)
		{
			Reset(Other.Release());
		}
		return *this;
	}
	TUniquePtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	[[nodiscard]] bool IsValid() const { return Ptr != nullptr; }
	explicit operator bool() const { return Ptr != nullptr; }
	bool operator!() const { return Ptr == nullptr; }
	// No size is stored, so Index is not checked; it must be below the count that was allocated.
	T& operator[](SIZE_T Index) const { return Ptr[Index]; }

	[[nodiscard]] T* Get() const { return Ptr; }
	[[nodiscard]] T* Release() { return Exchange(Ptr, nullptr); }
	void Reset(T* InPtr = nullptr)
	{
		if (Ptr != InPtr)
		{
			T* Old = Exchange(Ptr, InPtr);
			if (Old)
			{
				static_cast<Deleter&> (*this)(Old);
			}
		}
	}
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

private:
	T* Ptr = nullptr;
};

template <typename T, typename... ArgTypes>
requires(!std::is_array_v<T>) [[nodiscard]] TUniquePtr<T> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<T>(new T(Forward<ArgTypes>(Args)...));
}

// An array of Size value-initialised elements.
template <typename T>
requires std::is_unbounded_array_v<T>
[[nodiscard]] TUniquePtr<T> MakeUnique(SIZE_T Size)
{
	using ElementType = std::remove_extent_t<T>;
	// A Size of 0 still returns a non-null pointer, so IsValid is true.
	return TUniquePtr<T>(new ElementType[Size]());
}
