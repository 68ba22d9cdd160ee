/*
 * Implements TArray as one heap block of ArrayMax slots, of which the first ArrayNum hold live
 * elements. Growth goes through AddRaw or Emplace, which choose the new capacity with
 * CalculateSlackGrow and move elements with RelocateElements. Removals destroy elements, close the
 * hole by relocation and may give memory back through ShrinkIfWasteful. Operations that take a
 * pointer or reference to a source element first copy it when it lies in the array's own block,
 * because a reallocation or shift would invalidate it. Assignments build a temporary and swap
 * storage with it.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/AllowShrinking.h"
#include "Containers/ArrayIterators.h"
#include "Containers/ContainersFwd.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Sorting.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <type_traits>

// Dynamic array with int32 sizes. Elements move when the array grows, so
// pointers into it are invalidated by additions, as in the engine.
template <typename InElementType, typename InAllocatorType>
class TArray
{
	template <typename, typename>
	friend class TArray;

public:
	using ElementType = InElementType;
	using AllocatorType = InAllocatorType;
	using SizeType = int32;
	using TIterator = TIndexedContainerIterator<TArray, ElementType, SizeType>;
	using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType, SizeType>;
	using RangedForIteratorType = TCheckedPointerIterator<ElementType, SizeType>;
	using RangedForConstIteratorType = TCheckedPointerIterator<const ElementType, SizeType>;

	TArray() = default;

	TArray(std::initializer_list<ElementType> InitList)
	{
		AppendCopies(InitList.begin(), static_cast<SizeType>(InitList.size()));
	}

	TArray(const ElementType* Ptr, SizeType Count)
	{
		checkf(Count >= 0 && (Ptr != nullptr || Count == 0), TEXT("Invalid array source: %d elements"), Count);
		AppendCopies(Ptr, Count);
	}

	TArray(const TArray& Other) { AppendCopies(Other.GetData(), Other.Num()); }

	template <typename OtherElementType, typename OtherAllocator>
	explicit TArray(const TArray<OtherElementType, OtherAllocator>& Other)
	{
		AppendCopies(Other.GetData(), Other.Num());
	}

	template <typename OtherElementType>
	explicit TArray(const TArrayView<OtherElementType>& Other)
	{
		AppendCopies(Other.GetData(), Other.Num());
	}

	// Takes the other array's block without touching any element and leaves the other array with
	// no storage, so its destructor frees nothing.
	TArray(TArray&& Other) noexcept
		: AllocatorData(Other.AllocatorData)
		, ArrayNum(Other.ArrayNum)
		, ArrayMax(Other.ArrayMax)
	{
		Other.AllocatorData = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	~TArray()
	{
		// Only the first ArrayNum slots hold objects; the slack beyond them is raw memory and is
		// not destroyed.
		DestructRange(0, ArrayNum);
		FreeElements(AllocatorData);
	}

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			// Copy and swap: the copy is fully built before this array changes, and the old
			// storage is released when Copy goes out of scope.
			TArray Copy(Other);
			SwapStorage(Copy);
		}
		return *this;
	}

	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// Moving into a local and swapping leaves Other empty and destroys this array's old
			// elements when Moved goes out of scope.
			TArray Moved(MoveTemp(Other));
			SwapStorage(Moved);
		}
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		TArray Copy(InitList);
		SwapStorage(Copy);
		return *this;
	}

	// Size and storage.

	[[nodiscard]] FORCEINLINE SizeType Num() const { return ArrayNum; }
	[[nodiscard]] FORCEINLINE SizeType Max() const { return ArrayMax; }
	[[nodiscard]] FORCEINLINE SizeType GetSlack() const { return ArrayMax - ArrayNum; }
	[[nodiscard]] FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	[[nodiscard]] FORCEINLINE bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }
	[[nodiscard]] FORCEINLINE ElementType* GetData() { return AllocatorData; }
	[[nodiscard]] FORCEINLINE const ElementType* GetData() const { return AllocatorData; }
	[[nodiscard]] static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	// Counts capacity, not live elements; 3 four-byte ints in a block of 4 report 16 bytes.
	[[nodiscard]] SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }

	FORCEINLINE void RangeCheck(SizeType Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %d into an array of size %d"), Index,
			ArrayNum);
	}

	FORCEINLINE void CheckInvariants() const { checkSlow(ArrayNum >= 0 && ArrayMax >= ArrayNum); }

	FORCEINLINE ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return AllocatorData[Index];
	}

	FORCEINLINE const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return AllocatorData[Index];
	}

	ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		// IndexFromTheEnd 0 is the last element and 1 the one before it; on an empty array the
		// index is -1 and RangeCheck fails.
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return AllocatorData[ArrayNum - IndexFromTheEnd - 1];
	}
	const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return AllocatorData[ArrayNum - IndexFromTheEnd - 1];
	}
	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	void Reserve(SizeType Number)
	{
		checkf(Number >= 0, TEXT("Invalid number of elements to reserve: %d"), Number);
		// Only grows; a smaller Number leaves the capacity alone, and growth gives exactly Number
		// slots with no extra slack.
		if (Number > ArrayMax)
		{
			ResizeTo(Number);
		}
	}

	// Removes every element and leaves room for Slack elements.
	void Empty(SizeType Slack = 0)
	{
		checkf(Slack >= 0, TEXT("Invalid slack: %d"), Slack);
		DestructRange(0, ArrayNum);
		ArrayNum = 0;
		// Reallocates to exactly Slack slots whenever the capacity differs, so Empty can shrink or
		// grow the block; Slack 0 frees it and leaves a null pointer.
		if (ArrayMax != Slack)
		{
			ResizeTo(Slack);
		}
	}

	// Removes every element and keeps the memory when it holds NewSize elements.
	void Reset(SizeType NewSize = 0)
	{
		// Keeps the block when it already has room for NewSize; otherwise Empty allocates exactly
		// NewSize slots.
		if (NewSize <= ArrayMax)
		{
			DestructRange(0, ArrayNum);
			ArrayNum = 0;
		}
		else
		{
			Empty(NewSize);
		}
	}

	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			// Reallocates to exactly ArrayNum slots; on an empty array this frees the block.
			ResizeTo(ArrayNum);
		}
	}

	void SetNum(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size: %d"), NewNum);
		// Growing default-constructs the new tail. Shrinking goes through RemoveAt, which
		// reallocates only when AllowShrinking is Yes and ShrinkIfWasteful finds enough slack.
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
		}
	}
	void SetNum(SizeType NewNum, bool bAllowShrinking)
	{
		SetNum(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	void SetNumZeroed(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size: %d"), NewNum);
		if (NewNum > ArrayNum)
		{
			// The added elements are zero bytes; no constructor runs for them.
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
		}
	}
	void SetNumZeroed(SizeType NewNum, bool bAllowShrinking)
	{
		SetNumZeroed(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	void SetNumUninitialized(SizeType NewNum, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		checkf(NewNum >= 0, TEXT("Invalid array size: %d"), NewNum);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, AllowShrinking);
		}
	}
	void SetNumUninitialized(SizeType NewNum, bool bAllowShrinking)
	{
		SetNumUninitialized(NewNum, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	// Replaces the contents with Number copies of Element.
	void Init(const ElementType& Element, SizeType Number)
	{
		// Element is copied first because Empty destroys the current contents, and Element may be
		// one of them.
		const ElementType Copy(Element);
		Empty(Number);
		// Empty(Number) leaves the capacity at exactly Number, so these placement news never
		// reallocate.
		for (SizeType Index = 0; Index < Number; ++Index)
		{
			::new (static_cast<void*>(AllocatorData + Index)) ElementType(Copy);
		}
		ArrayNum = Number;
	}

	// Adding.

	template <typename... ArgsType>
	SizeType Emplace(ArgsType&&... Args)
	{
		const SizeType Index = ArrayNum;
		if (ArrayNum == ArrayMax)
		{
			// Build the new element before the old storage goes, so arguments that
			// refer into this array stay valid.
			const SizeType NewMax = CalculateSlackGrow(CheckedAdd(ArrayNum, 1));
			ElementType* NewData = AllocateElements(NewMax);
			::new (static_cast<void*>(NewData + Index)) ElementType(Forward<ArgsType>(Args)...);
			RelocateElements(NewData, AllocatorData, ArrayNum);
			FreeElements(AllocatorData);
			AllocatorData = NewData;
			ArrayMax = NewMax;
		}
		else
		{
			::new (static_cast<void*>(AllocatorData + Index)) ElementType(Forward<ArgsType>(Args)...);
		}
		++ArrayNum;
		return Index;
	}

	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		// The index comes first: growing moves the elements, so the data pointer is read after it.
		const SizeType Index = Emplace(Forward<ArgsType>(Args)...);
		return AllocatorData[Index];
	}

	FORCEINLINE SizeType Add(const ElementType& Item) { return Emplace(Item); }
	FORCEINLINE SizeType Add(ElementType&& Item) { return Emplace(MoveTempIfPossible(Item)); }
	FORCEINLINE ElementType& Add_GetRef(const ElementType& Item) { return Emplace_GetRef(Item); }
	FORCEINLINE ElementType& Add_GetRef(ElementType&& Item) { return Emplace_GetRef(MoveTempIfPossible(Item)); }
	FORCEINLINE SizeType Push(const ElementType& Item) { return Add(Item); }
	FORCEINLINE SizeType Push(ElementType&& Item) { return Add(MoveTempIfPossible(Item)); }

	// Adds Item unless an equal element exists; returns the index of either.
	SizeType AddUnique(const ElementType& Item)
	{
		// A linear search with operator==, so each call costs time in proportion to Num.
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}
	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(MoveTempIfPossible(Item));
	}

	// Adds Count elements whose memory is filled with zero bytes; returns the first index.
	SizeType AddZeroed(SizeType Count = 1)
	{
		const SizeType Index = AddRaw(Count);
		// No constructor runs: the new elements are whatever all-zero bytes make of ElementType.
		std::memset(static_cast<void*>(AllocatorData + Index), 0, sizeof(ElementType) * static_cast<SIZE_T>(Count));
		return Index;
	}
	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed(1);
		return AllocatorData[Index];
	}

	SizeType AddDefaulted(SizeType Count = 1)
	{
		const SizeType Index = AddRaw(Count);
		// new without parentheses default-initialises, so trivial element types are left with
		// indeterminate values, unlike AddZeroed.
		for (SizeType It = Index; It < Index + Count; ++It)
		{
			::new (static_cast<void*>(AllocatorData + It)) ElementType;
		}
		return Index;
	}
	ElementType& AddDefaulted_GetRef()
	{
		const SizeType Index = AddDefaulted(1);
		return AllocatorData[Index];
	}

	// Adds Count elements the caller fills in. Trivial types keep their memory as
	// it is; other types are value-initialised so that assigning to them is safe.
	SizeType AddUninitialized(SizeType Count = 1)
	{
		const SizeType Index = AddRaw(Count);
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (SizeType It = Index; It < Index + Count; ++It)
			{
				::new (static_cast<void*>(AllocatorData + It)) ElementType();
			}
		}
		return Index;
	}

	template <typename OtherElementType, typename OtherAllocator>
	void Append(const TArray<OtherElementType, OtherAllocator>& Source)
	{
		// Appending an array to itself copies it first, because AddRaw may reallocate and free the
		// elements being read.
		if (static_cast<const void*>(&Source) == static_cast<const void*>(this))
		{
			const TArray Copy(*this);
			AppendCopies(Copy.GetData(), Copy.Num());
		}
		else
		{
			AppendCopies(Source.GetData(), Source.Num());
		}
	}

	void Append(TArray&& Source)
	{
		if (&Source == this)
		{
			// A move-append of an array onto itself is handled as a copy-append.
			Append(static_cast<const TArray&>(Source));
			return;
		}
		// An empty destination simply takes Source's whole block, including its capacity.
		if (ArrayNum == 0)
		{
			*this = MoveTemp(Source);
			return;
		}
		// Elements are relocated, not copied, so Source keeps its block but no live elements;
		// setting its count to 0 stops its destructor from destroying the moved-out slots.
		Reserve(CheckedAdd(ArrayNum, Source.ArrayNum));
		RelocateElements(AllocatorData + ArrayNum, Source.AllocatorData, Source.ArrayNum);
		ArrayNum += Source.ArrayNum;
		Source.ArrayNum = 0;
	}

	void Append(const ElementType* Ptr, SizeType Count)
	{
		checkf(Count >= 0 && (Ptr != nullptr || Count == 0), TEXT("Invalid array source: %d elements"), Count);
		// A source inside this array's block, up to ArrayMax, is copied out first because growing
		// would free it.
		if (Count > 0 && Ptr >= AllocatorData && Ptr < AllocatorData + ArrayMax)
		{
			const TArray Copy(Ptr, Count);
			AppendCopies(Copy.GetData(), Count);
		}
		else
		{
			AppendCopies(Ptr, Count);
		}
	}

	void Append(std::initializer_list<ElementType> InitList)
	{
		AppendCopies(InitList.begin(), static_cast<SizeType>(InitList.size()));
	}

	template <typename OtherElementType>
	void Append(const TArrayView<OtherElementType>& Source)
	{
		Append(Source.GetData(), Source.Num());
	}

	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}
	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}
	TArray& operator+=(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
		return *this;
	}

	// Inserting.

	template <typename... ArgsType>
	void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		// The element is built before OpenGap because Args may refer into this array, which
		// OpenGap can reallocate or shift.
		ElementType Temp(Forward<ArgsType>(Args)...);
		OpenGap(Index, 1);
		::new (static_cast<void*>(AllocatorData + Index)) ElementType(MoveTemp(Temp));
	}

	SizeType Insert(const ElementType& Item, SizeType Index)
	{
		EmplaceAt(Index, Item);
		return Index;
	}
	SizeType Insert(ElementType&& Item, SizeType Index)
	{
		EmplaceAt(Index, MoveTempIfPossible(Item));
		return Index;
	}
	SizeType Insert(const TArray& Items, SizeType Index) { return Insert(Items.GetData(), Items.Num(), Index); }
	SizeType Insert(std::initializer_list<ElementType> InitList, SizeType Index)
	{
		return Insert(InitList.begin(), static_cast<SizeType>(InitList.size()), Index);
	}
	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index)
	{
		checkf(Count >= 0 && (Ptr != nullptr || Count == 0), TEXT("Invalid array source: %d elements"), Count);
		// The source is always copied into a temporary first, so inserting a range of this same
		// array works, at the cost of one extra copy per element.
		const TArray Copy(Ptr, Count);
		OpenGap(Index, Count);
		for (SizeType It = 0; It < Count; ++It)
		{
			::new (static_cast<void*>(AllocatorData + Index + It)) ElementType(Copy.AllocatorData[It]);
		}
		return Index;
	}
	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		OpenGap(Index, Count);
		std::memset(static_cast<void*>(AllocatorData + Index), 0, sizeof(ElementType) * static_cast<SIZE_T>(Count));
	}
	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		OpenGap(Index, Count);
		for (SizeType It = Index; It < Index + Count; ++It)
		{
			::new (static_cast<void*>(AllocatorData + It)) ElementType;
		}
	}

	// Removing.

	void RemoveAt(SizeType Index, SizeType Count = 1, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		checkf(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum,
			TEXT("Array range out of bounds: %d elements at %d from an array of size %d"), Count, Index, ArrayNum);
		if (Count == 0)
		{
			return;
		}
		// The removed elements are destroyed first, then the tail relocates down into their slots;
		// removing 2 at index 1 from 5 elements moves elements 3 and 4 to indices 1 and 2.
		DestructRange(Index, Count);
		RelocateElements(AllocatorData + Index, AllocatorData + Index + Count, ArrayNum - Index - Count);
		ArrayNum -= Count;
		// The default AllowShrinking is Yes, so a plain RemoveAt may reallocate and invalidate
		// pointers into the array.
		if (AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
	}
	void RemoveAt(SizeType Index, EAllowShrinking AllowShrinking) { RemoveAt(Index, 1, AllowShrinking); }
	void RemoveAt(SizeType Index, SizeType Count, bool bAllowShrinking)
	{
		RemoveAt(Index, Count, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	// Removes a range and fills the hole with the last elements: faster, but the order changes.
	void RemoveAtSwap(SizeType Index, SizeType Count = 1, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		checkf(Count >= 0 && Index >= 0 && Index + Count <= ArrayNum,
			TEXT("Array range out of bounds: %d elements at %d from an array of size %d"), Count, Index, ArrayNum);
		if (Count == 0)
		{
			return;
		}
		DestructRange(Index, Count);
		// The hole is filled from the end, and only the smaller of NumAfterHole and Count elements
		// move. With 6 elements, removing 2 at index 1 moves indices 4 and 5 into 1 and 2 while
		// index 3 stays; the two ranges never overlap.
		const SizeType NumAfterHole = ArrayNum - Index - Count;
		const SizeType NumToMove = NumAfterHole < Count ? NumAfterHole : Count;
		RelocateElements(AllocatorData + Index, AllocatorData + ArrayNum - NumToMove, NumToMove);
		ArrayNum -= Count;
		if (AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
	}
	void RemoveAtSwap(SizeType Index, SizeType Count, bool bAllowShrinking)
	{
		RemoveAtSwap(Index, Count, bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No);
	}

	ElementType Pop(EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		RangeCheck(0);
		// The last element is moved out before RemoveAt destroys its slot; an empty array fails
		// RangeCheck(0).
		ElementType Result = MoveTempIfPossible(AllocatorData[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, AllowShrinking);
		return Result;
	}
	ElementType Pop(bool bAllowShrinking) { return Pop(bAllowShrinking ? EAllowShrinking::Yes : EAllowShrinking::No); }

	// Removes every element equal to Item, keeping the order; returns how many went.
	SizeType Remove(const ElementType& Item)
	{
		// Item may be an element of this array, and RemoveAll move-assigns elements over one
		// another, which could change the value being compared; so a copy is compared instead.
		if (IsInStorage(&Item))
		{
			const ElementType Copy(Item);
			return RemoveAll([&Copy](const ElementType& Element) {
				return Element == Copy;
			});
		}
		return RemoveAll([&Item](const ElementType& Element) {
			return Element == Item;
		});
	}

	SizeType RemoveSingle(const ElementType& Item)
	{
		// Only the first match is removed, through RemoveAt with its default of Yes for shrinking.
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}

	SizeType RemoveSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		if (IsInStorage(&Item))
		{
			const ElementType Copy(Item);
			return RemoveAllSwap(
				[&Copy](const ElementType& Element) {
				return Element == Copy;
				},
				AllowShrinking);
		}
		return RemoveAllSwap(
			[&Item](const ElementType& Element) {
			return Element == Item;
			},
			AllowShrinking);
	}

	SizeType RemoveSingleSwap(const ElementType& Item, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, AllowShrinking);
		return 1;
	}

	// Removes the elements the predicate accepts, keeping the order of the rest.
	template <typename PredicateType>
	SizeType RemoveAll(const PredicateType& Predicate)
	{
		// Compacts with two indices: kept elements are move-assigned down over the gaps, then the
		// leftover tail is destroyed. For [a,x,b,x] with x removed, b goes to index 1, indices 2
		// and 3 are destroyed and 2 is returned. The block is never shrunk here.
		SizeType WriteIndex = 0;
		for (SizeType ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (!Predicate(AllocatorData[ReadIndex]))
			{
				if (WriteIndex != ReadIndex)
				{
					AllocatorData[WriteIndex] = MoveTemp(AllocatorData[ReadIndex]);
				}
				++WriteIndex;
			}
		}
		const SizeType NumRemoved = ArrayNum - WriteIndex;
		DestructRange(WriteIndex, NumRemoved);
		ArrayNum = WriteIndex;
		return NumRemoved;
	}

	template <typename PredicateType>
	SizeType RemoveAllSwap(const PredicateType& Predicate, EAllowShrinking AllowShrinking = EAllowShrinking::Default)
	{
		SizeType NumRemoved = 0;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Predicate(AllocatorData[Index]))
			{
				// Index is not advanced after a removal, because the last element has been swapped
				// into Index and must be tested too; shrinking waits for one check at the end.
				RemoveAtSwap(Index, 1, EAllowShrinking::No);
				++NumRemoved;
			}
			else
			{
				++Index;
			}
		}
		if (AllowShrinking == EAllowShrinking::Yes)
		{
			ShrinkIfWasteful();
		}
		return NumRemoved;
	}

	// Searching.

	[[nodiscard]] SizeType Find(const ElementType& Item) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (AllocatorData[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool Find(const ElementType& Item, SizeType& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}

	[[nodiscard]] SizeType FindLast(const ElementType& Item) const
	{
		// Scans from the end; on an empty array the loop starts at -1 and returns INDEX_NONE at
		// once.
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (AllocatorData[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool FindLast(const ElementType& Item, SizeType& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] SizeType FindLastByPredicate(PredicateType Pred) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Pred(AllocatorData[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType>
	[[nodiscard]] SizeType IndexOfByKey(const KeyType& Key) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			// Compares element == Key, so there must be an operator== taking ElementType on the
			// left and KeyType on the right.
			if (AllocatorData[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] SizeType IndexOfByPredicate(PredicateType Pred) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(AllocatorData[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType>
	[[nodiscard]] ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? AllocatorData + Index : nullptr;
	}
	template <typename KeyType>
	[[nodiscard]] const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? AllocatorData + Index : nullptr;
	}

	template <typename PredicateType>
	[[nodiscard]] ElementType* FindByPredicate(PredicateType Pred)
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? AllocatorData + Index : nullptr;
	}
	template <typename PredicateType>
	[[nodiscard]] const ElementType* FindByPredicate(PredicateType Pred) const
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? AllocatorData + Index : nullptr;
	}

	template <typename ComparisonType>
	[[nodiscard]] bool Contains(const ComparisonType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] bool ContainsByPredicate(PredicateType Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] TArray FilterByPredicate(PredicateType Pred) const
	{
		TArray Result;
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(AllocatorData[Index]))
			{
				Result.Add(AllocatorData[Index]);
			}
		}
		return Result;
	}

	// Sorting; an array of pointers is sorted by the pointed-to values.

	void Sort() { Sort(TLess<>()); }

	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		// std::sort is not stable, so equal elements may change order; StableSort keeps them in
		// order.
		std::sort(AllocatorData, AllocatorData + ArrayNum, TDereferenceWrapper<ElementType, PredicateType>(Predicate));
	}

	void StableSort() { StableSort(TLess<>()); }

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		std::stable_sort(
			AllocatorData, AllocatorData + ArrayNum, TDereferenceWrapper<ElementType, PredicateType>(Predicate));
	}

	void Swap(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		RangeCheck(FirstIndexToSwap);
		RangeCheck(SecondIndexToSwap);
		if (FirstIndexToSwap != SecondIndexToSwap)
		{
			::Swap(AllocatorData[FirstIndexToSwap], AllocatorData[SecondIndexToSwap]);
		}
	}
	void SwapMemory(SizeType FirstIndexToSwap, SizeType SecondIndexToSwap)
	{
		// Here this is the same as Swap: it swaps by value through ::Swap, with the same range
		// checks.
		Swap(FirstIndexToSwap, SecondIndexToSwap);
	}

	// Comparison.

	template <typename OtherAllocator>
	[[nodiscard]] bool operator==(const TArray<ElementType, OtherAllocator>& Other) const
	{
		// Lengths are compared first; capacity and allocator play no part in equality.
		if (ArrayNum != Other.Num())
		{
			return false;
		}
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(AllocatorData[Index] == Other.GetData()[Index]))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration.

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	RangedForIteratorType begin() { return RangedForIteratorType(ArrayNum, AllocatorData); }
	RangedForConstIteratorType begin() const { return RangedForConstIteratorType(ArrayNum, AllocatorData); }
	RangedForIteratorType end() { return RangedForIteratorType(ArrayNum, AllocatorData + ArrayNum); }
	RangedForConstIteratorType end() const { return RangedForConstIteratorType(ArrayNum, AllocatorData + ArrayNum); }

private:
	static SizeType CheckedAdd(SizeType A, SizeType B)
	{
		// The test is written as A <= max - B so that it cannot overflow itself; the message
		// widens to long long to print the sum that would not fit.
		checkf(B >= 0 && A <= std::numeric_limits<SizeType>::max() - B,
			TEXT("Trying to resize TArray to an invalid size of %lld"),
			static_cast<long long>(A) + static_cast<long long>(B));
		return A + B;
	}

	SizeType CalculateSlackGrow(SizeType NumElements) const
	{
		// A first allocation of up to 4 elements gets exactly 4 slots. Otherwise the new size is N
		// + 3N/8 + 16, computed in int64 and clamped to the int32 maximum; 100 elements give 100 +
		// 37 + 16 = 153.
		if (ArrayMax == 0 && NumElements <= 4)
		{
			return 4;
		}
		const int64 Grow = static_cast<int64>(NumElements) + 3 * static_cast<int64>(NumElements) / 8 + 16;
		return Grow > std::numeric_limits<SizeType>::max() ? std::numeric_limits<SizeType>::max()
														   : static_cast<SizeType>(Grow);
	}

	static ElementType* AllocateElements(SizeType Count)
	{
		// Zero elements map to a null block, which FreeElements and RelocateElements treat as
		// nothing to do. The aligned operator new pairs with the aligned delete in FreeElements.
		if (Count == 0)
		{
			return nullptr;
		}
		return static_cast<ElementType*>(
			::operator new(sizeof(ElementType) * static_cast<SIZE_T>(Count), std::align_val_t(alignof(ElementType))));
	}

	static void FreeElements(ElementType* Data)
	{
		if (Data)
		{
			::operator delete(static_cast<void*>(Data), std::align_val_t(alignof(ElementType)));
		}
	}

	// Moves Count elements from Source to Dest (which may overlap when Dest is
	// lower) and ends the lifetime of the sources.
	static void RelocateElements(ElementType* Dest, ElementType* Source, SizeType Count)
	{
		// Returns early for empty moves, in-place moves and a null block.
		if (Count <= 0 || Dest == Source || Dest == nullptr || Source == nullptr)
		{
			return;
		}
		// Trivially copyable types move with one memmove, which handles overlap in either
		// direction.
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			std::memmove(static_cast<void*>(Dest), static_cast<const void*>(Source),
				sizeof(ElementType) * static_cast<SIZE_T>(Count));
		}
		else if (Dest < Source)
		{
			// The forward order used when Dest is lower reads each slot before a later step
			// overwrites it. The backward loop below serves upward shifts such as OpenGap's.
			for (SizeType Index = 0; Index < Count; ++Index)
			{
				::new (static_cast<void*>(Dest + Index)) ElementType(MoveTemp(Source[Index]));
				Source[Index].~ElementType();
			}
		}
		else
		{
			for (SizeType Index = Count - 1; Index >= 0; --Index)
			{
				::new (static_cast<void*>(Dest + Index)) ElementType(MoveTemp(Source[Index]));
				Source[Index].~ElementType();
			}
		}
	}

	void DestructRange(SizeType Index, SizeType Count)
	{
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (SizeType It = Index; It < Index + Count; ++It)
			{
				AllocatorData[It].~ElementType();
			}
		}
	}

	void ResizeTo(SizeType NewMax)
	{
		// Callers pass a NewMax of at least ArrayNum, since all ArrayNum elements are relocated
		// into the new block. With NewMax 0 the old block is freed and the pointer becomes null.
		ElementType* NewData = AllocateElements(NewMax);
		RelocateElements(NewData, AllocatorData, ArrayNum);
		FreeElements(AllocatorData);
		AllocatorData = NewData;
		ArrayMax = NewMax;
	}

	void ShrinkIfWasteful()
	{
		// Shrinks to exactly ArrayNum when less than two thirds is used or the slack is at least
		// 16384 bytes, but only when more than 64 slots are spare or the array is empty. 10 used
		// of 100 shrinks (30 < 200, slack 90); 10 used of 40 does not, because the slack is only
		// 30.
		const SizeType Slack = ArrayMax - ArrayNum;
		const bool bTooMuchSlack =
			ArrayNum * 3 < ArrayMax * 2 || static_cast<SIZE_T>(Slack) * sizeof(ElementType) >= 16384;
		if (bTooMuchSlack && (Slack > 64 || ArrayNum == 0))
		{
			ResizeTo(ArrayNum);
		}
	}

	// Makes room for Count elements at the end without constructing them.
	SizeType AddRaw(SizeType Count)
	{
		checkf(Count >= 0, TEXT("Invalid number of elements to add: %d"), Count);
		const SizeType Index = ArrayNum;
		// ArrayNum rises before the caller constructs the new slots, so each caller must fill them
		// right after this returns. Growth goes through CalculateSlackGrow, so repeated adds
		// reallocate geometrically rather than every time.
		const SizeType NewNum = CheckedAdd(ArrayNum, Count);
		if (NewNum > ArrayMax)
		{
			ResizeTo(CalculateSlackGrow(NewNum));
		}
		ArrayNum = NewNum;
		return Index;
	}

	// Moves the elements from Index on by Count places; the gap is raw memory.
	void OpenGap(SizeType Index, SizeType Count)
	{
		// Index may equal ArrayNum, which appends. After AddRaw the tail moves up by Count, so
		// RelocateElements walks backwards; inserting 2 at index 1 into 4 elements moves indices 1
		// to 3 up to 3 to 5.
		checkf(Index >= 0 && Index <= ArrayNum, TEXT("Array index out of bounds: %d into an array of size %d"), Index,
			ArrayNum);
		const SizeType OldNum = ArrayNum;
		AddRaw(Count);
		RelocateElements(AllocatorData + Index + Count, AllocatorData + Index, OldNum - Index);
	}

	template <typename SourceType>
	void AppendCopies(const SourceType* Source, SizeType Count)
	{
		// Source is read after AddRaw may have reallocated, which is why callers copy sources that
		// lie in this array first. SourceType may differ from ElementType, and each element is
		// copy-constructed from it.
		const SizeType Index = AddRaw(Count);
		for (SizeType It = 0; It < Count; ++It)
		{
			::new (static_cast<void*>(AllocatorData + Index + It)) ElementType(Source[It]);
		}
	}

	// Checks against the whole capacity, not just the live elements.
	bool IsInStorage(const ElementType* Ptr) const { return Ptr >= AllocatorData && Ptr < AllocatorData + ArrayMax; }

	void SwapStorage(TArray& Other)
	{
		::Swap(AllocatorData, Other.AllocatorData);
		::Swap(ArrayNum, Other.ArrayNum);
		::Swap(ArrayMax, Other.ArrayMax);
	}

	// Null whenever ArrayMax is 0. The first ArrayNum slots hold live elements, and the rest up to
	// ArrayMax are raw memory.
	ElementType* AllocatorData = nullptr;
	SizeType ArrayNum = 0;
	SizeType ArrayMax = 0;
};
