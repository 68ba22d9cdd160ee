/*
 * Provides small move, forward and exchange helpers used across the engine. It also supplies a
 * scope guard that puts a variable back to its old value, a base class that forbids copying, and a
 * compile-time array length. Exchange and Swap are built on MoveTemp, so they accept only lvalues
 * that are not const.
 */
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

// MoveTemp refuses what std::move would silently copy: a const object or a temporary.
template <typename T>
FORCEINLINE std::remove_reference_t<T>&& MoveTemp(T&& Obj)
{
	// T deduces as an lvalue reference only when Obj is an lvalue, so an rvalue argument stops
	// compilation here.
	static_assert(std::is_lvalue_reference_v<T>, "MoveTemp called on an rvalue");
	static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp called on a const object");
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

// Unchecked form for generic code: a const argument yields a const rvalue, which then copies
// instead of moving.
template <typename T>
FORCEINLINE std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj)
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

template <typename T>
FORCEINLINE T&& Forward(std::remove_reference_t<T>& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE T&& Forward(std::remove_reference_t<T>&& Obj)
{
	return static_cast<T&&>(Obj);
}

template <typename T>
FORCEINLINE T CopyTemp(const T& Val)
{
	return Val;
}

template <typename T>
FORCEINLINE void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

template <typename T, typename U = T>
FORCEINLINE T Exchange(T& Value, U&& NewValue)
{
	// The old value is moved out first and then overwritten; for example, Exchange(Ptr, nullptr)
	// returns the pointer and leaves Ptr null.
	T Old = MoveTemp(Value);
	Value = static_cast<U&&>(NewValue);
	return Old;
}

template <typename T>
FORCEINLINE const T& AsConst(T& Ref)
{
	return Ref;
}

// Restores a variable to its old value when the scope ends.
template <typename T>
struct TGuardValue
{
	// OldValue is copied before Ref is overwritten and the destructor writes it back, so nested
	// guards on one variable unwind in reverse order.
	TGuardValue(T& InReference, const T& InValue)
		: Ref(InReference)
		, OldValue(InReference)
	{
		Ref = InValue;
	}
	~TGuardValue() { Ref = OldValue; }
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;

	const T& GetOriginalValue() const { return OldValue; }

private:
	T& Ref;
	T OldValue;
};

class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;

public:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

template <typename T, SIZE_T N>
char (&UEArrayCountHelper(const T (&)[N]))[N];
#define UE_ARRAY_COUNT(Array) (sizeof(UEArrayCountHelper(Array)) + 0)
#define ARRAY_COUNT(Array) UE_ARRAY_COUNT(Array)
