/*
 * A hash set whose elements live in a sparse array of TSetElement, each carrying its value, its
 * bucket and the index of the next element in that bucket's chain. Hash holds one chain head per
 * bucket. Its size is zero or a power of two, so a key's bucket is its hash masked by Hash.Num() -
 * 1. Adding hashes the key and replaces a matching element in place unless duplicates are allowed;
 * otherwise it appends to the sparse array and links the new index at its bucket's head. Sorting
 * or compacting moves elements, so a full relink must follow, since the chains store array
 * indices.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Containers/SparseArray.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <bit>
#include <initializer_list>
#include <type_traits>

// How a set finds the key of an element, compares keys and hashes them.
template <typename ElementType, typename InKeyType, bool bInAllowDuplicateKeys = false>
struct BaseKeyFuncs
{
	using KeyType = InKeyType;
	using KeyInitType = const InKeyType&;
	using ElementInitType = const ElementType&;

	// When true, Emplace skips the search for a matching key, and Remove by key keeps going until
	// no match is left.
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;
};

template <typename ElementType, bool bInAllowDuplicateKeys>
struct DefaultKeyFuncs : BaseKeyFuncs<ElementType, ElementType, bInAllowDuplicateKeys>
{
	using KeyInitType = const ElementType&;
	using ElementInitType = const ElementType&;

	// The element is its own key, compared with == and hashed with GetTypeHash.
	static FORCEINLINE KeyInitType GetSetKey(ElementInitType Element) { return Element; }
	static FORCEINLINE bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
	static FORCEINLINE uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

// Identifies an element of a set by its index in the set's sparse array.
class FSetElementId
{
public:
	FSetElementId() = default;

	// Only tells a found id from INDEX_NONE; TSet::IsValidId also checks that the slot is live.
	[[nodiscard]] bool IsValidId() const { return Index != INDEX_NONE; }
	[[nodiscard]] int32 AsInteger() const { return Index; }
	[[nodiscard]] static FSetElementId FromInteger(int32 Integer) { return FSetElementId(Integer); }
	bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }

private:
	// Private, so ids come only from FromInteger or from the default, which is invalid.
	explicit FSetElementId(int32 InIndex)
		: Index(InIndex)
	{
	}

	int32 Index = INDEX_NONE;
};

template <typename InElementType>
struct TSetElement
{
	// The constraint keeps this forwarding constructor from outranking the copy and move
	// constructors when a TSetElement is passed.
	template <typename ArgType>
	requires(!std::is_same_v<std::decay_t<ArgType>, TSetElement>) explicit TSetElement(ArgType&& Arg)
		: Value(Forward<ArgType>(Arg))
	{
	}
	TSetElement(const TSetElement&) = default;
	TSetElement(TSetElement&&) = default;
	TSetElement& operator=(const TSetElement&) = default;
	TSetElement& operator=(TSetElement&&) = default;

	InElementType Value;
	// Mutable so the hash links can be rewritten through a const reference to the element, as
	// LinkElement and UnlinkElement do.
	mutable int32 HashNextId = INDEX_NONE;
	mutable int32 HashIndex = 0;
};

// A hashed set over a sparse array: iteration follows the sparse array, so a set
// that only grew iterates in insertion order. Adding an element whose key is
// present replaces that element in place.
template <typename InElementType, typename KeyFuncs, typename Allocator>
class TSet
{
	using SetElementType = TSetElement<InElementType>;
	using ElementArrayType = TSparseArray<SetElementType>;

public:
	using ElementType = InElementType;
	using KeyFuncsType = KeyFuncs;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ElementInitType = typename KeyFuncs::ElementInitType;

	TSet() = default;
	// A copy carries the links unchanged; they are array indices, so they hold in the copy as
	// well.
	TSet(const TSet&) = default;
	TSet(TSet&& Other) noexcept
		: Elements(MoveTemp(Other.Elements))
		, Hash(MoveTemp(Other.Hash))
	{
	}
	TSet& operator=(const TSet&) = default;
	TSet& operator=(TSet&& Other) noexcept
	{
		Elements = MoveTemp(Other.Elements);
		Hash = MoveTemp(Other.Hash);
		return *this;
	}

	TSet(std::initializer_list<ElementType> InitList) { Append(InitList); }

	explicit TSet(const TArray<ElementType>& InArray) { Append(InArray); }

	[[nodiscard]] int32 Num() const { return Elements.Num(); }
	[[nodiscard]] bool IsEmpty() const { return Elements.IsEmpty(); }
	[[nodiscard]] int32 GetMaxIndex() const { return Elements.GetMaxIndex(); }
	[[nodiscard]] bool IsValidId(FSetElementId Id) const { return Elements.IsValidIndex(Id.AsInteger()); }

	ElementType& operator[](FSetElementId Id) { return Elements[Id.AsInteger()].Value; }
	const ElementType& operator[](FSetElementId Id) const { return Elements[Id.AsInteger()].Value; }
	ElementType& Get(FSetElementId Id) { return Elements[Id.AsInteger()].Value; }
	const ElementType& Get(FSetElementId Id) const { return Elements[Id.AsInteger()].Value; }

	void Empty(int32 ExpectedNumElements = 0)
	{
		Elements.Empty(ExpectedNumElements);
		Hash.Empty();
	}

	void Reset()
	{
		Elements.Reset();
		// Keeps the bucket count and only empties every chain, so refilling up to the old size
		// needs no rehash; Empty drops the buckets altogether.
		Hash.Init(INDEX_NONE, Hash.Num());
	}

	void Reserve(int32 Number)
	{
		Elements.Reserve(Number);
		// Sizes the buckets for Number elements now, rather than growing them step by step while
		// elements are added.
		ConditionalRehash(Number);
	}

	void Shrink() { Elements.Shrink(); }

	// Closes the holes left by removals; the order of the elements is kept.
	void Compact()
	{
		if (Elements.Compact())
		{
			// Compacting moves elements to new indices, so every chain is rebuilt when the sparse
			// array's Compact returns true.
			Rehash();
		}
	}
	void CompactStable() { Compact(); }

	FSetElementId Add(const ElementType& InElement, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(InElement, bIsAlreadyInSetPtr);
	}
	FSetElementId Add(ElementType&& InElement, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Emplace(MoveTemp(InElement), bIsAlreadyInSetPtr);
	}

	template <typename ArgsType>
	FSetElementId Emplace(ArgsType&& Args, bool* bIsAlreadyInSetPtr = nullptr)
	{
		ElementType NewElement(Forward<ArgsType>(Args));
		const uint32 KeyHash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(NewElement));
		if constexpr (!KeyFuncs::bAllowDuplicateKeys)
		{
			// Skipped when duplicates are allowed, so then every add makes a new element.
			const int32 ExistingIndex = FindIndexByHash(KeyHash, KeyFuncs::GetSetKey(NewElement));
			if (ExistingIndex != INDEX_NONE)
			{
				ElementType& Existing = Elements[ExistingIndex].Value;
				// The old element is destroyed and the new one built in its storage, so the id and
				// hash links stay as they were; this relies on matching keys having equal hashes,
				// which keeps the element in the same bucket.
				Existing.~ElementType();
				::new (static_cast<void*>(&Existing)) ElementType(MoveTemp(NewElement));
				if (bIsAlreadyInSetPtr)
				{
					*bIsAlreadyInSetPtr = true;
				}
				return FSetElementId::FromInteger(ExistingIndex);
			}
		}
		const int32 NewIndex = Elements.Emplace(MoveTemp(NewElement));
		// When the hash grows, RelinkAll has already linked the new element, so linking it here
		// too would put it in its chain twice.
		if (!ConditionalRehash(Elements.Num()))
		{
			LinkElement(NewIndex, KeyHash);
		}
		if (bIsAlreadyInSetPtr)
		{
			*bIsAlreadyInSetPtr = false;
		}
		return FSetElementId::FromInteger(NewIndex);
	}

	template <typename ContainerType>
	void Append(const ContainerType& Container)
	{
		for (const ElementType& Element : Container)
		{
			Add(Element);
		}
	}
	void Append(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Element : InitList)
		{
			Add(Element);
		}
	}

	[[nodiscard]] FSetElementId FindId(KeyInitType Key) const
	{
		// With no buckets there are no elements, so the key isn't hashed at all.
		const int32 Index = Hash.Num() ? FindIndexByHash(KeyFuncs::GetKeyHash(Key), Key) : INDEX_NONE;
		return FSetElementId::FromInteger(Index);
	}

	[[nodiscard]] ElementType* Find(KeyInitType Key)
	{
		const FSetElementId Id = FindId(Key);
		return Id.IsValidId() ? &Elements[Id.AsInteger()].Value : nullptr;
	}
	[[nodiscard]] const ElementType* Find(KeyInitType Key) const
	{
		const FSetElementId Id = FindId(Key);
		return Id.IsValidId() ? &Elements[Id.AsInteger()].Value : nullptr;
	}

	[[nodiscard]] ElementType& FindChecked(KeyInitType Key)
	{
		ElementType* Found = Find(Key);
		checkf(Found, TEXT("Key not found in set"));
		return *Found;
	}

	[[nodiscard]] bool Contains(KeyInitType Key) const { return FindId(Key).IsValidId(); }

	void Remove(FSetElementId Id)
	{
		checkf(IsValidId(Id), TEXT("Invalid set element id %d"), Id.AsInteger());
		// Unlinking comes before removal because UnlinkElement reads the element's HashIndex and
		// HashNextId, which are gone once the slot is removed.
		UnlinkElement(Id.AsInteger());
		Elements.RemoveAt(Id.AsInteger());
	}

	// Removes the elements with this key; returns how many went.
	int32 Remove(KeyInitType Key)
	{
		if (Hash.Num() == 0)
		{
			return 0;
		}
		int32 NumRemoved = 0;
		const uint32 KeyHash = KeyFuncs::GetKeyHash(Key);
		for (;;)
		{
			const int32 Index = FindIndexByHash(KeyHash, Key);
			if (Index == INDEX_NONE)
			{
				break;
			}
			// Each pass looks the key up afresh, since removing an element changes the chain the
			// last search walked.
			UnlinkElement(Index);
			Elements.RemoveAt(Index);
			++NumRemoved;
			if constexpr (!KeyFuncs::bAllowDuplicateKeys)
			{
				break;
			}
		}
		return NumRemoved;
	}

	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		Elements.Sort(FElementCompare<PredicateType>(Predicate));
		// Sorting reorders the sparse array, so the chains are rebuilt from the new indices.
		Rehash();
	}

	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		Elements.StableSort(FElementCompare<PredicateType>(Predicate));
		Rehash();
	}

	[[nodiscard]] TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const SetElementType& Element : Elements)
		{
			Result.Add(Element.Value);
		}
		return Result;
	}

	[[nodiscard]] TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const SetElementType& Element : Elements)
		{
			if (Other.Contains(KeyFuncs::GetSetKey(Element.Value)))
			{
				Result.Add(Element.Value);
			}
		}
		return Result;
	}

	[[nodiscard]] TSet Union(const TSet& Other) const
	{
		TSet Result(*this);
		// For a key in both sets, Add replaces this set's element with Other's.
		Result.Append(Other);
		return Result;
	}

	[[nodiscard]] TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const SetElementType& Element : Elements)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element.Value)))
			{
				Result.Add(Element.Value);
			}
		}
		return Result;
	}

	[[nodiscard]] bool Includes(const TSet& Other) const
	{
		// True when every key of Other is in this set, so any set includes an empty one.
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration.

	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetType = std::conditional_t<bConst, const TSet, TSet>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;
		using ArrayIteratorType =
			std::conditional_t<bConst, typename ElementArrayType::TConstIterator, typename ElementArrayType::TIterator>;

		explicit TBaseIterator(SetType& InSet)
			: Set(&InSet)
			, ElementIt(InSet.Elements)
		{
		}

		TBaseIterator& operator++()
		{
			++ElementIt;
			return *this;
		}
		explicit operator bool() const { return (bool)ElementIt; }
		bool operator!() const { return !(bool)ElementIt; }
		ItElementType& operator*() const { return ElementIt->Value; }
		ItElementType* operator->() const { return &ElementIt->Value; }
		FSetElementId GetId() const { return FSetElementId::FromInteger(ElementIt.GetIndex()); }

	protected:
		SetType* Set;
		ArrayIteratorType ElementIt;
	};

	class TIterator : public TBaseIterator<false>
	{
	public:
		using TBaseIterator<false>::TBaseIterator;

		// Removes the current element; the next ++ moves on to the one after it.
		void RemoveCurrent()
		{
			// As in Remove, unlinking first lets UnlinkElement still read the element's links.
			this->Set->UnlinkElement(this->ElementIt.GetIndex());
			this->ElementIt.RemoveCurrent();
		}
	};

	using TConstIterator = TBaseIterator<true>;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	template <bool bConst>
	class TRangedForIterator
	{
	public:
		using ArrayItType = typename ElementArrayType::template TRangedForIterator<bConst>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		explicit TRangedForIterator(const ArrayItType& InIt)
			: It(InIt)
		{
		}
		// Unwraps the set element so callers see only the value, not its hash links.
		ItElementType& operator*() const { return (*It).Value; }
		ItElementType* operator->() const { return &(*It).Value; }
		TRangedForIterator& operator++()
		{
			++It;
			return *this;
		}
		friend bool operator==(const TRangedForIterator& Lhs, const TRangedForIterator& Rhs)
		{
			return Lhs.It == Rhs.It;
		}

	private:
		ArrayItType It;
	};

	TRangedForIterator<false> begin() { return TRangedForIterator<false>(Elements.begin()); }
	TRangedForIterator<true> begin() const { return TRangedForIterator<true>(Elements.begin()); }
	TRangedForIterator<false> end() { return TRangedForIterator<false>(Elements.end()); }
	TRangedForIterator<true> end() const { return TRangedForIterator<true>(Elements.end()); }

private:
	template <typename PredicateType>
	struct FElementCompare
	{
		explicit FElementCompare(const PredicateType& InPredicate)
			: Predicate(InPredicate)
		{
		}
		bool operator()(const SetElementType& A, const SetElementType& B) const
		{
			return TDereferenceWrapper<ElementType, PredicateType>(Predicate)(A.Value, B.Value);
		}
		const PredicateType& Predicate;
	};

	// Fewer than 4 elements use one bucket, or none when empty. Otherwise the count is the power
	// of two at or above Num/2 + 8: 4 gives 10 and so 16, 20 gives 18 and so 32, and 100 gives 58
	// and so 64.
	static int32 DesiredHashSize(int32 NumElements)
	{
		if (NumElements < 4)
		{
			return NumElements > 0 ? 1 : 0;
		}
		return static_cast<int32>(std::bit_ceil(static_cast<uint32>(NumElements / 2 + 8)));
	}

	int32 FindIndexByHash(uint32 KeyHash, KeyInitType Key) const
	{
		if (Hash.Num() == 0)
		{
			return INDEX_NONE;
		}
		// Masking works because the bucket count is a power of two: with 16 buckets, a hash of
		// 0x2B lands in bucket 11; the chain is then followed through HashNextId until a key
		// matches.
		for (int32 Index = Hash[static_cast<int32>(KeyHash & static_cast<uint32>(Hash.Num() - 1))]; Index != INDEX_NONE;
			 Index = Elements[Index].HashNextId)
		{
			if (KeyFuncs::Matches(KeyFuncs::GetSetKey(Elements[Index].Value), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	void LinkElement(int32 Index, uint32 KeyHash)
	{
		const SetElementType& Element = Elements[Index];
		Element.HashIndex = static_cast<int32>(KeyHash & static_cast<uint32>(Hash.Num() - 1));
		// The element becomes the chain's head and points at the previous head.
		Element.HashNextId = Hash[Element.HashIndex];
		Hash[Element.HashIndex] = Index;
	}

	void UnlinkElement(int32 Index)
	{
		const SetElementType& Element = Elements[Index];
		// Link points at whichever int32 refers to the next element, first the bucket head and
		// then a HashNextId, so the match is spliced out by overwriting that one slot.
		for (int32* Link = &Hash[Element.HashIndex]; *Link != INDEX_NONE; Link = &Elements[*Link].HashNextId)
		{
			if (*Link == Index)
			{
				*Link = Element.HashNextId;
				return;
			}
		}
		// Reached only when the element is missing from its bucket's chain, meaning the links and
		// the array disagree.
		checkNoEntry();
	}

	// Grows the hash when the element count calls for more buckets; true when it rehashed.
	bool ConditionalRehash(int32 NumElements)
	{
		const int32 Desired = DesiredHashSize(NumElements);
		if (Desired > Hash.Num())
		{
			// Init sets every bucket to INDEX_NONE before relinking, so no old chain survives.
			Hash.Init(INDEX_NONE, Desired);
			RelinkAll();
			return true;
		}
		return false;
	}

	void Rehash()
	{
		// Never shrinks the bucket count; it keeps the current size unless the element count calls
		// for more.
		Hash.Init(
			INDEX_NONE, DesiredHashSize(Elements.Num()) > Hash.Num() ? DesiredHashSize(Elements.Num()) : Hash.Num());
		RelinkAll();
	}

	void RelinkAll()
	{
		for (typename ElementArrayType::TConstIterator It(Elements); It; ++It)
		{
			// Each element is pushed at its chain's head, so a chain ends up in reverse index
			// order.
			LinkElement(It.GetIndex(), KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(It->Value)));
		}
	}

	ElementArrayType Elements;
	// Bucket heads as indices into Elements; INDEX_NONE marks an empty bucket.
	TArray<int32> Hash;
};
