/*
 * Stores elements in one raw buffer of MaxSlots slots, with a parallel flag array marking which
 * slots hold a constructed element and a stack of hole indices. Emplace takes the top of the hole
 * stack, or else appends at GetMaxIndex and grows the buffer by about half. RemoveAt destroys in
 * place and pushes the index, so no other element's index changes until Compact, Sort or
 * StableSort slide the survivors down. Code that touches the buffer checks AllocationFlags so that
 * only constructed slots are moved, destroyed or copied. The iterators skip unflagged slots.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Sorting.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <type_traits>

// An array whose elements keep their index while others are removed. Removal
// leaves a hole; the next addition fills the most recently made hole, otherwise
// elements are appended. Iteration visits the allocated elements in index order.
template <typename InElementType, typename Allocator>
class TSparseArray
{
public:
	using ElementType = InElementType;

	TSparseArray() = default;

	TSparseArray(const TSparseArray& Other) { CopyFrom(Other); }

	TSparseArray(TSparseArray&& Other) noexcept
		: Elements(Other.Elements)
		, AllocationFlags(MoveTemp(Other.AllocationFlags))
		, FreeIndices(MoveTemp(Other.FreeIndices))
		, MaxSlots(Other.MaxSlots)
	{
		// Leaves Other owning no buffer, so its destructor frees nothing that this array now uses.
		Other.Elements = nullptr;
		Other.MaxSlots = 0;
	}

	~TSparseArray()
	{
		// Destroys only the flagged slots; the buffer itself is raw memory and is released
		// separately.
		DestructAll();
		FreeStorage(Elements);
	}

	TSparseArray& operator=(const TSparseArray& Other)
	{
		if (this != &Other)
		{
			// Empty with the default argument releases the buffer and leaves MaxSlots at 0, so the
			// Reserve in CopyFrom then allocates exactly Other's max index.
			Empty();
			CopyFrom(Other);
		}
		return *this;
	}

	TSparseArray& operator=(TSparseArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// The current elements must be destroyed before their buffer is dropped; the buffer,
			// flags and hole stack are then taken over together because they describe the same
			// slots.
			DestructAll();
			FreeStorage(Elements);
			Elements = Other.Elements;
			AllocationFlags = MoveTemp(Other.AllocationFlags);
			FreeIndices = MoveTemp(Other.FreeIndices);
			MaxSlots = Other.MaxSlots;
			Other.Elements = nullptr;
			Other.MaxSlots = 0;
		}
		return *this;
	}

	// Slots ever used minus holes: 5 flags with 2 holes give 3.
	[[nodiscard]] int32 Num() const { return AllocationFlags.Num() - FreeIndices.Num(); }
	[[nodiscard]] bool IsEmpty() const { return Num() == 0; }
	// One past the highest index in use, holes included.
	[[nodiscard]] int32 GetMaxIndex() const { return AllocationFlags.Num(); }
	// No bounds check, unlike IsValidIndex; the index must be below GetMaxIndex.
	[[nodiscard]] bool IsAllocated(int32 Index) const { return AllocationFlags[Index]; }
	[[nodiscard]] bool IsValidIndex(int32 Index) const
	{
		return Index >= 0 && Index < AllocationFlags.Num() && AllocationFlags[Index];
	}

	ElementType& operator[](int32 Index)
	{
		checkf(
			IsValidIndex(Index), TEXT("Sparse array index %d is not allocated (max index %d)"), Index, GetMaxIndex());
		return Elements[Index];
	}
	const ElementType& operator[](int32 Index) const
	{
		checkf(
			IsValidIndex(Index), TEXT("Sparse array index %d is not allocated (max index %d)"), Index, GetMaxIndex());
		return Elements[Index];
	}

	template <typename... ArgsType>
	int32 Emplace(ArgsType&&... Args)
	{
		// Reusing the most recent hole leaves GetMaxIndex and the buffer unchanged; the slot's
		// flag is set only after construction.
		if (FreeIndices.Num() > 0)
		{
			const int32 Index = FreeIndices.Pop(EAllowShrinking::No);
			::new (static_cast<void*>(Elements + Index)) ElementType(Forward<ArgsType>(Args)...);
			AllocationFlags[Index] = true;
			return Index;
		}
		const int32 Index = AllocationFlags.Num();
		// A full buffer grows: below 4 slots it goes to 4, otherwise to Index + Index/2 + 4, so 4
		// becomes 10 and 10 becomes 19.
		if (Index == MaxSlots)
		{
			// Construct into the new storage first: the arguments may live in the old one.
			const int32 NewMax = Index < 4 ? 4 : Index + Index / 2 + 4;
			ElementType* NewElements = AllocateStorage(NewMax);
			::new (static_cast<void*>(NewElements + Index)) ElementType(Forward<ArgsType>(Args)...);
			// Moves the old elements after the new one exists, each keeping its index; holes stay
			// unconstructed.
			RelocateAllocated(NewElements);
			FreeStorage(Elements);
			Elements = NewElements;
			MaxSlots = NewMax;
		}
		else
		{
			::new (static_cast<void*>(Elements + Index)) ElementType(Forward<ArgsType>(Args)...);
		}
		// The flag is pushed last, so RelocateAllocated above saw only the old elements' flags and
		// did not move the new element again.
		AllocationFlags.Add(true);
		return Index;
	}

	int32 Add(const ElementType& Element) { return Emplace(Element); }
	int32 Add(ElementType&& Element) { return Emplace(MoveTemp(Element)); }

	void RemoveAt(int32 Index, int32 Count = 1)
	{
		// Each index in [Index, Index+Count) must be allocated, and the assertion stops at the
		// first hole. Pushing in ascending order makes Index+Count-1 the first slot to be reused.
		for (int32 It = Index; It < Index + Count; ++It)
		{
			checkf(IsValidIndex(It), TEXT("Sparse array index %d is not allocated (max index %d)"), It, GetMaxIndex());
			Elements[It].~ElementType();
			AllocationFlags[It] = false;
			FreeIndices.Push(It);
		}
	}

	// Keeps the buffer only when its size already equals ExpectedNumElements; any other value
	// reallocates to exactly that many slots, and 0 releases it.
	void Empty(int32 ExpectedNumElements = 0)
	{
		DestructAll();
		AllocationFlags.Empty(ExpectedNumElements);
		FreeIndices.Empty();
		if (MaxSlots != ExpectedNumElements)
		{
			FreeStorage(Elements);
			Elements = AllocateStorage(ExpectedNumElements);
			MaxSlots = ExpectedNumElements;
		}
	}

	// Unlike Empty, keeps the buffer and MaxSlots so later additions reuse them.
	void Reset()
	{
		DestructAll();
		AllocationFlags.Reset();
		FreeIndices.Reset();
	}

	void Reserve(int32 ExpectedNumElements)
	{
		if (ExpectedNumElements > MaxSlots)
		{
			ResizeTo(ExpectedNumElements);
		}
	}

	// Trims the buffer to GetMaxIndex slots, and does nothing while any hole remains; Compact
	// removes the holes.
	void Shrink()
	{
		if (FreeIndices.Num() == 0 && MaxSlots != AllocationFlags.Num())
		{
			ResizeTo(AllocationFlags.Num());
		}
	}

	// Closes the holes, keeping the order of the elements; true when something moved.
	bool Compact()
	{
		// With no holes, every element already sits at its final index.
		if (FreeIndices.Num() == 0)
		{
			return false;
		}
		int32 WriteIndex = 0;
		for (int32 ReadIndex = 0; ReadIndex < AllocationFlags.Num(); ++ReadIndex)
		{
			if (AllocationFlags[ReadIndex])
			{
				// Each survivor moves to the lowest free slot: flags 1,0,1,1 send index 2 to 1 and
				// index 3 to 2, leaving WriteIndex at 3.
				if (WriteIndex != ReadIndex)
				{
					::new (static_cast<void*>(Elements + WriteIndex)) ElementType(MoveTemp(Elements[ReadIndex]));
					Elements[ReadIndex].~ElementType();
				}
				++WriteIndex;
			}
		}
		// Rebuilds the flags as WriteIndex trues; the slots past it are destroyed or were holes,
		// and MaxSlots is kept.
		AllocationFlags.Init(true, WriteIndex);
		FreeIndices.Reset();
		return true;
	}

	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		// Compacting first makes the elements contiguous from 0, so std::sort can work on the raw
		// buffer; indices that callers hold no longer match their elements.
		Compact();
		std::sort(
			Elements, Elements + AllocationFlags.Num(), TDereferenceWrapper<ElementType, PredicateType>(Predicate));
	}

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		Compact();
		std::stable_sort(
			Elements, Elements + AllocationFlags.Num(), TDereferenceWrapper<ElementType, PredicateType>(Predicate));
	}

	// Iteration over the allocated elements.

	template <bool bConst>
	class TBaseIterator
	{
	public:
		using ArrayType = std::conditional_t<bConst, const TSparseArray, TSparseArray>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		// Starts at the first allocated index at or after StartIndex, or at GetMaxIndex when there
		// is none.
		explicit TBaseIterator(ArrayType& InArray, int32 StartIndex = 0)
			: Array(&InArray)
			, Index(StartIndex)
		{
			SkipHoles();
		}

		TBaseIterator& operator++()
		{
			++Index;
			SkipHoles();
			return *this;
		}

		// SkipHoles never stops on a hole below GetMaxIndex, so true always means the position
		// holds an element.
		explicit operator bool() const { return Index < Array->GetMaxIndex(); }
		bool operator!() const { return !(bool)*this; }
		int32 GetIndex() const { return Index; }
		ItElementType& operator*() const { return (*Array)[Index]; }
		ItElementType* operator->() const { return &(*Array)[Index]; }

		bool operator==(const TBaseIterator& Other) const { return Array == Other.Array && Index == Other.Index; }

	protected:
		void SkipHoles()
		{
			while (Index < Array->GetMaxIndex() && !Array->IsAllocated(Index))
			{
				++Index;
			}
		}

		ArrayType* Array;
		int32 Index;
	};

	// RemoveAt only destroys and unflags the slot, so the iterator's index stays meaningful for
	// the next increment.
	class TIterator : public TBaseIterator<false>
	{
	public:
		using TBaseIterator<false>::TBaseIterator;

		// Removes the current element; the next ++ moves on to the one after it.
		void RemoveCurrent() { this->Array->RemoveAt(this->Index); }
	};

	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// Range-for iterator; stops with an assertion when elements are added or
	// removed during the loop.
	template <bool bConst>
	class TRangedForIterator
	{
	public:
		using ArrayType = std::conditional_t<bConst, const TSparseArray, TSparseArray>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;
		using iterator_category = std::forward_iterator_tag;
		using value_type = ElementType;
		using difference_type = std::ptrdiff_t;
		using pointer = ItElementType*;
		using reference = ItElementType&;

		TRangedForIterator() = default;
		// Records Num at creation; the comparison asserts that it still matches.
		TRangedForIterator(ArrayType& InArray, int32 StartIndex)
			: It(InArray, StartIndex)
			, Array(&InArray)
			, InitialNum(InArray.Num())
		{
		}

		ItElementType& operator*() const { return *It; }
		ItElementType* operator->() const { return &*It; }
		TRangedForIterator& operator++()
		{
			++It;
			return *this;
		}
		// Range-for compares the running iterator with end on every step, so the Num check runs
		// once per element; only positions are compared, not arrays.
		friend bool operator==(const TRangedForIterator& Lhs, const TRangedForIterator& Rhs)
		{
			checkf(Lhs.Array->Num() == Lhs.InitialNum, TEXT("Container has changed during ranged-for iteration!"));
			return Lhs.It.GetIndex() == Rhs.It.GetIndex();
		}

	private:
		TBaseIterator<bConst> It;
		ArrayType* Array;
		int32 InitialNum;
	};

	TRangedForIterator<false> begin() { return TRangedForIterator<false>(*this, 0); }
	TRangedForIterator<true> begin() const { return TRangedForIterator<true>(*this, 0); }
	// End sits at GetMaxIndex, which is where SkipHoles leaves every finished iterator.
	TRangedForIterator<false> end() { return TRangedForIterator<false>(*this, GetMaxIndex()); }
	TRangedForIterator<true> end() const { return TRangedForIterator<true>(*this, GetMaxIndex()); }

private:
	// Returns raw, unconstructed memory aligned for ElementType; zero or negative counts give
	// nullptr.
	static ElementType* AllocateStorage(int32 Count)
	{
		if (Count <= 0)
		{
			return nullptr;
		}
		return static_cast<ElementType*>(
			::operator new(sizeof(ElementType) * static_cast<SIZE_T>(Count), std::align_val_t(alignof(ElementType))));
	}

	static void FreeStorage(ElementType* Storage)
	{
		if (Storage)
		{
			::operator delete(static_cast<void*>(Storage), std::align_val_t(alignof(ElementType)));
		}
	}

	// Move-constructs each flagged element at the same index in NewElements and destroys the
	// source; the caller frees the old buffer afterwards.
	void RelocateAllocated(ElementType* NewElements)
	{
		for (int32 Index = 0; Index < AllocationFlags.Num(); ++Index)
		{
			if (AllocationFlags[Index])
			{
				::new (static_cast<void*>(NewElements + Index)) ElementType(MoveTemp(Elements[Index]));
				Elements[Index].~ElementType();
			}
		}
	}

	// Shared by Reserve and Shrink; NewMax must be at least GetMaxIndex, since every flagged index
	// is written into the new buffer.
	void ResizeTo(int32 NewMax)
	{
		ElementType* NewElements = AllocateStorage(NewMax);
		RelocateAllocated(NewElements);
		FreeStorage(Elements);
		Elements = NewElements;
		MaxSlots = NewMax;
	}

	// Clears each flag it destroys, so a later call destroys nothing twice; the flag array keeps
	// its length.
	void DestructAll()
	{
		for (int32 Index = 0; Index < AllocationFlags.Num(); ++Index)
		{
			if (AllocationFlags[Index])
			{
				Elements[Index].~ElementType();
				AllocationFlags[Index] = false;
			}
		}
	}

	// Expects no constructed elements. It copies each element to the same index, then copies the
	// flags and the hole stack so that indices and reuse order match Other.
	void CopyFrom(const TSparseArray& Other)
	{
		Reserve(Other.AllocationFlags.Num());
		for (int32 Index = 0; Index < Other.AllocationFlags.Num(); ++Index)
		{
			if (Other.AllocationFlags[Index])
			{
				::new (static_cast<void*>(Elements + Index)) ElementType(Other.Elements[Index]);
			}
		}
		AllocationFlags = Other.AllocationFlags;
		FreeIndices = Other.FreeIndices;
	}

	ElementType* Elements = nullptr;
	TArray<bool> AllocationFlags;
	// Holes, most recently made last: the next addition takes it.
	TArray<int32> FreeIndices;
	// Capacity in slots; Emplace grows the buffer when GetMaxIndex reaches it.
	int32 MaxSlots = 0;
};
