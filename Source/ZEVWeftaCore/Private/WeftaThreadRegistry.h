// Copyright ZEV. All Rights Reserved.

#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace ZevWeftaCore
{
/**
 * The objects of one type alive on the calling thread, so that code holding only a base-class
 * reference can recognise one by its address without RTTI. An object registers in its constructor
 * and leaves in its destructor, both on the thread that uses it.
 */
template <typename T>
class ThreadRegistry
{
public:
	static void Add(T* Object) { live().push_back(Object); }

	static void Remove(T* Object)
	{
		std::vector<T*>& Live = live();
		const auto Found = std::find(Live.rbegin(), Live.rend(), Object);
		if (Found != Live.rend())
		{
			Live.erase(std::next(Found).base());
		}
	}

	/** The live object whose Base part is at Address, or null. The newest are looked at first. */
	template <typename Base>
	static T* Find(const Base* Address)
	{
		const std::vector<T*>& Live = live();
		for (auto It = Live.rbegin(); It != Live.rend(); ++It)
		{
			if (static_cast<const Base*>(*It) == Address)
			{
				return *It;
			}
		}
		return nullptr;
	}

private:
	static std::vector<T*>& live()
	{
		thread_local std::vector<T*> Live;
		return Live;
	}
};
} // namespace ZevWeftaCore
