/*
 * Implements the concrete bindings behind the single-cast delegate. Each binding derives from a
 * common base that stores the payload tuple and a handle generated at construction, and fills in
 * the interface for calling, liveness, object matching and cloning. The method bindings differ in
 * how they hold the object: a raw pointer, a weak shared pointer or a weak engine-object pointer.
 * The functor binding hands those questions to an owner policy instead, so one class serves plain,
 * shared-owned and engine-owned lambdas.
 */
#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/WeakObjectPtrTemplatesFwd.h"

#include <functional>
#include <tuple>
#include <type_traits>

// The bindings a delegate can hold. Each keeps its payload (extra arguments
// given at bind time, passed after the call's own arguments) and knows whether
// its target is still alive.

template <bool bConst, typename Class, typename FuncType>
struct TMemFunPtrType;

// Maps a class and function type to a member-function pointer type; the bool picks const
// qualification.
template <typename Class, typename RetType, typename... ArgTypes>
struct TMemFunPtrType<false, Class, RetType(ArgTypes...)>
{
	using Type = RetType (Class::*)(ArgTypes...);
};

// Example: TMemFunPtrType<true, FFoo, void(int32)>::Type is void (FFoo::*)(int32) const.
template <typename Class, typename RetType, typename... ArgTypes>
struct TMemFunPtrType<true, Class, RetType(ArgTypes...)>
{
	using Type = RetType (Class::*)(ArgTypes...) const;
};

// Declared only; the function-type specialization is the interface every binding implements.
template <typename FuncType>
class IBaseDelegateInstance;

// Adds calls typed by the delegate's signature to the untyped instance interface, so the delegate
// can call without knowing the binding kind.
template <typename RetType, typename... ParamTypes>
class IBaseDelegateInstance<RetType(ParamTypes...)> : public IDelegateInstance
{
public:
	// Calls the target; the target must be alive.
	virtual RetType Execute(ParamTypes... Params) const = 0;
	// Calls the target when it is alive, keeping it alive during the call.
	virtual bool ExecuteIfSafe(ParamTypes... Params) const = 0;
	// A copy with the same handle.
	[[nodiscard]] virtual IBaseDelegateInstance* Clone() const = 0;
};

namespace UE::Delegates::Private
{
// Handle and payload shared by every kind of binding.
template <typename FuncType, typename... VarTypes>
class TCommonDelegateInstanceState;

// Implements only the handle and the payload; calling, liveness and cloning are left to each
// derived binding.
template <typename RetType, typename... ParamTypes, typename... VarTypes>
class TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
	: public IBaseDelegateInstance<RetType(ParamTypes...)>
{
public:
	// Every construction generates a new handle, while Clone goes through the copy constructor,
	// which copies Handle, so a clone keeps its source's handle.
	template <typename... InVarTypes>
	explicit TCommonDelegateInstanceState(InVarTypes&&... Vars)
		: Payload(Forward<InVarTypes>(Vars)...)
		, Handle(FDelegateHandle::GenerateNewHandle)
	{
	}

	FDelegateHandle GetHandle() const override { return Handle; }

protected:
	// Calls Callable with the call's arguments followed by the payload.
	template <typename CallableType>
	RetType CallWithPayload(const CallableType& Callable, ParamTypes... Params) const
	{
		// std::apply unpacks the payload tuple behind the call's arguments. Example: for
		// void(int32) with FString payload S, a call with 5 runs Callable(5, S). Payload elements
		// arrive as const lvalues, so a target parameter taking one by non-const or rvalue
		// reference does not compile.
		return std::apply(
			[&](const VarTypes&... Vars) -> RetType {
				return Callable(Forward<ParamTypes>(Params)..., Vars...);
			},
			Payload);
	}

	// Held as decayed values, so the binding owns its payload for its whole life.
	std::tuple<VarTypes...> Payload;
	FDelegateHandle Handle;
};

// Shared by the bindings whose ExecuteIfSafe pins the target first.
template <typename RetType, typename... ParamTypes>
bool DiscardResult(auto&& Call)
{
	// Runs Call and drops any result so that each ExecuteIfSafe can return a bool; it always
	// returns true, so a false can only come from a liveness test before it.
	if constexpr (std::is_void_v<RetType>)
	{
		Call();
	}
	else
	{
		(void)Call();
	}
	return true;
}

// A member function of an object the caller keeps alive.
template <bool bConst, typename UserClass, typename FuncType, typename... VarTypes>
class TRawMethodDelegateInstance;

template <bool bConst, typename UserClass, typename RetType, typename... ParamTypes, typename... VarTypes>
class TRawMethodDelegateInstance<bConst, UserClass, RetType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>;
	using MethodPtrType =
		typename TMemFunPtrType<bConst, std::remove_const_t<UserClass>, RetType(ParamTypes..., VarTypes...)>::Type;

public:
	template <typename... InVarTypes>
	TRawMethodDelegateInstance(UserClass* InUserObject, MethodPtrType InMethodPtr, InVarTypes&&... Vars)
		: Super(Forward<InVarTypes>(Vars)...)
		, UserObject(InUserObject)
		, MethodPtr(InMethodPtr)
	{
		// A null object or method is refused at bind time because Execute dereferences both
		// without checking.
		checkf(
			InUserObject != nullptr && InMethodPtr != nullptr, TEXT("Binding a delegate to a null object or method"));
	}

