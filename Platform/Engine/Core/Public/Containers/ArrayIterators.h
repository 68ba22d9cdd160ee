/*
 * Two iterators for array-like containers. The index-based one reaches each element through the
 * container's operator[] on every access, so it can remove elements as it walks; it needs a
 * container offering operator[], IsValidIndex, Num, RemoveAt and RemoveAtSwap. The pointer-based
 * one serves range-for, and its equality test asserts that the element count hasn't changed since
 * iteration began.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <cstddef>
#include <iterator>

// Iterator over an indexed container that knows its index and can remove the
// element it stands on; the next ++ then moves to the element after it.
template <typename ContainerType, typename ElementType, typename SizeType>
class TIndexedContainerIterator
{
public:
	explicit TIndexedContainerIterator(ContainerType& InContainer, SizeType StartIndex = 0)
		: Container(&InContainer)
		, Index(StartIndex)
	{
	}

	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}
	TIndexedContainerIterator operator++(int)
	{
		TIndexedContainerIterator Tmp(*this);
		++Index;
		return Tmp;
	}
	TIndexedContainerIterator& operator--()
	{
		--Index;
		return *this;
	}
	TIndexedContainerIterator& operator+=(SizeType Offset)
	{
		Index += Offset;
		return *this;
	}

	ElementType& operator*() const { return (*Container)[Index]; }
	ElementType* operator->() const { return &(*Container)[Index]; }
	// The end test: true while Index names a live element, so loops take the form `for (; It;
	// ++It)`.
	explicit operator bool() const { return Container->IsValidIndex(Index); }
	bool operator!() const { return !(bool)*this; }

	SizeType GetIndex() const { return Index; }
	void Reset() { Index = 0; }
	void SetToEnd() { Index = Container->Num(); }

	void RemoveCurrent()
	{
		Container->RemoveAt(Index);
		// Stepping back keeps the next ++ on this index, which now holds the following element:
		// removing at 2 sets Index to 1, and ++ returns to 2.
		--Index;
	}
	void RemoveCurrentSwap()
	{
		Container->RemoveAtSwap(Index);
		// The former last element now sits at Index, so stepping back makes the next ++ visit it
		// instead of skipping it.
		--Index;
	}

	bool operator==(const TIndexedContainerIterator& Rhs) const
	{
		return Container == Rhs.Container && Index == Rhs.Index;
	}

private:
	ContainerType* Container;
	SizeType Index;
};

// Pointer iterator for range-for that stops with an assertion when the array
// changes size while it is being iterated, as the engine's does.
template <typename ElementType, typename SizeType>
class TCheckedPointerIterator
{
public:
	using iterator_category = std::forward_iterator_tag;
	using value_type = std::remove_cv_t<ElementType>;
	using difference_type = std::ptrdiff_t;
	using pointer = ElementType*;
	using reference = ElementType&;

	TCheckedPointerIterator() = default;
	TCheckedPointerIterator(const SizeType& InNum, ElementType* InPtr)
		: Ptr(InPtr)
		, CurrentNum(&InNum)
		, InitialNum(InNum)
	{
	}

	ElementType& operator*() const { return *Ptr; }
	ElementType* operator->() const { return Ptr; }
	TCheckedPointerIterator& operator++()
	{
		++Ptr;
		return *this;
	}
	TCheckedPointerIterator operator++(int)
	{
		TCheckedPointerIterator Tmp(*this);
		++Ptr;
		return Tmp;
	}

	friend bool operator==(const TCheckedPointerIterator& Lhs, const TCheckedPointerIterator& Rhs)
	{
		// Range-for compares begin with end before every step, so this runs once per element; only
		// the left operand's recorded count is checked.
		checkf(!Lhs.CurrentNum || *Lhs.CurrentNum == Lhs.InitialNum,
			TEXT("Array has changed during ranged-for iteration!"));
		return Lhs.Ptr == Rhs.Ptr;
	}

private:
	ElementType* Ptr = nullptr;
	const SizeType* CurrentNum = nullptr;
	SizeType InitialNum = 0;
};
