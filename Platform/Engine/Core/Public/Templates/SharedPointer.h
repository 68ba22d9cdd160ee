/*
 * Each shared or weak pointer pairs a raw object pointer with a handle to a reference controller
 * from SharedPointerInternals: FSharedReferencer for shared holders, FWeakReferencer for weak
 * ones. The object pointer and the controller are separate, so aliasing constructors let casts and
 * member pointers share one owner. The pointer types reach each other's fields through friend
 * access. The FAdoptTag constructors take a referencer that already holds its share, which is how
 * MakeShared, Pin and ToSharedRef pass ownership on. Whenever a controller is made for an object,
 * EnableSharedFromThis records it in the object's TSharedFromThis self-reference, if the object
 * has one.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/SharedPointerInternals.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <type_traits>

// Reference-counted ownership for objects outside the object system:
// TSharedRef (never null), TSharedPtr (nullable), TWeakPtr (does not keep the
// object alive and is empty once the last shared reference is gone) and
// TSharedFromThis (lets an object hand out shared references to itself).

namespace SharedPointerInternals
{
// Declared ahead so that the constructors below can call it. The overloads that detect a
// TSharedFromThis base are defined after that class.
template <ESPMode Mode, class ObjectType>
void EnableSharedFromThis(FReferenceControllerBase* Controller, ObjectType* Object);
}

template <class ObjectType, ESPMode Mode>
class TSharedRef
{
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TSharedPtr;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	// Exposes the mode so that generic code can name matching pointer types.
	static constexpr ESPMode SPMode = Mode;

	// Takes ownership of a new object; the pointer must not be null.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedRef(OtherType* InObject)
		: Object(InObject)
		, SharedReferenceCount(SharedPointerInternals::NewDefaultReferenceController(InObject))
	{
		// Member initializers run first, so the controller for InObject already exists when this
		// check runs.
		checkf(InObject != nullptr, TEXT("A shared reference cannot be null"));
		// Registers the new controller with the object's TSharedFromThis base, if it has one, so
		// AsShared works from here on. Types without that base resolve to the empty overload.
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InObject);
	}

	template <class OtherType, class DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(OtherType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, SharedReferenceCount(
			  SharedPointerInternals::NewCustomReferenceController(InObject, Forward<DeleterType>(InDeleter)))
	{
		checkf(InObject != nullptr, TEXT("A shared reference cannot be null"));
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InObject);
	}

	// This constructor is implicit, so TSharedRef<T> R = MakeShareable(new T) compiles through it.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(
		const SharedPointerInternals::TRawPtrProxy<OtherType>& InRawPtrProxy)
		: Object(InRawPtrProxy.Object)
		, SharedReferenceCount(SharedPointerInternals::NewDefaultReferenceController(InRawPtrProxy.Object))
	{
		checkf(
			InRawPtrProxy.Object != nullptr, TEXT("A shared reference cannot be null; MakeShareable was given null"));
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InRawPtrProxy.Object);
	}

	template <class OtherType, class DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(
		SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>&& InRawPtrProxy)
		: Object(InRawPtrProxy.Object)
		, SharedReferenceCount(SharedPointerInternals::NewCustomReferenceController(
			  InRawPtrProxy.Object, MoveTemp(InRawPtrProxy.Deleter)))
	{
		checkf(
			InRawPtrProxy.Object != nullptr, TEXT("A shared reference cannot be null; MakeShareable was given null"));
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InRawPtrProxy.Object);
	}

	TSharedRef(const TSharedRef&) = default;
	// A moved-from reference stays valid: a shared reference is never null.
	TSharedRef(TSharedRef&& Other)
		: TSharedRef(static_cast<const TSharedRef&>(Other))
	{
	}

	// Upcast: the result shares Other's controller and points at the same object seen as the base
	// type.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Object(Other.Object)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
	}

	// Aliasing: shares Other's ownership but points at InObject (a member, for example).
	template <class OtherType>
	TSharedRef(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject)
		: Object(InObject)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
		checkf(InObject != nullptr, TEXT("A shared reference cannot be null"));
	}

	TSharedRef& operator=(const TSharedRef&) = default;
	// Move assignment copies for the same reason the move constructor does: Other must stay
	// non-null.
	TSharedRef& operator=(TSharedRef&& Other) { return *this = static_cast<const TSharedRef&>(Other); }

	// The object itself: a reference, as a shared reference is never null.
	[[nodiscard]] std::add_lvalue_reference_t<ObjectType> Get() const { return *Object; }
	// No null check is needed here, unlike TSharedPtr's operator->, because construction rejects
	// null.
	ObjectType* operator->() const { return Object; }
	std::add_lvalue_reference_t<ObjectType> operator*() const { return *Object; }

	[[nodiscard]] TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
	[[nodiscard]] TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }
	// A constant true, so generic code can test TSharedRef and TSharedPtr alike.
	[[nodiscard]] constexpr bool IsValid() const { return true; }
	[[nodiscard]] int32 GetSharedReferenceCount() const { return SharedReferenceCount.GetSharedReferenceCount(); }
	// Counts shared holders only. For example, a reference plus one copy of it gives 2, so
	// IsUnique is false.
	[[nodiscard]] bool IsUnique() const { return GetSharedReferenceCount() == 1; }

	// Equality compares the stored addresses, not the objects' values or their controllers. Two
	// aliases into one owner that point at different members compare unequal.
	template <class OtherType>
	bool operator==(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Object == Other.Object;
	}
	template <class OtherType>
	bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Object == Other.Get();
	}

	// Hashing the address keeps the hash consistent with operator==, so references can be keys of
	// hash containers.
	friend uint32 GetTypeHash(const TSharedRef& Ref) { return PointerHash(Ref.Object); }

	// For MakeShared and the other pointer types: adopts a reference already counted.
	TSharedRef(ObjectType* InObject, SharedPointerInternals::FSharedReferencer&& InReferencer,
		SharedPointerInternals::FAdoptTag)
		: Object(InObject)
		, SharedReferenceCount(MoveTemp(InReferencer))
	{
	}

private:
	// With the aliasing constructor this may point into the owned object rather than at it.
	ObjectType* Object;
	SharedPointerInternals::FSharedReferencer SharedReferenceCount;
};

template <class ObjectType, ESPMode Mode>
class TSharedPtr
{
	template <class, ESPMode>
	friend class TSharedRef;
	template <class, ESPMode>
	friend class TSharedPtr;
	template <class, ESPMode>
	friend class TWeakPtr;

public:
	using ElementType = ObjectType;
	static constexpr ESPMode SPMode = Mode;

	// Default and nullptr construction leave both the object pointer and the controller empty.
	TSharedPtr(std::nullptr_t = nullptr) {}

	// A null InObject creates no controller. EnableSharedFromThis then sees a null controller and
	// does nothing, so the pointer is simply empty.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*>
	explicit TSharedPtr(OtherType* InObject)
		: Object(InObject)
		, SharedReferenceCount(InObject ? SharedPointerInternals::NewDefaultReferenceController(InObject) : nullptr)
	{
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InObject);
	}

	template <class OtherType, class DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(OtherType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, SharedReferenceCount(InObject
				  ? SharedPointerInternals::NewCustomReferenceController(InObject, Forward<DeleterType>(InDeleter))
				  : nullptr)
	{
		SharedPointerInternals::EnableSharedFromThis<Mode>(SharedReferenceCount.GetController(), InObject);
	}

	// Delegates to the raw-pointer constructor, so a proxy holding null gives an empty pointer
	// here, whereas TSharedRef asserts on it.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(
		const SharedPointerInternals::TRawPtrProxy<OtherType>& InRawPtrProxy)
		: TSharedPtr(InRawPtrProxy.Object)
	{
	}

	template <class OtherType, class DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(
		SharedPointerInternals::TRawPtrProxyWithDeleter<OtherType, DeleterType>&& InRawPtrProxy)
		: TSharedPtr(InRawPtrProxy.Object, MoveTemp(InRawPtrProxy.Deleter))
	{
	}

	TSharedPtr(const TSharedPtr&) = default;
	// The moved-from pointer is left empty: its referencer is moved out and its Object is cleared.
	TSharedPtr(TSharedPtr&& Other) noexcept
		: Object(Other.Object)
		, SharedReferenceCount(MoveTemp(Other.SharedReferenceCount))
	{
		Other.Object = nullptr;
	}

	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Object(Other.Object)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
	}

	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
		: Object(Other.Object)
		, SharedReferenceCount(MoveTemp(Other.SharedReferenceCount))
	{
		Other.Object = nullptr;
	}

	// A pointer made from a TSharedRef is always non-null and shares the reference's controller.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedRef<OtherType, Mode>& Other)
		: Object(Other.Object)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
	}

	// Aliasing: shares Other's ownership but points at InObject.
	template <class OtherType>
	TSharedPtr(const TSharedPtr<OtherType, Mode>& Other, ObjectType* InObject)
		: Object(InObject)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
	}
	// The same aliasing from a TSharedRef. Unlike the TSharedRef aliasing constructor, InObject
	// may be null here.
	template <class OtherType>
	TSharedPtr(const TSharedRef<OtherType, Mode>& Other, ObjectType* InObject)
		: Object(InObject)
		, SharedReferenceCount(Other.SharedReferenceCount)
	{
	}

	TSharedPtr& operator=(const TSharedPtr&) = default;
	// Without the self check, the referencer would be moved onto itself and then Object cleared,
	// emptying the pointer.
	TSharedPtr& operator=(TSharedPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			Object = Other.Object;
			SharedReferenceCount = MoveTemp(Other.SharedReferenceCount);
			Other.Object = nullptr;
		}
		return *this;
	}
	TSharedPtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr& operator=(
		const SharedPointerInternals::TRawPtrProxy<OtherType>& InRawPtrProxy)
	{
		// Builds a temporary through the raw-pointer constructor and moves it in, so a proxy
		// holding null empties this pointer.
		return *this = TSharedPtr(InRawPtrProxy);
	}

	// The referencer is copied rather than moved, so this pointer keeps its own share while the
	// new reference adopts the copy.
	[[nodiscard]] TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		checkf(IsValid(), TEXT("ToSharedRef called on a null shared pointer"));
		return TSharedRef<ObjectType, Mode>(Object, SharedPointerInternals::FSharedReferencer(SharedReferenceCount),
			SharedPointerInternals::FAdoptTag());
	}

	[[nodiscard]] TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }

	// Returns null for an empty pointer without asserting, unlike operator-> and operator*.
	[[nodiscard]] ObjectType* Get() const { return Object; }
	[[nodiscard]] bool IsValid() const { return Object != nullptr; }
	explicit operator bool() const { return Object != nullptr; }

	ObjectType* operator->() const
	{
		checkf(IsValid(), TEXT("Dereferencing a null shared pointer"));
		return Object;
	}
	std::add_lvalue_reference_t<ObjectType> operator*() const
	{
		checkf(IsValid(), TEXT("Dereferencing a null shared pointer"));
		return *Object;
	}

	// Empties both the object pointer and the controller by move-assigning a default pointer into
	// this one.
	void Reset() { *this = TSharedPtr(); }

	[[nodiscard]] int32 GetSharedReferenceCount() const { return SharedReferenceCount.GetSharedReferenceCount(); }
	[[nodiscard]] bool IsUnique() const { return GetSharedReferenceCount() == 1; }

	template <class OtherType>
	bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Object == Other.Get();
	}
	// Compares only the object pointer, so an aliasing pointer to null with a live owner still
	// equals nullptr.
	bool operator==(std::nullptr_t) const { return Object == nullptr; }

	friend uint32 GetTypeHash(const TSharedPtr& Ptr) { return PointerHash(Ptr.Object); }

private:
	// The adopting constructor is private. TWeakPtr::Pin and the other pointer types reach it
	// through friend access.
	TSharedPtr(ObjectType* InObject, SharedPointerInternals::FSharedReferencer&& InReferencer,
		SharedPointerInternals::FAdoptTag)
		: Object(InObject)
		, SharedReferenceCount(MoveTemp(InReferencer))
	{
	}

	ObjectType* Object = nullptr;
	SharedPointerInternals::FSharedReferencer SharedReferenceCount;
};

template <class ObjectType, ESPMode Mode>
class TWeakPtr
{
	template <class, ESPMode>
	friend class TWeakPtr;
	template <class, ESPMode>
	friend class TSharedFromThis;

public:
	using ElementType = ObjectType;

	TWeakPtr(std::nullptr_t = nullptr) {}

	// Takes only the controller into a weak referencer, so this pointer does not count as a shared
	// holder.
	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedRef<OtherType, Mode>& SharedRef)
		: Object(SharedRef.Object)
		, WeakReferenceCount(SharedRef.SharedReferenceCount.GetController())
	{
	}

	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedPtr<OtherType, Mode>& SharedPtr)
		: Object(SharedPtr.Object)
		, WeakReferenceCount(SharedPtr.SharedReferenceCount.GetController())
	{
	}

	TWeakPtr(const TWeakPtr&) = default;
	TWeakPtr(TWeakPtr&& Other) noexcept
		: Object(Other.Object)
		, WeakReferenceCount(MoveTemp(Other.WeakReferenceCount))
	{
		Other.Object = nullptr;
	}

	template <class OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
		: Object(Other.Object)
		, WeakReferenceCount(Other.WeakReferenceCount)
	{
	}

	TWeakPtr& operator=(const TWeakPtr&) = default;
	TWeakPtr& operator=(TWeakPtr&& Other) noexcept
	{
		if (this != &Other)
		{
			Object = Other.Object;
			WeakReferenceCount = MoveTemp(Other.WeakReferenceCount);
			Other.Object = nullptr;
		}
		return *this;
	}
	TWeakPtr& operator=(std::nullptr_t)
	{
		Reset();
		return *this;
	}

	// A shared pointer to the object, or null when it is gone.
	[[nodiscard]] TSharedPtr<ObjectType, Mode> Pin() const
	{
		// Pin checks both fields, then asks the controller to add a shared holder only if some
		// still exist. For example, after the last TSharedRef is gone
		// ConditionallyAddSharedReference fails, and Pin returns empty even though Object is still
		// set.
		SharedPointerInternals::FReferenceControllerBase* Controller = WeakReferenceCount.GetController();
		if (Object && Controller && Controller->ConditionallyAddSharedReference())
		{
			// The share just added is adopted, not counted again.
			return TSharedPtr<ObjectType, Mode>(
				Object, SharedPointerInternals::FSharedReferencer(Controller), SharedPointerInternals::FAdoptTag());
		}
		return TSharedPtr<ObjectType, Mode>();
	}

	// Consults the weak referencer, so this can turn false while Object stays set. A true result
	// does not keep the object alive, so use Pin and test its result before touching the object.
	[[nodiscard]] bool IsValid() const { return Object != nullptr && WeakReferenceCount.IsValid(); }
	void Reset() { *this = TWeakPtr(); }
	[[nodiscard]] bool HasSameObject(const void* InOtherPtr) const
	{
		// Compares addresses as void*, so a base subobject that lives at a different address does
		// not match.
		return IsValid() && static_cast<const void*>(Object) == InOtherPtr;
	}

	template <class OtherType>
	bool operator==(const TWeakPtr<OtherType, Mode>& Other) const
	{
		// Both sides are pinned, so two expired weak pointers compare equal whatever they once
		// pointed to.
		return Pin().Get() == Other.Pin().Get();
	}
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	// Hashes the stored address, which stays set after the object expires.
	friend uint32 GetTypeHash(const TWeakPtr& Ptr) { return PointerHash(Ptr.Object); }

private:
	// Used by TSharedFromThis, a friend, to record its owner without any shared pointer existing
	// yet.
	TWeakPtr(ObjectType* InObject, SharedPointerInternals::FReferenceControllerBase* Controller)
		: Object(InObject)
		, WeakReferenceCount(Controller)
	{
	}

	ObjectType* Object = nullptr;
	SharedPointerInternals::FWeakReferencer WeakReferenceCount;
};

// Derive a class from TSharedFromThis<Class> to let its objects produce shared
// references to themselves once a shared pointer owns them.
template <class ObjectType, ESPMode Mode>
class TSharedFromThis
{
public:
	// Pins the self weak pointer, so it works only after a shared pointer has taken ownership. It
	// never works inside the object's constructor, because the controller is recorded only after
	// construction.
	[[nodiscard]] TSharedRef<ObjectType, Mode> AsShared()
	{
		TSharedPtr<ObjectType, Mode> SharedThis = WeakThis.Pin();
		checkf(SharedThis.Get() != nullptr,
			TEXT("AsShared called on an object that no shared pointer owns (yet or any more)"));
		return SharedThis.ToSharedRef();
	}

	[[nodiscard]] TSharedRef<const ObjectType, Mode> AsShared() const
	{
		// Pin yields a non-const pointer, which is converted to const through the converting
		// constructor.
		TSharedPtr<const ObjectType, Mode> SharedThis(WeakThis.Pin());
		checkf(SharedThis.Get() != nullptr,
			TEXT("AsShared called on an object that no shared pointer owns (yet or any more)"));
		return SharedThis.ToSharedRef();
	}

	[[nodiscard]] TWeakPtr<ObjectType, Mode> AsWeak() { return WeakThis; }
	[[nodiscard]] TWeakPtr<const ObjectType, Mode> AsWeak() const { return WeakThis; }

	[[nodiscard]] bool DoesSharedInstanceExist() const { return WeakThis.IsValid(); }

	// Called when a shared pointer takes ownership of the object.
	void UpdateWeakReferenceInternal(
		SharedPointerInternals::FReferenceControllerBase* Controller, ObjectType* Object) const
	{
		// Only the first owner is recorded while it is alive; once that owner has expired, a new
		// controller replaces it.
		if (!WeakThis.IsValid())
		{
			WeakThis = TWeakPtr<ObjectType, Mode>(Object, Controller);
		}
	}

protected:
	TSharedFromThis() = default;
	// Copies are new objects: they do not share the original's owner.
	TSharedFromThis(const TSharedFromThis&) {}
	// Assignment keeps this object's own self-reference instead of taking the source's owner.
	TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
	~TSharedFromThis() = default;

	// Casts AsShared's reference down to the caller's derived type through the aliasing
	// constructor, keeping the same owner.
	template <class OtherType>
	static TSharedRef<OtherType, Mode> SharedThis(OtherType* ThisPtr)
	{
		return StaticCastSharedRef<OtherType>(ThisPtr->AsShared());
	}

	template <class OtherType>
	static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* ThisPtr)
	{
		return StaticCastSharedRef<const OtherType>(ThisPtr->AsShared());
	}

private:
	// Mutable so that the const AsShared, AsWeak and UpdateWeakReferenceInternal can use and set
	// it.
	mutable TWeakPtr<ObjectType, Mode> WeakThis;
};

namespace SharedPointerInternals
{
// This overload is chosen only when Object converts to a TSharedFromThis base, which deduces
// BaseType. The void fallback below catches every other type and does nothing.
template <ESPMode Mode, class ObjectType, class BaseType>
void UpdateSharedFromThis(
	FReferenceControllerBase* Controller, ObjectType* Object, const TSharedFromThis<BaseType, Mode>* Shareable)
{
	if (Shareable && Controller)
	{
		// Converts to TSharedFromThis's own ObjectType, which may be a base of the type actually
		// created.
		Shareable->UpdateWeakReferenceInternal(Controller, const_cast<BaseType*>(static_cast<const BaseType*>(Object)));
	}
}

template <ESPMode Mode>
void UpdateSharedFromThis(FReferenceControllerBase*, const volatile void*, const volatile void*)
{
}

template <ESPMode Mode, class ObjectType>
void EnableSharedFromThis(FReferenceControllerBase* Controller, ObjectType* Object)
{
	// Object is passed twice: once as the object itself, and once so that overload resolution can
	// find a TSharedFromThis base.
	UpdateSharedFromThis<Mode>(Controller, Object, Object);
}
} // namespace SharedPointerInternals

// Makes an object and its reference counts in one allocation.
template <class InObjectType, ESPMode InMode = ESPMode::ThreadSafe, typename... ArgTypes>
[[nodiscard]] TSharedRef<InObjectType, InMode> MakeShared(ArgTypes&&... Args)
{
	// The controller constructs the object from the forwarded arguments, and GetObjectPtr gives
	// the object's address inside it.
	auto* Controller =
		new SharedPointerInternals::TIntrusiveReferenceController<InObjectType>(Forward<ArgTypes>(Args)...);
	InObjectType* Object = Controller->GetObjectPtr();
	SharedPointerInternals::EnableSharedFromThis<InMode>(Controller, Object);
	// The controller just created is handed over through FAdoptTag rather than counted as a new
	// share.
	return TSharedRef<InObjectType, InMode>(
		Object, SharedPointerInternals::FSharedReferencer(Controller), SharedPointerInternals::FAdoptTag());
}

// Wraps a new object for a shared pointer: TSharedPtr<FFoo> Foo = MakeShareable(new FFoo()).
template <class ObjectType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* InObject)
{
	// The proxy only carries the pointer; the controller is made when a TSharedRef or TSharedPtr
	// is built from it.
	return SharedPointerInternals::TRawPtrProxy<ObjectType>(InObject);
}

template <class ObjectType, class DeleterType>
[[nodiscard]] SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, std::decay_t<DeleterType>> MakeShareable(
	ObjectType* InObject, DeleterType&& InDeleter)
{
	// The deleter is decayed and stored by value in the proxy, so a lambda passed as a temporary
	// is kept.
	return SharedPointerInternals::TRawPtrProxyWithDeleter<ObjectType, std::decay_t<DeleterType>>(
		InObject, std::decay_t<DeleterType>(Forward<DeleterType>(InDeleter)));
}

template <class CastToType, class CastFromType, ESPMode Mode>
[[nodiscard]] TSharedRef<CastToType, Mode> StaticCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	// Uses the aliasing constructor: the same owner with a cast pointer. Nothing checks that the
	// object really is a CastToType.
	return TSharedRef<CastToType, Mode>(InSharedRef, static_cast<CastToType*>(&InSharedRef.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
[[nodiscard]] TSharedRef<CastToType, Mode> ConstCastSharedRef(const TSharedRef<CastFromType, Mode>& InSharedRef)
{
	return TSharedRef<CastToType, Mode>(InSharedRef, const_cast<CastToType*>(&InSharedRef.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
[[nodiscard]] TSharedPtr<CastToType, Mode> StaticCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	// An empty input gives an empty result, since the cast of null is null and the copied
	// referencer is empty.
	return TSharedPtr<CastToType, Mode>(InSharedPtr, static_cast<CastToType*>(InSharedPtr.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
[[nodiscard]] TSharedPtr<CastToType, Mode> ConstCastSharedPtr(const TSharedPtr<CastFromType, Mode>& InSharedPtr)
{
	return TSharedPtr<CastToType, Mode>(InSharedPtr, const_cast<CastToType*>(InSharedPtr.Get()));
}

template <class CastToType, class CastFromType, ESPMode Mode>
[[nodiscard]] TWeakPtr<CastToType, Mode> StaticCastWeakPtr(const TWeakPtr<CastFromType, Mode>& InWeakPtr)
{
	// Goes through Pin, so an expired weak pointer casts to an empty one, and a live one is held
	// as a shared pointer only for the length of the cast.
	return TWeakPtr<CastToType, Mode>(StaticCastSharedPtr<CastToType>(InWeakPtr.Pin()));
}
