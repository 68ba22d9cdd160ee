/*
 * Defines the single-cast delegate, which owns at most one heap-allocated binding through a
 * unique_ptr to the typed binding interface. Each Create function builds the concrete binding for
 * one kind of target (free function, lambda, raw object, shared-pointer object or engine object)
 * and wraps it through the private constructor. Each Bind function assigns a freshly created
 * delegate over this one, which destroys the old binding. Copying clones the binding, keeping its
 * handle, while moving hands it over. Queries and calls forward to the binding, which decides
 * whether its target still lives.
 */
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateInstancesImpl.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>

// Empty default for the second template parameter; the delegate never reads it, so it only serves
// to make delegates with different policies distinct types.
struct FDefaultDelegateUserPolicy
{
};

// Declared only; the function-type specialization below is the one usable form, so a signature
// that is not a function type fails to compile.
template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TDelegate;

// A single-cast delegate: at most one binding. A delegate bound to a shared or
// engine object that has died is not bound any more (IsBound is false and
// ExecuteIfBound does nothing). Payload arguments given at bind time are passed
// after the call's own arguments.
template <typename InRetValType, typename... ParamTypes, typename UserPolicy>
class TDelegate<InRetValType(ParamTypes...), UserPolicy>
{
public:
	using RetValType = InRetValType;
	using TFuncType = InRetValType(ParamTypes...);
	using InstanceType = IBaseDelegateInstance<TFuncType>;

	// Default and nullptr construction both leave Instance empty, so IsBound is false and Execute
	// fails its check.
	TDelegate() = default;
	TDelegate(std::nullptr_t) {}
	// Deep-copies through Clone, so the copy owns its own binding with the same handle and copied
	// payload; an unbound source gives an unbound copy.
	TDelegate(const TDelegate& Other)
		: Instance(Other.Instance ? Other.Instance->Clone() : nullptr)
	{
	}
	// The defaulted move transfers the unique_ptr, leaving the source unbound.
	TDelegate(TDelegate&&) noexcept = default;
	TDelegate& operator=(const TDelegate& Other)
	{
		// Skips the needless clone when assigning a delegate to itself.
		if (this != &Other)
		{
			// The clone is made before reset frees the old binding; a null source simply unbinds.
			Instance.reset(Other.Instance ? Other.Instance->Clone() : nullptr);
		}
		return *this;
	}
	TDelegate& operator=(TDelegate&&) noexcept = default;

	// Creating.

	template <typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(
		typename std::type_identity<RetValType (*)(ParamTypes..., std::decay_t<VarTypes>...)>::type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TStaticDelegateInstance<TFuncType, std::decay_t<VarTypes>...>;
		// The function pointer type has the payload types appended after ParamTypes, and
		// type_identity keeps InFunc out of deduction so VarTypes come from the payload arguments
		// alone. Example: for TDelegate<void(int32)> with one FString payload, InFunc must be
		// void(*)(int32, FString).
		return TDelegate(new Impl(InFunc, Forward<VarTypes>(Vars)...));
	}

