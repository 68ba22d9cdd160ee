// Copyright ZEV. All Rights Reserved.

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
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
 * registration. Takes no lock: registration and removal must not run while a message is
 * dispatched, and a callback must not change the registry that calls it.
 */
template <typename... Args>
class WeftaCallbackRegistry
{
public:
	using Callback = std::function<void(Args...)>;

	explicit WeftaCallbackRegistry(CallbackIdSource& InIds)
		: ids(InIds)
	{
	}

	/** Stores the callback unchanged, also an empty one (which then throws std::bad_function_call when called). */
	DelegateHandle Add(Callback InCallback)
	{
		const uint64_t Id = ids.Next();
		callbacks.insert_or_assign(Id, std::move(InCallback));
		return DelegateHandle(Id);
	}

	/** An id that is not registered here is ignored. */
	void Remove(const DelegateHandle& Handle) { callbacks.erase(Handle.GetId()); }

	void Clear() { callbacks.clear(); }

	std::size_t Num() const { return callbacks.size(); }

	/** Calls every callback with the same arguments. */
	template <typename... CallArgs>
	void Broadcast(const CallArgs&... Values) const
	{
		for (const auto& Entry : callbacks)
		{
			Entry.second(Values...);
		}
	}

	/** Calls Visit once per callback, in order, for dispatches that call each callback more than once. */
	template <typename VisitorType>
	void ForEach(VisitorType&& Visit) const
	{
		for (const auto& Entry : callbacks)
		{
			Visit(Entry.second);
		}
	}

private:
	CallbackIdSource& ids;
	std::map<uint64_t, Callback> callbacks;
};
} // namespace ZevWeftaCore