	// The binding cannot see the object's lifetime, so it always reports itself executable.
	bool IsSafeToExecute() const override { return true; }
	bool HasSameObject(const void* InUserObject) const override { return UserObject == InUserObject; }

	RetType Execute(ParamTypes... Params) const override
	{
		return this->CallWithPayload(
			[this](auto&&... Args) -> RetType {
				return (UserObject->*MethodPtr)(Forward<decltype(Args)>(Args)...);
			},
			Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		// There is no liveness test here, so this always calls Execute and returns true.
		return DiscardResult<RetType>([&]() -> RetType {
			return Execute(Forward<ParamTypes>(Params)...);
		});
	}

	IBaseDelegateInstance<RetType(ParamTypes...)>* Clone() const override
	{
		// The copy keeps the object pointer, method and handle, with a copied payload.
		return new TRawMethodDelegateInstance(*this);
	}

private:
	UserClass* UserObject;
	MethodPtrType MethodPtr;
};

// A member function of an object owned by shared pointers; dead once the object is gone.
template <bool bConst, typename UserClass, ESPMode Mode, typename FuncType, typename... VarTypes>
class TSPMethodDelegateInstance;

template <bool bConst, typename UserClass, ESPMode Mode, typename RetType, typename... ParamTypes, typename... VarTypes>
class TSPMethodDelegateInstance<bConst, UserClass, Mode, RetType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>;
	using MethodPtrType =
		typename TMemFunPtrType<bConst, std::remove_const_t<UserClass>, RetType(ParamTypes..., VarTypes...)>::Type;

public:
	template <typename... InVarTypes>
	TSPMethodDelegateInstance(
		const TSharedRef<UserClass, Mode>& InUserObject, MethodPtrType InMethodPtr, InVarTypes&&... Vars)
		: Super(Forward<InVarTypes>(Vars)...)
		, UserObject(InUserObject)
		, RawUserObject(&InUserObject.Get())
		, MethodPtr(InMethodPtr)
	{
		// A shared ref cannot be null, so only the method pointer needs checking.
		checkf(InMethodPtr != nullptr, TEXT("Binding a delegate to a null method"));
	}

	// True while any shared reference to the object remains.
	bool IsSafeToExecute() const override { return UserObject.IsValid(); }
	// Compares the address even after the object died, so RemoveAll(this) works in its destructor.
	bool HasSameObject(const void* InUserObject) const override { return RawUserObject == InUserObject; }

	RetType Execute(ParamTypes... Params) const override
	{
		// The pin holds a strong reference for the whole call, so the object cannot be destroyed
		// while its method runs.
		const TSharedPtr<UserClass, Mode> Pinned = UserObject.Pin();
		checkf(Pinned.IsValid(), TEXT("Executing a delegate whose shared object is gone"));
		UserClass* Object = Pinned.Get();
		return this->CallWithPayload(
			[this, Object](auto&&... Args) -> RetType {
				return (Object->*MethodPtr)(Forward<decltype(Args)>(Args)...);
			},
			Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		const TSharedPtr<UserClass, Mode> Pinned = UserObject.Pin();
		// A dead object makes this return false without calling.
		if (!Pinned.IsValid())
		{
			return false;
		}
		UserClass* Object = Pinned.Get();
		return DiscardResult<RetType>([&]() -> RetType {
			return this->CallWithPayload(
				[this, Object](auto&&... Args) -> RetType {
					return (Object->*MethodPtr)(Forward<decltype(Args)>(Args)...);
				},
				Forward<ParamTypes>(Params)...);
		});
	}

	IBaseDelegateInstance<RetType(ParamTypes...)>* Clone() const override
	{
		return new TSPMethodDelegateInstance(*this);
	}

private:
	// Weak so that the binding never extends the object's life.
	TWeakPtr<UserClass, Mode> UserObject;
	// Taken once at bind time, so address comparisons do not need the object to be alive.
	const void* RawUserObject;
	MethodPtrType MethodPtr;
};

// A member function of an engine object; dead once the object is destroyed.
template <bool bConst, typename UserClass, typename FuncType, typename... VarTypes>
class TUObjectMethodDelegateInstance;

template <bool bConst, typename UserClass, typename RetType, typename... ParamTypes, typename... VarTypes>
class TUObjectMethodDelegateInstance<bConst, UserClass, RetType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>;
	using MethodPtrType =
		typename TMemFunPtrType<bConst, std::remove_const_t<UserClass>, RetType(ParamTypes..., VarTypes...)>::Type;
	using MutableUserClass = std::remove_const_t<UserClass>;

public:
	// The const_cast lets one weak pointer type serve const and non-const bindings; constness is
	// kept in MethodPtrType instead.
	template <typename... InVarTypes>
	TUObjectMethodDelegateInstance(UserClass* InUserObject, MethodPtrType InMethodPtr, InVarTypes&&... Vars)
		: Super(Forward<InVarTypes>(Vars)...)
		, UserObject(const_cast<MutableUserClass*>(InUserObject))
		, RawUserObject(InUserObject)
		, MethodPtr(InMethodPtr)
	{
		checkf(
			InUserObject != nullptr && InMethodPtr != nullptr, TEXT("Binding a delegate to a null object or method"));
	}

