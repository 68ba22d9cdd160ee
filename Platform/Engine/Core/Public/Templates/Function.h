/*
 * Callables are stored by type erasure. A TCallable wrapping the decayed functor is heap-allocated
 * behind the ICallable interface, and TFunctionStorage owns it through a unique_ptr, cloning it
 * when it is copied. TFunction and TUniqueFunction are thin wrappers over that storage and differ
 * only in whether copying is allowed. TFunctionRef stores no functor at all, only the functor's
 * address and a static invoker instantiated for its type. Null function pointers and unset
 * function objects are detected when the function is built, so they yield an empty function rather
 * than one that calls through null.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

// Type-erased callables: TFunction (copyable), TUniqueFunction (move-only,
// may hold move-only functors) and TFunctionRef (a non-owning reference to a
// callable that outlives it; never null). Calling an unset function asserts.

template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;
template <typename FuncType>
class TFunctionRef;

namespace UE::Core::Private::Function
{
template <typename Ret, typename... ParamTypes>
struct ICallable
{
	virtual ~ICallable() = default;
	// Params are taken by value exactly as the signature declares them, so each one is forwarded
	// once from here to the functor.
	virtual Ret Call(ParamTypes... Params) = 0;
	virtual ICallable* Clone() const = 0;
};

template <typename FunctorType, typename Ret, typename... ParamTypes>
struct TCallable final : ICallable<Ret, ParamTypes...>
{
	template <typename InFunctorType>
	explicit TCallable(InFunctorType&& InFunctor)
		: Functor(Forward<InFunctorType>(InFunctor))
	{
	}

	Ret Call(ParamTypes... Params) override
	{
		if constexpr (std::is_void_v<Ret>)
		{
			std::invoke(Functor, Forward<ParamTypes>(Params)...);
		}
		else
		{
			return std::invoke(Functor, Forward<ParamTypes>(Params)...);
		}
	}

	ICallable<Ret, ParamTypes...>* Clone() const override
	{
		// Clone is virtual, so it is compiled for every functor type and the move-only branch must
		// exist. It is reached when a TFunction holding a move-only functor is copied;
		// TUniqueFunction cannot be copied at all.
		if constexpr (std::is_copy_constructible_v<FunctorType>)
		{
			return new TCallable(Functor);
		}
		else
		{
			checkf(false, TEXT("A move-only functor cannot be copied"));
			return nullptr;
		}
	}

	FunctorType Functor;
};

// Only pointers, and types offering both a bool conversion and IsSet, can report null. For
// example, a null function pointer or an unset TFunction gives true, while a lambda has no IsSet
// and gives false.
template <typename T>
bool IsNullCallable(const T& Functor)
{
	if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T>)
	{
		return Functor == nullptr;
	}
	else if constexpr (
		requires { static_cast<bool>(Functor); } && requires { Functor.IsSet(); })
	{
		return !Functor.IsSet();
	}
	else
	{
		return false;
	}
}

// Storage shared by TFunction and TUniqueFunction.
template <bool bUnique, typename Ret, typename... ParamTypes>
class TFunctionStorage
{
public:
	using CallableType = ICallable<Ret, ParamTypes...>;

	TFunctionStorage() = default;

	template <typename FunctorType>
	explicit TFunctionStorage(FunctorType&& Functor)
	{
		// A null source leaves Callable empty, so IsSet is false and a call asserts instead of
		// calling through null.
		if (!IsNullCallable(Functor))
		{
			// The functor is stored decayed, so an lvalue passed in is copied and an rvalue is
			// moved into the heap object; neither is referenced.
			Callable.reset(new TCallable<std::decay_t<FunctorType>, Ret, ParamTypes...>(Forward<FunctorType>(Functor)));
		}
	}

	// Copying deep-clones the callable, so each copy owns its own functor, and an empty source
	// stays empty.
	TFunctionStorage(const TFunctionStorage& Other) requires(!bUnique)
		: Callable(Other.Callable ? Other.Callable->Clone() : nullptr)
	{
	}
	TFunctionStorage(TFunctionStorage&&) noexcept = default;
	TFunctionStorage& operator=(const TFunctionStorage& Other) requires(!bUnique)
	{
		if (this != &Other)
		{
			Callable.reset(Other.Callable ? Other.Callable->Clone() : nullptr);
		}
		return *this;
	}
	TFunctionStorage& operator=(TFunctionStorage&&) noexcept = default;

	// Invoke is const yet calls the non-const Call, because only the unique_ptr is const. A
	// mutable lambda's state therefore changes even through a const TFunction.
	Ret Invoke(ParamTypes... Params) const
	{
		checkf(Callable != nullptr, TEXT("Attempting to call an unbound TFunction!"));
		return Callable->Call(Forward<ParamTypes>(Params)...);
	}

	bool IsSet() const { return Callable != nullptr; }
	void Reset() { Callable.reset(); }

private:
	std::unique_ptr<CallableType> Callable;
};
} // namespace UE::Core::Private::Function

template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
	using StorageType = UE::Core::Private::Function::TFunctionStorage<false, Ret, ParamTypes...>;

public:
	TFunction(std::nullptr_t = nullptr) {}

	// The requires-clause stops this template from taking over copy and move of TFunction itself.
	// It also rejects functors that cannot be called with ParamTypes or whose result does not
	// convert to Ret.
	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TFunction> &&
		std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>) TFunction(FunctorType&& InFunc)
		: Storage(Forward<FunctorType>(InFunc))
	{
	}

	TFunction(const TFunction&) = default;
	TFunction(TFunction&&) noexcept = default;
	TFunction& operator=(const TFunction&) = default;
	TFunction& operator=(TFunction&&) noexcept = default;
	TFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	Ret operator()(ParamTypes... Params) const { return Storage.Invoke(Forward<ParamTypes>(Params)...); }

	[[nodiscard]] bool IsSet() const { return Storage.IsSet(); }
	explicit operator bool() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }
	bool operator==(std::nullptr_t) const { return !IsSet(); }

private:
	StorageType Storage;
};

template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
	using StorageType = UE::Core::Private::Function::TFunctionStorage<true, Ret, ParamTypes...>;

public:
	TUniqueFunction(std::nullptr_t = nullptr) {}

	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> &&
		std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>) TUniqueFunction(FunctorType&& InFunc)
		: Storage(Forward<FunctorType>(InFunc))
	{
	}

	// Copying is deleted, so move-only functors, such as lambdas that capture a unique_ptr, can be
	// stored.
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;
	TUniqueFunction(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(std::nullptr_t)
	{
		Storage.Reset();
		return *this;
	}

	Ret operator()(ParamTypes... Params) const { return Storage.Invoke(Forward<ParamTypes>(Params)...); }

	[[nodiscard]] bool IsSet() const { return Storage.IsSet(); }
	explicit operator bool() const { return Storage.IsSet(); }
	void Reset() { Storage.Reset(); }
	bool operator==(std::nullptr_t) const { return !IsSet(); }

private:
	StorageType Storage;
};

template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	// Binds to lvalues and rvalues alike. With a temporary such as a lambda written inline, the
	// reference is valid only until the end of the full expression, so pass it straight to the
	// call that uses it.
	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef> &&
		std::is_invocable_r_v<Ret, FunctorType&, ParamTypes...>) TFunctionRef(FunctorType&& InFunc)
	{
		using FunctorValueType = std::remove_reference_t<FunctorType>;
		// A plain function has no object address, so the function's own address is kept and a
		// separate invoker casts it back to a function pointer.
		if constexpr (std::is_function_v<FunctorValueType>)
		{
			Callable = reinterpret_cast<void*>(&InFunc);
			Invoker = &InvokeFunction<FunctorValueType>;
		}
		else
		{
			checkf(!UE::Core::Private::Function::IsNullCallable(InFunc),
				TEXT("A TFunctionRef cannot refer to a null function"));
			// Only the address is stored. Constness is cast away here and restored in
			// InvokeFunctor, whose FunctorType keeps the const of the argument.
			Callable = const_cast<void*>(static_cast<const void*>(std::addressof(InFunc)));
			Invoker = &InvokeFunctor<FunctorValueType>;
		}
	}

	TFunctionRef(const TFunctionRef&) = default;
	// Assignment is deleted, so a reference is bound once, at construction.
	TFunctionRef& operator=(const TFunctionRef&) = delete;

	Ret operator()(ParamTypes... Params) const { return Invoker(Callable, Forward<ParamTypes>(Params)...); }

private:
	template <typename FunctorType>
	static Ret InvokeFunctor(void* InCallable, ParamTypes... Params)
	{
		FunctorType& Functor = *static_cast<FunctorType*>(InCallable);
		if constexpr (std::is_void_v<Ret>)
		{
			std::invoke(Functor, Forward<ParamTypes>(Params)...);
		}
		else
		{
			return std::invoke(Functor, Forward<ParamTypes>(Params)...);
		}
	}

	template <typename FunctionType>
	static Ret InvokeFunction(void* InCallable, ParamTypes... Params)
	{
		FunctionType* Function = reinterpret_cast<FunctionType*>(InCallable);
		if constexpr (std::is_void_v<Ret>)
		{
			std::invoke(Function, Forward<ParamTypes>(Params)...);
		}
		else
		{
			return std::invoke(Function, Forward<ParamTypes>(Params)...);
		}
	}

	void* Callable = nullptr;
	// Invoker is the per-type trampoline chosen in the constructor; together with Callable it
	// takes the place of a virtual call and of heap storage.
	Ret (*Invoker)(void*, ParamTypes...) = nullptr;
};
