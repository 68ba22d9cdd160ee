/*
 * Owns each element through a TUniquePtr kept in a TArray. Growing the array moves only the
 * pointers, so references to elements stay valid until that element is removed or the array is
 * emptied. Copying is deleted and moving transfers ownership; the accessors and iterators
 * dereference the stored pointer, so callers see T rather than the pointer.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UniquePtr.h"

// An array of heap objects it owns: Add takes a pointer made with new, and the elements stay
// where they are while the array grows.
template <typename T>
class TIndirectArray
{
public:
	using ElementType = T;

	TIndirectArray() = default;
	TIndirectArray(TIndirectArray&&) = default;
	TIndirectArray& operator=(TIndirectArray&&) = default;
	TIndirectArray(const TIndirectArray&) = delete;
	TIndirectArray& operator=(const TIndirectArray&) = delete;

	int32 Num() const { return Elements.Num(); }
	bool IsEmpty() const { return Elements.IsEmpty(); }
	bool IsValidIndex(int32 Index) const { return Elements.IsValidIndex(Index); }

	// Takes ownership of Item and returns its index.
	int32 Add(T* Item)
	{
		checkf(Item, TEXT("A null element added to an indirect array"));
		// A null Item trips the check before it is wrapped, so each slot Add fills holds an
		// object.
		return Elements.Add(TUniquePtr<T>(Item));
	}
	void Empty(int32 Slack = 0) { Elements.Empty(Slack); }
	void Reset() { Elements.Reset(); }
	// Removing a slot destroys its owned object along with it, and later indices shift down by
	// one.
	void RemoveAt(int32 Index) { Elements.RemoveAt(Index); }

	T& operator[](int32 Index) { return *Elements[Index]; }
	const T& operator[](int32 Index) const { return *Elements[Index]; }
	T& Last() { return *Elements.Last(); }
	const T& Last() const { return *Elements.Last(); }

	template <typename ElementRef, typename SlotIterator>
	class TIterator
	{
	public:
		explicit TIterator(SlotIterator InSlot)
			: Slot(InSlot)
		{
		}
		// Dereferences twice: once for the array slot and once for the owned object.
		ElementRef operator*() const { return **Slot; }
		TIterator& operator++()
		{
			++Slot;
			return *this;
		}
		bool operator!=(const TIterator& Other) const { return Slot != Other.Slot; }

	private:
		SlotIterator Slot;
	};

	auto begin() { return TIterator<T&, decltype(Elements.begin())>(Elements.begin()); }
	auto end() { return TIterator<T&, decltype(Elements.end())>(Elements.end()); }
	auto begin() const { return TIterator<const T&, decltype(Elements.begin())>(Elements.begin()); }
	auto end() const { return TIterator<const T&, decltype(Elements.end())>(Elements.end()); }

private:
	TArray<TUniquePtr<T>> Elements;
};
