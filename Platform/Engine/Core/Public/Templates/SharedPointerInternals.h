/*
 * Reference counting for shared and weak pointers: a controller keeps atomic shared and weak
 * counts, and each derived controller chooses how the object dies, either through a stored deleter
 * applied to a separately allocated object or by running the destructor of an object built inside
 * the controller's own storage. FSharedReferencer and FWeakReferencer each own one count on a
 * controller and add or release it through copy, move, assignment and destruction. When the last
 * shared reference goes, the object is destroyed and then the shared side's weak reference is
 * released. The controller deletes itself once the weak count reaches zero.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>
#include <new>
#include <type_traits>

// Thread-safety of a shared pointer's reference counts. Counts are atomic in
// both modes here; the mode only distinguishes the pointer types, as in the engine.
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	ThreadSafe = 1,
};

template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;
template <class ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis;

namespace SharedPointerInternals
{
// The counts of one shared object. The shared references together hold one
// weak reference, so the controller outlives the object while weak pointers remain.
class FReferenceControllerBase
{
public:
	FReferenceControllerBase() = default;
	FReferenceControllerBase(const FReferenceControllerBase&) = delete;
	FReferenceControllerBase& operator=(const FReferenceControllerBase&) = delete;
	virtual ~FReferenceControllerBase() = default;

	// Ends the object's life; the controller itself may live on.
	virtual void DestroyObject() = 0;

	int32 GetSharedReferenceCount() const { return SharedReferenceCount.load(std::memory_order_acquire); }

	void AddSharedReference() { SharedReferenceCount.fetch_add(1, std::memory_order_relaxed); }

	// Adds a shared reference unless the object is already gone (for pinning weak pointers).
	bool ConditionallyAddSharedReference()
	{
		// The first load may be stale; on failure compare_exchange_weak reloads Count, and it may
		// also fail spuriously, so the loop retries until the increment succeeds or the count is
		// seen at 0, which means a destroyed object is never counted again.
		int32 Count = SharedReferenceCount.load(std::memory_order_relaxed);
		while (Count > 0)
		{
			if (SharedReferenceCount.compare_exchange_weak(
					Count, Count + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
			{
				return true;
			}
		}
		return false;
	}

	void ReleaseSharedReference()
	{
		// fetch_sub returns the prior value, so 1 means this call released the last shared
		// reference. DestroyObject must run before ReleaseWeakReference, because the latter may
		// delete this controller when no weak pointers remain.
		if (SharedReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			DestroyObject();
			ReleaseWeakReference();
		}
	}

	void AddWeakReference() { WeakReferenceCount.fetch_add(1, std::memory_order_relaxed); }

	void ReleaseWeakReference()
	{
		if (WeakReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
		{
			// Requires every controller to have been allocated with plain new, as both
			// New*ReferenceController functions do.
			delete this;
		}
	}

private:
	// Both start at 1, so a new controller already counts one shared reference, which
	// FSharedReferencer's explicit constructor adopts without adding another.
	std::atomic<int32> SharedReferenceCount{1};
	std::atomic<int32> WeakReferenceCount{1};
};

template <typename ObjectType, typename DeleterType>
class TReferenceControllerWithDeleter final : public FReferenceControllerBase
{
public:
	TReferenceControllerWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, Deleter(MoveTemp(InDeleter))
	{
	}

	// Runs once per controller: the shared count reaches zero only once and
	// ConditionallyAddSharedReference never raises it from zero.
	void DestroyObject() override { Deleter(Object); }

private:
	ObjectType* Object;
	DeleterType Deleter;
};

// The controller and the object in one allocation, as MakeShared makes them.
template <typename ObjectType>
class TIntrusiveReferenceController final : public FReferenceControllerBase
{
public:
	// Builds the object in place in Storage from the forwarded arguments; if its constructor
	// throws, the exception leaves this constructor and no object exists.
	template <typename... ArgTypes>
	explicit TIntrusiveReferenceController(ArgTypes&&... Args)
	{
		::new (static_cast<void*>(Storage)) ObjectType(Forward<ArgTypes>(Args)...);
	}

	// Storage is a byte array reused by placement new, so std::launder is needed to get a pointer
	// that may access that object; valid only between construction and DestroyObject.
	ObjectType* GetObjectPtr() { return std::launder(reinterpret_cast<ObjectType*>(Storage)); }

	// Only the destructor runs here; the bytes are freed along with the controller when the weak
	// count reaches zero.
	void DestroyObject() override { GetObjectPtr()->~ObjectType(); }

private:
	alignas(ObjectType) unsigned char Storage[sizeof(ObjectType)];
};

template <typename ObjectType>
struct TDefaultDeleter
{
	void operator()(ObjectType* Object) const { delete Object; }
};

template <typename ObjectType>
FReferenceControllerBase* NewDefaultReferenceController(ObjectType* Object)
{
	return new TReferenceControllerWithDeleter<ObjectType, TDefaultDeleter<ObjectType>>(
		Object, TDefaultDeleter<ObjectType>());
}

template <typename ObjectType, typename DeleterType>
FReferenceControllerBase* NewCustomReferenceController(ObjectType* Object, DeleterType&& Deleter)
{
	// std::decay_t makes the controller store the deleter by value, so a deleter passed as an
	// lvalue reference is copied and a function becomes a function pointer.
	return new TReferenceControllerWithDeleter<ObjectType, std::decay_t<DeleterType>>(
		Object, std::decay_t<DeleterType>(Forward<DeleterType>(Deleter)));
}

// A raw pointer on its way into a shared pointer (see MakeShareable).
template <typename ObjectType>
struct TRawPtrProxy
{
	ObjectType* Object;

	explicit TRawPtrProxy(ObjectType* InObject)
		: Object(InObject)
	{
	}
};

template <typename ObjectType, typename DeleterType>
struct TRawPtrProxyWithDeleter
{
	ObjectType* Object;
	DeleterType Deleter;

	TRawPtrProxyWithDeleter(ObjectType* InObject, DeleterType&& InDeleter)
		: Object(InObject)
		, Deleter(MoveTemp(InDeleter))
	{
	}
};

// One shared reference held on a controller (or none).
class FSharedReferencer
{
public:
	FSharedReferencer() = default;
	// Adopts the controller's initial shared reference instead of adding one; nullptr gives an
	// empty referencer.
	explicit FSharedReferencer(FReferenceControllerBase* InController)
		: Controller(InController)
	{
	}
	FSharedReferencer(const FSharedReferencer& Other)
		: Controller(Other.Controller)
	{
		if (Controller)
		{
			Controller->AddSharedReference();
		}
	}
	FSharedReferencer(FSharedReferencer&& Other) noexcept
		: Controller(Other.Controller)
	{
		Other.Controller = nullptr;
	}
	~FSharedReferencer()
	{
		if (Controller)
		{
			Controller->ReleaseSharedReference();
		}
	}
	// Copy-and-swap: the copy adds a reference before the swap, and Copy's destructor then
	// releases the old controller, so self-assignment never lets the count fall to zero midway.
	FSharedReferencer& operator=(const FSharedReferencer& Other)
	{
		FSharedReferencer Copy(Other);
		Swap(Controller, Copy.Controller);
		return *this;
	}
	FSharedReferencer& operator=(FSharedReferencer&& Other) noexcept
	{
		FSharedReferencer Moved(MoveTemp(Other));
		Swap(Controller, Moved.Controller);
		return *this;
	}

	FReferenceControllerBase* GetController() const { return Controller; }
	// An empty referencer reports 0.
	int32 GetSharedReferenceCount() const { return Controller ? Controller->GetSharedReferenceCount() : 0; }

private:
	FReferenceControllerBase* Controller = nullptr;
};

// One weak reference held on a controller (or none).
class FWeakReferencer
{
public:
	FWeakReferencer() = default;
	// Unlike FSharedReferencer's explicit constructor, this adds a weak reference, since no weak
	// count is pre-counted for it.
	explicit FWeakReferencer(FReferenceControllerBase* InController)
		: Controller(InController)
	{
		if (Controller)
		{
			Controller->AddWeakReference();
		}
	}
	FWeakReferencer(const FWeakReferencer& Other)
		: FWeakReferencer(Other.Controller)
	{
	}
	FWeakReferencer(FWeakReferencer&& Other) noexcept
		: Controller(Other.Controller)
	{
		Other.Controller = nullptr;
	}
	~FWeakReferencer()
	{
		if (Controller)
		{
			Controller->ReleaseWeakReference();
		}
	}
	FWeakReferencer& operator=(const FWeakReferencer& Other)
	{
		FWeakReferencer Copy(Other);
		Swap(Controller, Copy.Controller);
		return *this;
	}
	FWeakReferencer& operator=(FWeakReferencer&& Other) noexcept
	{
		FWeakReferencer Moved(MoveTemp(Other));
		Swap(Controller, Moved.Controller);
		return *this;
	}

	FReferenceControllerBase* GetController() const { return Controller; }
	// True while the object lives; under concurrent release the answer can change right after it
	// is read.
	bool IsValid() const { return Controller && Controller->GetSharedReferenceCount() > 0; }

private:
	FReferenceControllerBase* Controller = nullptr;
};

struct FAdoptTag
{
};
} // namespace SharedPointerInternals
