/*
 * A pointer-and-count window onto elements owned elsewhere, built from a TArray, another view, a C
 * array or a braced list, and usable only while that storage lives. Indexing and Slice assert on
 * out-of-range input, while Left and Right clamp their count first; searches scan linearly and
 * return INDEX_NONE or null when nothing matches. MakeArrayView deduces the element type, giving a
 * const view for a const TArray or a braced list.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <type_traits>

// A non-owning view of contiguous elements. TConstArrayView<T> is TArrayView<const T>.
template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	TArrayView() = default;

	TArrayView(ElementType* InData, SizeType InCount)
		: DataPtr(InData)
		, ArrayNum(InCount)
	{
		checkf(InCount >= 0, TEXT("Invalid array view size: %d"), InCount);
	}

	// The array-pointer test admits only conversions such as T to const T, so a base-class view
	// can't be laid over derived elements whose size differs.
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]> TArrayView(
		TArray<OtherElementType, Allocator>& Other)
		: DataPtr(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	// Needs a const element type, since a const TArray hands out only const data.
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]> TArrayView(
		const TArray<OtherElementType, Allocator>& Other)
		: DataPtr(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]> TArrayView(
		const TArrayView<OtherElementType>& Other)
		: DataPtr(Other.GetData())
		, ArrayNum(Other.Num())
	{
	}

	// For a braced list passed as an argument: the list, and so the view, lives
	// until the end of the full expression. Never keep such a view.
	TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List) requires std::is_const_v<ElementType>
		: DataPtr(DataOf(List)), ArrayNum(static_cast<SizeType>(List.size()))
	{
	}

	template <SIZE_T N>
	TArrayView(ElementType (&CArray)[N])
		: DataPtr(CArray)
		, ArrayNum(static_cast<SizeType>(N))
	{
	}

	[[nodiscard]] ElementType* GetData() const { return DataPtr; }
	[[nodiscard]] SizeType Num() const { return ArrayNum; }
	[[nodiscard]] bool IsEmpty() const { return ArrayNum == 0; }
	[[nodiscard]] bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }

	ElementType& operator[](SizeType Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Array index out of bounds: %d into an array of size %d"), Index, ArrayNum);
		return DataPtr[Index];
	}

	// Counts from the back: Last() is the final element and Last(1) the one before it; the index
	// goes through operator[], so on an empty view it asserts.
	ElementType& Last(SizeType IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }

	[[nodiscard]] TArrayView Slice(SizeType Index, SizeType InNum) const
	{
		checkf(InNum >= 0 && Index >= 0 && Index + InNum <= ArrayNum,
			TEXT("Array view slice out of bounds: %d elements at %d of %d"), InNum, Index, ArrayNum);
		return TArrayView(DataPtr + Index, InNum);
	}
	// On a view of 5, Left(7) gives all 5 elements and Left(-2) an empty view.
	[[nodiscard]] TArrayView Left(SizeType Count) const { return Slice(0, ClampCount(Count)); }
	[[nodiscard]] TArrayView Right(SizeType Count) const
	{
		// On a view of 5, Right(3) becomes Slice(2, 3), the last three elements.
		return Slice(ArrayNum - ClampCount(Count), ClampCount(Count));
	}

	template <typename KeyType>
	[[nodiscard]] SizeType Find(const KeyType& Item) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (DataPtr[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType>
	[[nodiscard]] SizeType IndexOfByKey(const KeyType& Key) const
	{
		// The same linear scan as Find, matching each element against Key with ==.
		return Find(Key);
	}

	template <typename PredicateType>
	[[nodiscard]] SizeType IndexOfByPredicate(PredicateType Pred) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(DataPtr[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType>
	[[nodiscard]] bool Contains(const KeyType& Item) const
	{
		return Find(Item) != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] bool ContainsByPredicate(PredicateType Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}

	template <typename PredicateType>
	[[nodiscard]] ElementType* FindByPredicate(PredicateType Pred) const
	{
		const SizeType Index = IndexOfByPredicate(Pred);
		// The pointer aims into the viewed storage, not at a copy.
		return Index != INDEX_NONE ? DataPtr + Index : nullptr;
	}

	ElementType* begin() const { return DataPtr; }
	ElementType* end() const { return DataPtr + ArrayNum; }

private:
	static ElementType* DataOf(const std::initializer_list<std::remove_const_t<ElementType>>& List)
	{
		return List.begin();
	}

	// Pins Count into 0..ArrayNum, so the Slice check can't fire from Left or Right.
	SizeType ClampCount(SizeType Count) const { return Count < 0 ? 0 : (Count > ArrayNum ? ArrayNum : Count); }

	ElementType* DataPtr = nullptr;
	SizeType ArrayNum = 0;
};

template <typename ElementType>
TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Count)
{
	return TArrayView<ElementType>(Data, Count);
}

template <typename ElementType, typename Allocator>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Other)
{
	return TArrayView<ElementType>(Other);
}

template <typename ElementType, typename Allocator>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Other)
{
	return TArrayView<const ElementType>(Other);
}

template <typename ElementType>
TArrayView<const ElementType> MakeArrayView(std::initializer_list<ElementType> List)
{
	// The view lies over the list's own storage, so, as with the braced-list constructor, it
	// dangles once the full expression ends.
	return TArrayView<const ElementType>(List.begin(), static_cast<int32>(List.size()));
}