	// Becomes false once the engine object is destroyed.
	bool IsSafeToExecute() const override { return UserObject.Get() != nullptr; }
	bool HasSameObject(const void* InUserObject) const override { return RawUserObject == InUserObject; }
	UObject* GetUObject() const override { return UserObject.Get(); }

	RetType Execute(ParamTypes... Params) const override
	{
		UserClass* Object = UserObject.Get();
		checkf(Object != nullptr, TEXT("Executing a delegate whose engine object is gone"));
		return this->CallWithPayload(
			[this, Object](auto&&... Args) -> RetType {
				return (Object->*MethodPtr)(Forward<decltype(Args)>(Args)...);
			},
			Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		// The object is looked up here and again inside Execute; a false return means it was
		// already gone.
		if (UserObject.Get() == nullptr)
		{
			return false;
		}
		return DiscardResult<RetType>([&]() -> RetType {
			return Execute(Forward<ParamTypes>(Params)...);
		});
	}

	IBaseDelegateInstance<RetType(ParamTypes...)>* Clone() const override
	{
		return new TUObjectMethodDelegateInstance(*this);
	}

private:
	// Weak engine-object pointer; Get returns null after destruction.
	TWeakObjectPtr<MutableUserClass> UserObject;
	const void* RawUserObject;
	MethodPtrType MethodPtr;
};

// A free or static function.
template <typename FuncType, typename... VarTypes>
class TStaticDelegateInstance;

template <typename RetType, typename... ParamTypes, typename... VarTypes>
class TStaticDelegateInstance<RetType(ParamTypes...), VarTypes...> final
	: public TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>;
	using FunctionPtrType = RetType (*)(ParamTypes..., VarTypes...);

public:
	template <typename... InVarTypes>
	explicit TStaticDelegateInstance(FunctionPtrType InFunction, InVarTypes&&... Vars)
		: Super(Forward<InVarTypes>(Vars)...)
		, Function(InFunction)
	{
		// Execute calls Function without a test, so null is refused here.
		checkf(InFunction != nullptr, TEXT("Binding a delegate to a null function"));
	}

	bool IsSafeToExecute() const override { return true; }
	// A free function has no object, so IsBoundToObject never matches this binding.
	bool HasSameObject(const void*) const override { return false; }

	RetType Execute(ParamTypes... Params) const override
	{
		return this->CallWithPayload(
			[this](auto&&... Args) -> RetType {
				return Function(Forward<decltype(Args)>(Args)...);
			},
			Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		return DiscardResult<RetType>([&]() -> RetType {
			return Execute(Forward<ParamTypes>(Params)...);
		});
	}

	// The copy shares the function pointer and handle, with a copied payload.
	IBaseDelegateInstance<RetType(ParamTypes...)>* Clone() const override { return new TStaticDelegateInstance(*this); }

private:
	FunctionPtrType Function;
};

// A lambda or other functor, optionally tied to the life of a shared or engine
// object (CreateSPLambda, CreateWeakLambda): the owner policy decides.
struct FNoOwner
{
	// Lock returns true, so the functor binding's test of the lock always passes for plain
	// lambdas.
	bool IsAlive() const { return true; }
	bool Matches(const void*) const { return false; }
	UObject* GetUObject() const { return nullptr; }
	bool Lock() const { return true; }
};

template <typename UserClass, ESPMode Mode>
struct TSharedOwner
{
	// Keeps a weak pointer for liveness and the raw address for matching, as the shared method
	// binding does.
	explicit TSharedOwner(const TSharedRef<UserClass, Mode>& InOwner)
		: Owner(InOwner)
		, RawOwner(&InOwner.Get())
	{
	}
	bool IsAlive() const { return Owner.IsValid(); }
	bool Matches(const void* InUserObject) const { return RawOwner == InUserObject; }
	UObject* GetUObject() const { return nullptr; }
	// Returns a pin that the functor binding holds for the call; static_cast<bool> tests whether
	// the owner still lives.
	TSharedPtr<UserClass, Mode> Lock() const { return Owner.Pin(); }

