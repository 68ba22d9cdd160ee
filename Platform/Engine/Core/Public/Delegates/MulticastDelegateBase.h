#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/DelegateBase.h"
#include "Delegates/IDelegateInstance.h"
#include "Templates/UnrealTemplate.h"

template <typename DelegateSignature, typename UserPolicy = FDefaultDelegateUserPolicy>
class TMulticastDelegate;

// A list of bindings called together by Broadcast, most recently added first,
// as in the engine. Bindings whose shared or engine object died are skipped.
// Handlers may add or remove bindings (their own included) while a broadcast
// runs: a removed binding is not called again, and one added is first called
// by the next broadcast.
template <typename... ParamTypes, typename UserPolicy>
class TMulticastDelegate<void(ParamTypes...), UserPolicy>
{
public:
	using FDelegate = TDelegate<void(ParamTypes...), UserPolicy>;

	TMulticastDelegate() = default;
	TMulticastDelegate(const TMulticastDelegate& Other)
		: InvocationList(Other.InvocationList)
	{
		InvocationList.RemoveAll([](const FEntry& Entry) {
			return Entry.bRemoved;
		});
	}
	TMulticastDelegate& operator=(const TMulticastDelegate& Other)
	{
		if (this != &Other)
		{
			checkf(LockCount == 0, TEXT("A multicast delegate cannot be assigned while it broadcasts"));
			InvocationList = Other.InvocationList;
			InvocationList.RemoveAll([](const FEntry& Entry) {
				return Entry.bRemoved;
			});
		}
		return *this;
	}
	~TMulticastDelegate() { checkf(LockCount == 0, TEXT("A multicast delegate was destroyed while it broadcast")); }

	// Adds a bound delegate; an unbound one is ignored and gives an invalid handle.
	FDelegateHandle Add(FDelegate&& InNewDelegate)
	{
		if (!InNewDelegate.IsBound())
		{
			return FDelegateHandle();
		}
		CompactIfUnlocked();
		const FDelegateHandle Handle = InNewDelegate.GetHandle();
		InvocationList.Add(FEntry{MoveTemp(InNewDelegate), false});
		return Handle;
	}
	FDelegateHandle Add(const FDelegate& InNewDelegate) { return Add(FDelegate(InNewDelegate)); }

	template <typename... ArgTypes>
	FDelegateHandle AddStatic(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateStatic(Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateLambda(Forward<ArgTypes>(Args)...));
	}
	template <typename UserClass, typename... ArgTypes>
	FDelegateHandle AddRaw(UserClass* InUserObject, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateRaw(InUserObject, Forward<ArgTypes>(Args)...));
	}
	template <typename UserClass, ESPMode Mode, typename... ArgTypes>
	FDelegateHandle AddSP(const TSharedRef<UserClass, Mode>& InUserObjectRef, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSP(InUserObjectRef, Forward<ArgTypes>(Args)...));
	}
	template <typename UserClass, typename... ArgTypes>
	FDelegateHandle AddSP(UserClass* InUserObject, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSP(InUserObject, Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddSPLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateSPLambda(Forward<ArgTypes>(Args)...));
	}
	template <typename UserClass, typename... ArgTypes>
	FDelegateHandle AddUObject(UserClass* InUserObject, ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateUObject(InUserObject, Forward<ArgTypes>(Args)...));
	}
	template <typename... ArgTypes>
	FDelegateHandle AddWeakLambda(ArgTypes&&... Args)
	{
		return Add(FDelegate::CreateWeakLambda(Forward<ArgTypes>(Args)...));
	}

	// Removes the binding with this handle; true when it was found.
	bool Remove(FDelegateHandle Handle)
	{
		if (!Handle.IsValid())
		{
			return false;
		}
		for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
		{
			FEntry& Entry = InvocationList[Index];
			if (!Entry.bRemoved && Entry.Delegate.GetHandle() == Handle)
			{
				RemoveEntry(Index);
				return true;
			}
		}
		return false;
	}

	// Removes every binding to this object; returns how many went.
	int32 RemoveAll(const void* InUserObject)
	{
		int32 NumRemoved = 0;
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			FEntry& Entry = InvocationList[Index];
			if (!Entry.bRemoved && Entry.Delegate.IsBoundToObject(InUserObject))
			{
				RemoveEntry(Index);
				++NumRemoved;
			}
		}
		return NumRemoved;
	}

	void Clear()
	{
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			if (!InvocationList[Index].bRemoved)
			{
				RemoveEntry(Index);
			}
		}
	}

	[[nodiscard]] bool IsBound() const
	{
		for (const FEntry& Entry : InvocationList)
		{
			if (!Entry.bRemoved && Entry.Delegate.IsBound())
			{
				return true;
			}
		}
		return false;
	}

	[[nodiscard]] bool IsBoundToObject(const void* InUserObject) const
	{
		for (const FEntry& Entry : InvocationList)
		{
			if (!Entry.bRemoved && Entry.Delegate.IsBoundToObject(InUserObject))
			{
				return true;
			}
		}
		return false;
	}

	void Broadcast(ParamTypes... Params) const
	{
		++LockCount;
		// Entries added during the broadcast lie beyond the starting count.
		for (int32 Index = InvocationList.Num() - 1; Index >= 0; --Index)
		{
			const FEntry& Entry = InvocationList[Index];
			if (!Entry.bRemoved)
			{
				// Taken before the call: the list may grow (and move) during it.
				const typename FDelegate::InstanceType* Instance = Entry.Delegate.GetDelegateInstanceProtected();
				Instance->ExecuteIfSafe(Params...);
			}
		}
		if (--LockCount == 0)
		{
			const_cast<TMulticastDelegate*>(this)->CompactIfUnlocked();
		}
	}

private:
	struct FEntry
	{
		FDelegate Delegate;
		// Removed during a broadcast: kept alive (it may be running) until the broadcast ends.
		bool bRemoved = false;
	};

	void RemoveEntry(int32 Index)
	{
		if (LockCount > 0)
		{
			InvocationList[Index].bRemoved = true;
		}
		else
		{
			InvocationList.RemoveAt(Index);
		}
	}

	// Drops removed bindings and those whose object died.
	void CompactIfUnlocked()
	{
		if (LockCount == 0)
		{
			InvocationList.RemoveAll([](const FEntry& Entry) {
				return Entry.bRemoved || !Entry.Delegate.IsBound();
			});
		}
	}

	mutable TArray<FEntry> InvocationList;
	mutable int32 LockCount = 0;
};
