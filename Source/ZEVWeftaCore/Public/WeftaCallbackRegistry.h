// Copyright ZEV. All Rights Reserved.

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "WeftaTypes.h"

namespace ZevWeftaCore
{
/**
 * Hands out callback ids for a family of registries. Ids are unique across threads and objects;
 * 0 is never handed out, so a default DelegateHandle never names a callback.
 */
class ZEVWEFTACORE_API CallbackIdSource
{
public:
	/** The first id handed out is Start + 1. */
	explicit constexpr CallbackIdSource(uint64_t Start = 1)
		: counter(Start)
	{
	}

	CallbackIdSource(const CallbackIdSource&) = delete;
	CallbackIdSource& operator=(const CallbackIdSource&) = delete;

	uint64_t Next()
	{
		uint64_t Id = ++counter;
		if (Id == 0)
		{
			Id = ++counter;
		}
		return Id;
	}

private:
	std::atomic<uint64_t> counter;
};

/**
 * Callbacks of one kind of message, called in ascending id order, which is the order of
 * registration.
 *
 * Registration and removal may run on any thread at any time, also while the receive thread
 * dispatches a message and from inside a callback (of this registry too). A dispatch walks the
 * registry as it was when the dispatch began, an immutable snapshot that changes replace as a
 * whole under a small lock; no lock is held while a callback runs. So a callback added during a
 * dispatch is called from the next message on, and one removed during a dispatch may still be
 * called by that dispatch: whoever removes a callback from another thread and then frees what it
 * uses must first stop the dispatches (the endpoint's Destroy waits for a running one).
 */
template <typename... Args>
class WeftaCallbackRegistry
{
public:
	using Callback = std::function<void(Args...)>;

	explicit WeftaCallbackRegistry(CallbackIdSource& InIds)
		: ids(InIds)
		, callbacks(std::make_shared<const CallbackMap>())
	{
	}

	WeftaCallbackRegistry(const WeftaCallbackRegistry&) = delete;
	WeftaCallbackRegistry& operator=(const WeftaCallbackRegistry&) = delete;

	/** Stores the callback unchanged, also an empty one (which then throws std::bad_function_call when called). */
	DelegateHandle Add(Callback InCallback)
	{
		const uint64_t Id = ids.Next();
		auto Entry = std::make_shared<const Callback>(std::move(InCallback));
		change([&](CallbackMap& Next) {
			Next.insert_or_assign(Id, std::move(Entry));
		});
		return DelegateHandle(Id);
	}

	/** An id that is not registered here is ignored. */
	void Remove(const DelegateHandle& Handle)
	{
		change([&](CallbackMap& Next) {
			Next.erase(Handle.GetId());
		});
	}

	void Clear()
	{
		change([](CallbackMap& Next) {
			Next.clear();
		});
	}

	std::size_t Num() const { return snapshot()->size(); }

	/** Calls every callback with the same arguments. */
	template <typename... CallArgs>
	void Broadcast(const CallArgs&... Values) const
	{
		const std::shared_ptr<const CallbackMap> Callbacks = snapshot();
		for (const auto& Entry : *Callbacks)
		{
			(*Entry.second)(Values...);
		}
	}

	/** Calls Visit once per callback, in order, for dispatches that call each callback more than once. */
	template <typename VisitorType>
	void ForEach(VisitorType&& Visit) const
	{
		const std::shared_ptr<const CallbackMap> Callbacks = snapshot();
		for (const auto& Entry : *Callbacks)
		{
			Visit(*Entry.second);
		}
	}

private:
	// Entries are shared between snapshots, so a change copies pointers, never a callback.
	using CallbackMap = std::map<uint64_t, std::shared_ptr<const Callback>>;

	std::shared_ptr<const CallbackMap> snapshot() const
	{
		std::lock_guard<std::mutex> Lock(mutex);
		return callbacks;
	}

	template <typename ModifierType>
	void change(ModifierType&& Modify)
	{
		std::shared_ptr<const CallbackMap> Replaced;
		{
			std::lock_guard<std::mutex> Lock(mutex);
			auto Next = std::make_shared<CallbackMap>(*callbacks);
			Modify(*Next);
			Replaced = std::exchange(callbacks, std::move(Next));
		}
		// A callback whose last snapshot goes here is destroyed outside the lock: what it captured
		// may itself add or remove callbacks when it goes.
	}

	CallbackIdSource& ids;
	mutable std::mutex mutex;
	std::shared_ptr<const CallbackMap> callbacks;
};
} // namespace ZevWeftaCore