	// FNoOwner makes this binding always alive and matching no object; the functor is stored
	// decayed, so a lambda lvalue is copied and an rvalue moved in.
	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TFunctorDelegateInstance<UE::Delegates::Private::FNoOwner, TFuncType,
			std::decay_t<FunctorType>, std::decay_t<VarTypes>...>;
		return TDelegate(
			new Impl(UE::Delegates::Private::FNoOwner(), Forward<FunctorType>(InFunctor), Forward<VarTypes>(Vars)...));
	}

	// The requires clause sends const objects to the overload below; nothing tracks this object's
	// lifetime, so the delegate stays bound after the object dies.
	template <typename UserClass, typename... VarTypes>
	requires(!std::is_const_v<UserClass>) [[nodiscard]] static TDelegate CreateRaw(UserClass* InUserObject,
		typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl =
			UE::Delegates::Private::TRawMethodDelegateInstance<false, UserClass, TFuncType, std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	// For const objects: the method must be const, and the binding is instantiated with const
	// UserClass so it stores a pointer to const.
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(const UserClass* InUserObject,
		typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TRawMethodDelegateInstance<true, const UserClass, TFuncType,
			std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	// The binding keeps only a weak pointer, so the delegate never extends the object's life and
	// stops being bound once the last shared reference goes.
	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	requires(!std::is_const_v<UserClass>) [[nodiscard]] static TDelegate CreateSP(
		const TSharedRef<UserClass, Mode>& InUserObjectRef,
		typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TSPMethodDelegateInstance<false, UserClass, Mode, TFuncType,
			std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(InUserObjectRef, InFunc, Forward<VarTypes>(Vars)...));
	}

	// Accepts a ref to const or non-const UserClass but needs a const method; the ref is converted
	// to a ref to const before binding.
	template <typename UserClass, ESPMode Mode, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const TSharedRef<UserClass, Mode>& InUserObjectRef,
		typename TMemFunPtrType<true, std::remove_const_t<UserClass>,
			RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TSPMethodDelegateInstance<true, const std::remove_const_t<UserClass>, Mode,
			TFuncType, std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(TSharedRef<const std::remove_const_t<UserClass>, Mode>(InUserObjectRef), InFunc,
			Forward<VarTypes>(Vars)...));
	}

	// For a raw 'this' of a class deriving from TSharedFromThis.
	template <typename UserClass, typename... VarTypes>
	requires(!std::is_const_v<UserClass>) [[nodiscard]] static TDelegate CreateSP(UserClass* InUserObject,
		typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		// AsShared yields a shared ref typed as the TSharedFromThis base; the static cast restores
		// UserClass so the TSharedRef overload above is chosen.
		return CreateSP(StaticCastSharedRef<UserClass>(InUserObject->AsShared()), InFunc, Forward<VarTypes>(Vars)...);
	}

	// Const form of the above: the cast gives a ref to const, so the const-method TSharedRef
	// overload applies.
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSP(const UserClass* InUserObject,
		typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		return CreateSP(
			StaticCastSharedRef<const UserClass>(InUserObject->AsShared()), InFunc, Forward<VarTypes>(Vars)...);
	}

	// TSharedOwner holds a weak pointer plus the raw address, so the lambda runs only while the
	// object lives and IsBoundToObject with that address still matches after it dies.
	template <typename UserClass, ESPMode Mode, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(
		const TSharedRef<UserClass, Mode>& InUserObjectRef, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		using OwnerType = UE::Delegates::Private::TSharedOwner<UserClass, Mode>;
		using Impl = UE::Delegates::Private::TFunctorDelegateInstance<OwnerType, TFuncType, std::decay_t<FunctorType>,
			std::decay_t<VarTypes>...>;
		return TDelegate(
			new Impl(OwnerType(InUserObjectRef), Forward<FunctorType>(InFunctor), Forward<VarTypes>(Vars)...));
	}

	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateSPLambda(UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		// Same as above, starting from a raw pointer to an object deriving from TSharedFromThis.
		return CreateSPLambda(StaticCastSharedRef<UserClass>(InUserObject->AsShared()), Forward<FunctorType>(InFunctor),
			Forward<VarTypes>(Vars)...);
	}

	// Stores a weak engine-object pointer, so IsBound turns false once the object is destroyed,
	// and GetUObject returns the object while it lives.
	template <typename UserClass, typename... VarTypes>
	requires(!std::is_const_v<UserClass>) [[nodiscard]] static TDelegate CreateUObject(UserClass* InUserObject,
		typename TMemFunPtrType<false, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TUObjectMethodDelegateInstance<false, UserClass, TFuncType,
			std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	// Const form: requires a const method and records the object as const.
	template <typename UserClass, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(const UserClass* InUserObject,
		typename TMemFunPtrType<true, UserClass, RetValType(ParamTypes..., std::decay_t<VarTypes>...)>::Type InFunc,
		VarTypes&&... Vars)
	{
		using Impl = UE::Delegates::Private::TUObjectMethodDelegateInstance<true, const UserClass, TFuncType,
			std::decay_t<VarTypes>...>;
		return TDelegate(new Impl(InUserObject, InFunc, Forward<VarTypes>(Vars)...));
	}

	// A lambda that runs only while the engine object lives.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(
		UserClass* InUserObject, FunctorType&& InFunctor, VarTypes&&... Vars)
	{
		using OwnerType = UE::Delegates::Private::TUObjectOwner<UserClass>;
		using Impl = UE::Delegates::Private::TFunctorDelegateInstance<OwnerType, TFuncType, std::decay_t<FunctorType>,
			std::decay_t<VarTypes>...>;
		// TUObjectOwner gives the functor binding the object's liveness test, address match and
		// GetUObject result.
		return TDelegate(
			new Impl(OwnerType(InUserObject), Forward<FunctorType>(InFunctor), Forward<VarTypes>(Vars)...));
	}

	// Binding: each replaces the current binding.

	template <typename... ArgTypes>
	void BindStatic(ArgTypes&&... Args)
	{
		*this = CreateStatic(Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindLambda(ArgTypes&&... Args)
	{
		*this = CreateLambda(Forward<ArgTypes>(Args)...);
	}
	// The new binding is fully built before the move assignment frees the previous one.
	template <typename UserClass, typename... ArgTypes>
	void BindRaw(UserClass* InUserObject, ArgTypes&&... Args)
	{
		*this = CreateRaw(InUserObject, Forward<ArgTypes>(Args)...);
	}
	// Forwarding lets overload resolution pick the const or non-const CreateSP by the method's
	// constness.
	template <typename UserClass, ESPMode Mode, typename... ArgTypes>
	void BindSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, ArgTypes&&... Args)
	{
		*this = CreateSP(InUserObjectRef, Forward<ArgTypes>(Args)...);
	}
	template <typename UserClass, typename... ArgTypes>
	void BindSP(UserClass* InUserObject, ArgTypes&&... Args)
	{
		*this = CreateSP(InUserObject, Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindSPLambda(ArgTypes&&... Args)
	{
		*this = CreateSPLambda(Forward<ArgTypes>(Args)...);
	}
	// Forwarded so the CreateUObject overloads choose by the object's and method's constness.
	template <typename UserClass, typename... ArgTypes>
	void BindUObject(UserClass* InUserObject, ArgTypes&&... Args)
	{
		*this = CreateUObject(InUserObject, Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	void BindWeakLambda(ArgTypes&&... Args)
	{
		*this = CreateWeakLambda(Forward<ArgTypes>(Args)...);
	}

	// Destroys the binding and its payload at once; GetHandle afterwards returns a default handle.
	void Unbind() { Instance.reset(); }

	// Querying.

	[[nodiscard]] bool IsBound() const { return Instance && Instance->IsSafeToExecute(); }
	// Null is rejected first; static bindings and plain lambdas match nothing, while raw, shared
	// and engine bindings compare their stored address, even after the target died.
	[[nodiscard]] bool IsBoundToObject(const void* InUserObject) const
	{
		return InUserObject && Instance && Instance->HasSameObject(InUserObject);
	}
	// Engine-object method and weak-lambda bindings report their object while it lives; an unbound
	// delegate gives null.
	[[nodiscard]] UObject* GetUObject() const { return Instance ? Instance->GetUObject() : nullptr; }
	// The handle is made when the binding is created and kept by copies, so it identifies this
	// binding; an unbound delegate gives a default handle.
	[[nodiscard]] FDelegateHandle GetHandle() const { return Instance ? Instance->GetHandle() : FDelegateHandle(); }

	// Calling.

	RetValType Execute(ParamTypes... Params) const
	{
		// Fails when unbound or when the target has died, because a value-returning call has no
		// fallback result.
		checkf(IsBound(), TEXT("Execute called on a delegate that is not bound"));
		return Instance->Execute(Forward<ParamTypes>(Params)...);
	}

	// Only for void delegates, since there is no value to return when the target is gone; the
	// result says whether the call ran.
	bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetValType>
	{
		return Instance && Instance->ExecuteIfSafe(Forward<ParamTypes>(Params)...);
	}

	// For the multicast delegate: the binding itself.
	[[nodiscard]] InstanceType* GetDelegateInstanceProtected() const { return Instance.get(); }

private:
	// Takes ownership of a freshly allocated binding; only the Create functions call it.
	explicit TDelegate(InstanceType* InInstance)
		: Instance(InInstance)
	{
	}

	// Null when unbound; each delegate exclusively owns its binding.
	std::unique_ptr<InstanceType> Instance;
};
