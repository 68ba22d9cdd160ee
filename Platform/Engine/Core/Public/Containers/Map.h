/*
 * A key-to-value map built as a thin layer over a TSet of TPair, whose key functions hash and
 * compare only the pair's Key. Every add funnels into Emplace, which hands a fresh pair to the
 * set. The set either replaces the pair with a matching key or appends a new one, and Emplace
 * returns the value stored at the resulting id. Lookups go through the set's hash, whereas
 * FindKey, FilterByPredicate and the array builders walk the pairs in iteration order. Iterators
 * wrap the set's own, so removing through TIterator keeps the set's hash in step.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Set.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Sorting.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>
#include <type_traits>

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapKeyFuncs : BaseKeyFuncs<TPair<KeyType, ValueType>, KeyType, bInAllowDuplicateKeys>
{
	using KeyInitType = const KeyType&;
	using ElementInitType = const TPair<KeyType, ValueType>&;

	// The set takes the pair's Key as its key, so two pairs with equal keys and different values
	// count as the same element.
	static FORCEINLINE KeyInitType GetSetKey(ElementInitType Element) { return Element.Key; }
	static FORCEINLINE bool Matches(KeyInitType A, KeyInitType B) { return A == B; }
	static FORCEINLINE uint32 GetKeyHash(KeyInitType Key) { return GetTypeHash(Key); }
};

// Adds nothing to TDefaultMapKeyFuncs; it is the name TMap's declaration uses for its default key
// functions.
template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs : TDefaultMapKeyFuncs<KeyType, ValueType, bInAllowDuplicateKeys>
{
};

// A map of unique keys to values, stored as a TSet of TPair. Iteration follows
// insertion order while nothing is removed; a removal leaves a hole that the
// next addition fills. Adding an existing key replaces its value in place.
template <typename InKeyType, typename InValueType, typename SetAllocator, typename KeyFuncs>
class TMap
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using ElementSetType = TSet<ElementType, KeyFuncs, SetAllocator>;

	TMap() = default;
	TMap(const TMap&) = default;
	TMap(TMap&&) noexcept = default;
	TMap& operator=(const TMap&) = default;
	TMap& operator=(TMap&&) noexcept = default;

	// Later duplicates in the list win: {{1, A}, {1, B}} leaves one pair holding B.
	TMap(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Pair : InitList)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	[[nodiscard]] int32 Num() const { return Pairs.Num(); }
	[[nodiscard]] bool IsEmpty() const { return Pairs.IsEmpty(); }

	void Empty(int32 ExpectedNumElements = 0) { Pairs.Empty(ExpectedNumElements); }
	void Reset() { Pairs.Reset(); }
	void Reserve(int32 Number) { Pairs.Reserve(Number); }
	void Shrink() { Pairs.Shrink(); }
	void Compact() { Pairs.Compact(); }
	void CompactStable() { Pairs.CompactStable(); }

	// Adding. Each returns the value now stored under the key.

	ValueType& Add(const KeyType& InKey, const ValueType& InValue) { return Emplace(InKey, InValue); }
	ValueType& Add(const KeyType& InKey, ValueType&& InValue) { return Emplace(InKey, MoveTemp(InValue)); }
	ValueType& Add(KeyType&& InKey, const ValueType& InValue) { return Emplace(MoveTemp(InKey), InValue); }
	ValueType& Add(KeyType&& InKey, ValueType&& InValue) { return Emplace(MoveTemp(InKey), MoveTemp(InValue)); }
	// Even when the key exists, its value is replaced with a default-constructed one; FindOrAdd
	// keeps the current value instead.
	ValueType& Add(const KeyType& InKey) { return Emplace(InKey); }
	ValueType& Add(KeyType&& InKey) { return Emplace(MoveTemp(InKey)); }
	ValueType& Add(const ElementType& InPair) { return Emplace(InPair.Key, InPair.Value); }
	ValueType& Add(ElementType&& InPair) { return Emplace(MoveTemp(InPair.Key), MoveTemp(InPair.Value)); }

	template <typename InitKeyType, typename InitValueType>
	ValueType& Emplace(InitKeyType&& InKey, InitValueType&& InValue)
	{
		// The pair is built before the lookup, so key and value are constructed even when the key
		// is already present.
		const FSetElementId Id =
			Pairs.Emplace(ElementType(Forward<InitKeyType>(InKey), Forward<InitValueType>(InValue)));
		return Pairs[Id].Value;
	}

	template <typename InitKeyType>
	ValueType& Emplace(InitKeyType&& InKey)
	{
		const FSetElementId Id = Pairs.Emplace(ElementType(Forward<InitKeyType>(InKey), ValueType()));
		return Pairs[Id].Value;
	}

	ValueType& FindOrAdd(const KeyType& InKey)
	{
		if (ValueType* Found = Find(InKey))
		{
			return *Found;
		}
		// Searching first leaves an existing value untouched; only a missing key gets a
		// default-constructed value.
		return Emplace(InKey);
	}
	ValueType& FindOrAdd(KeyType&& InKey)
	{
		if (ValueType* Found = Find(InKey))
		{
			return *Found;
		}
		return Emplace(MoveTemp(InKey));
	}
	template <typename InitValueType>
	ValueType& FindOrAdd(const KeyType& InKey, InitValueType&& InValue)
	{
		if (ValueType* Found = Find(InKey))
		{
			return *Found;
		}
		return Emplace(InKey, Forward<InitValueType>(InValue));
	}

	template <typename OtherAllocator, typename OtherKeyFuncs>
	void Append(const TMap<KeyType, ValueType, OtherAllocator, OtherKeyFuncs>& Other)
	{
		// A key present in both maps ends up with Other's value.
		for (const ElementType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}
	void Append(TMap&& Other)
	{
		for (ElementType& Pair : Other)
		{
			Add(MoveTemp(Pair.Key), MoveTemp(Pair.Value));
		}
		// The pairs were moved out one by one, so resetting clears the moved-from pairs left in
		// Other.
		Other.Reset();
	}

	// Looking up.

	[[nodiscard]] ValueType* Find(KeyInitType Key)
	{
		ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}
	[[nodiscard]] const ValueType* Find(KeyInitType Key) const
	{
		const ElementType* Pair = Pairs.Find(Key);
		return Pair ? &Pair->Value : nullptr;
	}

	[[nodiscard]] ValueType& FindChecked(KeyInitType Key)
	{
		ValueType* Found = Find(Key);
		checkf(Found != nullptr, TEXT("Key not found in map"));
		return *Found;
	}
	[[nodiscard]] const ValueType& FindChecked(KeyInitType Key) const
	{
		const ValueType* Found = Find(Key);
		checkf(Found != nullptr, TEXT("Key not found in map"));
		return *Found;
	}

	// A copy of the value, or a default-constructed value when the key is absent.
	[[nodiscard]] ValueType FindRef(KeyInitType Key) const
	{
		const ValueType* Found = Find(Key);
		// Returns by value, so the result never refers into the map.
		return Found ? *Found : ValueType();
	}

	// The first key whose value equals Value, or null.
	[[nodiscard]] const KeyType* FindKey(const ValueType& Value) const
	{
		// A linear scan in iteration order, comparing values with ==.
		for (const ElementType& Pair : Pairs)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	[[nodiscard]] bool Contains(KeyInitType Key) const { return Pairs.Contains(Key); }

	// Unlike a standard map, a missing key fails the check instead of inserting one.
	ValueType& operator[](KeyInitType Key) { return FindChecked(Key); }
	const ValueType& operator[](KeyInitType Key) const { return FindChecked(Key); }

	// Removing.

	int32 Remove(KeyInitType Key) { return Pairs.Remove(Key); }

	bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
	{
		const FSetElementId Id = Pairs.FindId(Key);
		if (!Id.IsValidId())
		{
			return false;
		}
		// The value is moved out while its slot is still live, and Remove then destroys the
		// moved-from pair; when the key is absent, OutRemovedValue is left as it was.
		OutRemovedValue = MoveTemp(Pairs[Id].Value);
		Pairs.Remove(Id);
		return true;
	}

	ValueType FindAndRemoveChecked(KeyInitType Key)
	{
		const FSetElementId Id = Pairs.FindId(Key);
		checkf(Id.IsValidId(), TEXT("Key not found in map"));
		ValueType Result = MoveTemp(Pairs[Id].Value);
		Pairs.Remove(Id);
		return Result;
	}

	// Copying out.

	template <typename Allocator>
	void GenerateKeyArray(TArray<KeyType, Allocator>& OutArray) const
	{
		// Emptying with the pair count clears old contents and reserves room in one step.
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Key);
		}
	}

	template <typename Allocator>
	void GenerateValueArray(TArray<ValueType, Allocator>& OutArray) const
	{
		OutArray.Empty(Pairs.Num());
		for (const ElementType& Pair : Pairs)
		{
			OutArray.Add(Pair.Value);
		}
	}

	template <typename Allocator>
	int32 GetKeys(TArray<KeyType, Allocator>& OutKeys) const
	{
		GenerateKeyArray(OutKeys);
		return OutKeys.Num();
	}

	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		// Reset drops earlier keys, so the returned count is this map's key count.
		OutKeys.Reset();
		for (const ElementType& Pair : Pairs)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}

	[[nodiscard]] TArray<ElementType> Array() const { return Pairs.Array(); }

	template <typename PredicateType>
	[[nodiscard]] TMap FilterByPredicate(PredicateType Pred) const
	{
		TMap Result;
		for (const ElementType& Pair : Pairs)
		{
			// The predicate gets the whole pair, so it can test key and value together.
			if (Pred(Pair))
			{
				Result.Add(Pair);
			}
		}
		return Result;
	}

	// Sorting reorders iteration; the map compacts its holes first.

	template <typename PredicateType>
	void KeySort(const PredicateType& Predicate)
	{
		// The comparator holds the predicate by reference, which works because it lives only for
		// this call.
		Pairs.Sort(FKeyComparison<PredicateType>(Predicate));
	}
	template <typename PredicateType>
	void ValueSort(const PredicateType& Predicate)
	{
		Pairs.Sort(FValueComparison<PredicateType>(Predicate));
	}
	template <typename PredicateType>
	void KeyStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort(FKeyComparison<PredicateType>(Predicate));
	}
	template <typename PredicateType>
	void ValueStableSort(const PredicateType& Predicate)
	{
		Pairs.StableSort(FValueComparison<PredicateType>(Predicate));
	}

	// Iteration.

	template <bool bConst>
	class TBaseIterator
	{
	public:
		using SetIteratorType =
			std::conditional_t<bConst, typename ElementSetType::TConstIterator, typename ElementSetType::TIterator>;
		using ItKeyType = std::conditional_t<bConst, const KeyType, KeyType>;
		using ItValueType = std::conditional_t<bConst, const ValueType, ValueType>;
		using ItElementType = std::conditional_t<bConst, const ElementType, ElementType>;

		explicit TBaseIterator(const SetIteratorType& InIt)
			: PairIt(InIt)
		{
		}

		TBaseIterator& operator++()
		{
			++PairIt;
			return *this;
		}
		// The end test; loops take the form `for (auto It = Map.CreateIterator(); It; ++It)`.
		explicit operator bool() const { return (bool)PairIt; }
		bool operator!() const { return !(bool)PairIt; }

		ItKeyType& Key() const { return PairIt->Key; }
		ItValueType& Value() const { return PairIt->Value; }
		ItElementType& operator*() const { return *PairIt; }
		ItElementType* operator->() const { return &*PairIt; }
		FSetElementId GetId() const { return PairIt.GetId(); }

	protected:
		SetIteratorType PairIt;
	};

	class TIterator : public TBaseIterator<false>
	{
	public:
		explicit TIterator(TMap& InMap)
			: TBaseIterator<false>(InMap.Pairs.CreateIterator())
		{
		}

		// Removes the current pair; the next ++ moves on to the one after it.
		void RemoveCurrent() { this->PairIt.RemoveCurrent(); }
	};

	class TConstIterator : public TBaseIterator<true>
	{
	public:
		explicit TConstIterator(const TMap& InMap)
			: TBaseIterator<true>(InMap.Pairs.CreateConstIterator())
		{
		}
	};

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

	// Range-for walks the set's pairs directly, yielding TPair references with Key and Value.
	auto begin() { return Pairs.begin(); }
	auto begin() const { return Pairs.begin(); }
	auto end() { return Pairs.end(); }
	auto end() const { return Pairs.end(); }

private:
	template <typename PredicateType>
	struct FKeyComparison
	{
		explicit FKeyComparison(const PredicateType& InPredicate)
			: Predicate(InPredicate)
		{
		}
		bool operator()(const ElementType& A, const ElementType& B) const
		{
			// Hands the predicate the two keys, not the pairs, so KeySort takes a predicate
			// written for KeyType.
			return TDereferenceWrapper<KeyType, PredicateType>(Predicate)(A.Key, B.Key);
		}
		const PredicateType& Predicate;
	};

	template <typename PredicateType>
	struct FValueComparison
	{
		explicit FValueComparison(const PredicateType& InPredicate)
			: Predicate(InPredicate)
		{
		}
		bool operator()(const ElementType& A, const ElementType& B) const
		{
			// Hands the predicate the two values, so ValueSort takes a predicate written for
			// ValueType.
			return TDereferenceWrapper<ValueType, PredicateType>(Predicate)(A.Value, B.Value);
		}
		const PredicateType& Predicate;
	};

	// The map's only state: every pair lives in this set, and all counts, lookups and iteration
	// come from it.
	ElementSetType Pairs;
};