	TWeakPtr<UserClass, Mode> Owner;
	const void* RawOwner;
};

template <typename UserClass>
struct TUObjectOwner
{
	// The const_cast lets the weak pointer type drop constness, while RawOwner keeps the address
	// for matching.
	explicit TUObjectOwner(UserClass* InOwner)
		: Owner(const_cast<std::remove_const_t<UserClass>*>(InOwner))
		, RawOwner(InOwner)
	{
	}
	bool IsAlive() const { return Owner.Get() != nullptr; }
	bool Matches(const void* InUserObject) const { return RawOwner == InUserObject; }
	UObject* GetUObject() const { return Owner.Get(); }
	// Returns the live object or null; the functor binding only tests it against null.
	UserClass* Lock() const { return Owner.Get(); }

	TWeakObjectPtr<std::remove_const_t<UserClass>> Owner;
	const void* RawOwner;
};

template <typename OwnerType, typename FuncType, typename FunctorType, typename... VarTypes>
class TFunctorDelegateInstance;

template <typename OwnerType, typename RetType, typename... ParamTypes, typename FunctorType, typename... VarTypes>
class TFunctorDelegateInstance<OwnerType, RetType(ParamTypes...), FunctorType, VarTypes...> final
	: public TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>
{
	using Super = TCommonDelegateInstanceState<RetType(ParamTypes...), VarTypes...>;

public:
	// The owner is copied in; the functor is forwarded, so it is moved when given as an rvalue.
	template <typename InFunctorType, typename... InVarTypes>
	TFunctorDelegateInstance(const OwnerType& InOwner, InFunctorType&& InFunctor, InVarTypes&&... Vars)
		: Super(Forward<InVarTypes>(Vars)...)
		, Owner(InOwner)
		, Functor(Forward<InFunctorType>(InFunctor))
	{
	}

	// Liveness, matching and GetUObject all come from the owner policy, so one class serves all
	// three lambda kinds.
	bool IsSafeToExecute() const override { return Owner.IsAlive(); }
	bool HasSameObject(const void* InUserObject) const override { return Owner.Matches(InUserObject); }
	UObject* GetUObject() const override { return Owner.GetUObject(); }

	RetType Execute(ParamTypes... Params) const override
	{
		// Holding the pin keeps a shared owner alive during the call.
		const auto Locked = Owner.Lock();
		// A dead owner fails the check, since Execute has no result to fall back on.
		checkf(static_cast<bool>(Locked), TEXT("Executing a delegate whose owner is gone"));
		return this->CallWithPayload(
			[this](auto&&... Args) -> RetType {
				// std::invoke on the mutable Functor lets a lambda's mutable state change across
				// calls even though Execute is const.
				return std::invoke(Functor, Forward<decltype(Args)>(Args)...);
			},
			Forward<ParamTypes>(Params)...);
	}

	bool ExecuteIfSafe(ParamTypes... Params) const override
	{
		const auto Locked = Owner.Lock();
		// A dead owner makes this return false without calling; otherwise Locked stays in scope
		// until the call returns.
		if (!static_cast<bool>(Locked))
		{
			return false;
		}
		return DiscardResult<RetType>([&]() -> RetType {
			return this->CallWithPayload(
				[this](auto&&... Args) -> RetType {
					return std::invoke(Functor, Forward<decltype(Args)>(Args)...);
				},
				Forward<ParamTypes>(Params)...);
		});
	}

	IBaseDelegateInstance<RetType(ParamTypes...)>* Clone() const override
	{
		// Only copyable functors can be cloned; move-only functors still compile but fail the
		// check when a delegate holding one is copied.
		if constexpr (std::is_copy_constructible_v<FunctorType>)
		{
			return new TFunctorDelegateInstance(*this);
		}
		else
		{
			checkf(false, TEXT("A delegate bound to a move-only functor cannot be copied"));
			return nullptr;
		}
	}

private:
	// Owner policy: FNoOwner, TSharedOwner or TUObjectOwner.
	OwnerType Owner;
	// Mutable so that mutable lambdas can be bound, as the engine allows.
	mutable FunctorType Functor;
};
} // namespace UE::Delegates::Private
