/*
 * Holds a value that may be absent, using raw aligned storage inside the object together with a
 * flag. Setters and copies go through Emplace and clearing goes through Reset, and together these
 * keep bIsSet true exactly while Storage holds a live object. NullOpt and InPlace are tags that
 * pick the constructor starting empty or the one that builds the value from arguments.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <new>
#include <type_traits>

struct FNullOpt
{
	// Because the int constructor is explicit, FNullOpt cannot be built from an empty brace list,
	// so only the named NullOpt constant selects the empty-state overloads.
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

enum EInPlace
{
	InPlace
};

// A value that may be absent. GetValue on an unset optional asserts.
template <typename OptionalType>
class TOptional
{
public:
	using ElementType = OptionalType;

	constexpr TOptional() = default;
	constexpr TOptional(FNullOpt) {}
	TOptional(const OptionalType& InValue) { Emplace(InValue); }
	TOptional(OptionalType&& InValue) { Emplace(MoveTemp(InValue)); }
	template <typename... ArgTypes>
	explicit TOptional(EInPlace, ArgTypes&&... Args)
	{
		Emplace(Forward<ArgTypes>(Args)...);
	}

	TOptional(const TOptional& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(Other.GetValue());
		}
	}
	TOptional(TOptional&& Other)
	{
		if (Other.bIsSet)
		{
			Emplace(MoveTemp(Other.GetValue()));
		}
	}
	~TOptional() { Reset(); }

	TOptional& operator=(const TOptional& Other)
	{
		if (this != &Other)
		{
			if (Other.bIsSet)
			{
				Emplace(Other.GetValue());
			}
			else
			{
				Reset();
			}
		}
		return *this;
	}
	TOptional& operator=(TOptional&& Other)
	{
		if (this != &Other)
		{
			if (Other.bIsSet)
			{
				Emplace(MoveTemp(Other.GetValue()));
			}
			else
			{
				Reset();
			}
		}
		return *this;
	}
	TOptional& operator=(const OptionalType& InValue)
	{
		Emplace(InValue);
		return *this;
	}
	TOptional& operator=(OptionalType&& InValue)
	{
		Emplace(MoveTemp(InValue));
		return *this;
	}
	TOptional& operator=(FNullOpt)
	{
		Reset();
		return *this;
	}

	template <typename... ArgTypes>
	OptionalType& Emplace(ArgTypes&&... Args)
	{
		// Construct first: the arguments may refer to the current value.
		OptionalType NewValue(Forward<ArgTypes>(Args)...);
		// The old value is destroyed before the new one is placed. If the placement throws, bIsSet
		// is already false and the optional is left unset.
		Reset();
		::new (static_cast<void*>(Storage)) OptionalType(MoveTemp(NewValue));
		bIsSet = true;
		return GetValue();
	}

	void Reset()
	{
		if (bIsSet)
		{
			// The flag is cleared before the destructor runs, so the optional already reads as
			// unset while its value is being destroyed.
			bIsSet = false;
			GetValuePtr()->~OptionalType();
		}
	}

	[[nodiscard]] bool IsSet() const { return bIsSet; }
	explicit operator bool() const { return bIsSet; }

	OptionalType& GetValue()
	{
		checkf(bIsSet,
			TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or use "
				 "Get(DefaultValue) instead."));
		return *GetValuePtr();
	}
	const OptionalType& GetValue() const
	{
		checkf(bIsSet,
			TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or use "
				 "Get(DefaultValue) instead."));
		return *GetValuePtr();
	}
	OptionalType& operator*() { return GetValue(); }
	const OptionalType& operator*() const { return GetValue(); }
	OptionalType* operator->() { return &GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }

	// When unset, this returns a reference to DefaultValue itself, so the result lives only as
	// long as that argument does.
	[[nodiscard]] const OptionalType& Get(const OptionalType& DefaultValue) const
	{
		return bIsSet ? *GetValuePtr() : DefaultValue;
	}
	[[nodiscard]] OptionalType* GetPtrOrNull() { return bIsSet ? GetValuePtr() : nullptr; }
	[[nodiscard]] const OptionalType* GetPtrOrNull() const { return bIsSet ? GetValuePtr() : nullptr; }

	friend bool operator==(const TOptional& Lhs, const TOptional& Rhs)
	{
		if (Lhs.bIsSet != Rhs.bIsSet)
		{
			return false;
		}
		// Two unset optionals are equal, and a set one never equals an unset one. Only when both
		// are set is the value type's == used.
		return !Lhs.bIsSet || *Lhs.GetValuePtr() == *Rhs.GetValuePtr();
	}

	friend uint32 GetTypeHash(const TOptional& Optional)
	{
		// An unset optional hashes to 0, and a set value may hash to 0 as well.
		return Optional.bIsSet ? GetTypeHash(*Optional.GetValuePtr()) : 0;
	}

private:
	OptionalType* GetValuePtr() { return std::launder(reinterpret_cast<OptionalType*>(Storage)); }
	const OptionalType* GetValuePtr() const { return std::launder(reinterpret_cast<const OptionalType*>(Storage)); }

	alignas(OptionalType) unsigned char Storage[sizeof(OptionalType)];
	bool bIsSet = false;
};

template <typename T>
[[nodiscard]] TOptional<std::decay_t<T>> MakeOptional(T&& Value)
{
	// The type is decayed, so a const int& argument yields TOptional<int>.
	return TOptional<std::decay_t<T>>(Forward<T>(Value));
}
