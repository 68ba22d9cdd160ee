/*
 * Covers TMap, TSet and the tuple types. Tests check iteration order after adds, replacements and
 * removals, the lookup forms, removal through iterators, sorting, and many keys added and removed.
 * They also check set algebra and tuple comparison and hashing. KeysInIterationOrder walks a map
 * with a range-for, so order checks compare its result directly.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
template <typename MapType>
TArray<int32> KeysInIterationOrder(const MapType& Map)
{
	TArray<int32> Keys;
	for (const auto& Pair : Map)
	{
		Keys.Add(Pair.Key);
	}
	return Keys;
}
} // namespace

TEST(TMapTest, IteratesInInsertionOrderAndFillsTheHoleOfARemoval)
{
	TMap<int32, FString> Map;
	const int32 Keys[] = {50, 3, 17, 8, 99, 1, 64, 23, 5, 42};
	for (const int32 Key : Keys)
	{
		Map.Add(Key, FString::FromInt(Key));
	}
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{50, 3, 17, 8, 99, 1, 64, 23, 5, 42}));

	// Replacing a value keeps the key's place.
	Map.Add(17, TEXT("seventeen"));
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{50, 3, 17, 8, 99, 1, 64, 23, 5, 42}));
	EXPECT_TRUE(Map.FindChecked(17).Equals(TEXT("seventeen")));

	// Remove returns the number of entries removed, so a second removal of the same key gives 0.
	EXPECT_EQ(Map.Remove(8), 1);
	EXPECT_EQ(Map.Remove(8), 0);
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{50, 3, 17, 99, 1, 64, 23, 5, 42}));
	// Key 7 takes the slot freed by 8, so it appears where 8 was. With no hole left, 11 goes to
	// the end.
	Map.Add(7, TEXT("7"));
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{50, 3, 17, 7, 99, 1, 64, 23, 5, 42}));
	Map.Add(11, TEXT("11"));
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{50, 3, 17, 7, 99, 1, 64, 23, 5, 42, 11}));

	// Two holes: the most recent is filled first.
	Map.Remove(50);
	// 1000 fills the more recent hole left by 99, and 2000 then fills the slot left by 50.
	Map.Remove(99);
	Map.Add(1000, TEXT("a"));
	Map.Add(2000, TEXT("b"));
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{2000, 3, 17, 7, 1000, 1, 64, 23, 5, 42, 11}));
	for (const int32 Key : {2000, 3, 17, 7, 1000, 1, 64, 23, 5, 42, 11})
	{
		EXPECT_TRUE(Map.Contains(Key)) << Key;
	}
}

TEST(TMapTest, LookupForms)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Shirt"), 1);
	Map.Emplace(TEXT("Avatar"), 2);
	EXPECT_EQ(Map.FindOrAdd(TEXT("Shirt")), 1);
	// FindOrAdd returns a reference to the new default value, so the assignment stores 7.
	Map.FindOrAdd(TEXT("Fur")) = 7;
	EXPECT_EQ(Map.Num(), 3);
	// FindRef returns a default-constructed value (0) for a missing key instead of failing.
	EXPECT_EQ(Map.FindRef(TEXT("Missing")), 0);
	// FString keys match regardless of case, so "fur" finds "Fur", and "AVATAR" below finds
	// "Avatar".
	EXPECT_EQ(Map.FindRef(TEXT("fur")), 7);
	EXPECT_EQ(Map.Find(TEXT("Missing")), nullptr);
	// FindKey searches by value and returns a pointer to the first matching key, or null.
	ASSERT_NE(Map.FindKey(2), nullptr);
	EXPECT_TRUE(Map.FindKey(2)->Equals(TEXT("Avatar")));
	EXPECT_EQ(Map.FindKey(99), nullptr);
	EXPECT_EQ(Map[TEXT("AVATAR")], 2);

	int32 Removed = 0;
	EXPECT_TRUE(Map.RemoveAndCopyValue(TEXT("fur"), Removed));
	EXPECT_EQ(Removed, 7);
	EXPECT_FALSE(Map.Contains(TEXT("Fur")));

	TArray<FString> Keys;
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("Shirt"), TEXT("Avatar")}));
	TArray<int32> Values;
	Map.GenerateValueArray(Values);
	EXPECT_EQ(Values, (TArray<int32>{1, 2}));
	// GetKeys fills the array and returns the number of keys.
	EXPECT_EQ(Map.GetKeys(Keys), 2);

	for (auto& [Key, Value] : Map)
	{
		Value *= 10;
	}
	EXPECT_EQ(Map.FindChecked(TEXT("Shirt")), 10);
	EXPECT_DEATH((void)Map.FindChecked(TEXT("Nothing")), "Key not found in map");
}

TEST(TMapTest, IteratorRemoveCurrentAndSorting)
{
	TMap<int32, int32> Map;
	for (int32 Key = 0; Key < 10; ++Key)
	{
		Map.Add(Key, Key * Key);
	}
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Key() % 3 != 0)
		{
			// An explicit iterator may remove the current entry; of keys 0 to 9, only the
			// multiples of 3 survive.
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{0, 3, 6, 9}));
	EXPECT_EQ(Map.FindChecked(9), 81);

	Map.KeySort([](int32 A, int32 B) {
		return A > B;
	});
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{9, 6, 3, 0}));
	// The values are 0, 9, 36 and 81, so sorting them ascending restores key order 0, 3, 6, 9.
	Map.ValueSort([](int32 A, int32 B) {
		return A < B;
	});
	EXPECT_EQ(KeysInIterationOrder(Map), (TArray<int32>{0, 3, 6, 9}));
	// Lookups still work after the reordering.
	for (const int32 Key : {0, 3, 6, 9})
	{
		EXPECT_EQ(Map.FindChecked(Key), Key * Key);
	}
}

TEST(TMapDeathTest, AddingDuringRangeForIsChecked)
{
	TMap<int32, int32> Map = {{1, 1}, {2, 2}};
	EXPECT_DEATH(
		{
			for (const auto& Pair : Map)
			{
				// Adding through a range-for is detected and aborts with the message below.
				Map.Add(Pair.Key + 10, 0);
			}
		},
		"Container has changed during ranged-for iteration");
}

TEST(TMapTest, ManyKeysSurviveRehashing)
{
	TMap<int64, int32> Map;
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		// Keys are spread out by a multiplier, e.g. Index 3 gives 23757.
		Map.Add(static_cast<int64>(Index) * 7919, Index);
	}
	for (int32 Index = 0; Index < 5000; Index += 2)
	{
		// Every even index is removed, leaving 2500 entries that must still be found after the
		// table changed.
		Map.Remove(static_cast<int64>(Index) * 7919);
	}
	EXPECT_EQ(Map.Num(), 2500);
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		const int32* Found = Map.Find(static_cast<int64>(Index) * 7919);
		if (Index % 2 == 0)
		{
			EXPECT_EQ(Found, nullptr);
		}
		else
		{
			ASSERT_NE(Found, nullptr);
			EXPECT_EQ(*Found, Index);
		}
	}
}

TEST(TSetTest, AddRemoveAndIterationOrder)
{
	TSet<int32> Set = {5, 1, 9};
	bool bAlreadyThere = false;
	// Adding an existing element leaves the set unchanged and reports the duplicate through the
	// out flag.
	Set.Add(1, &bAlreadyThere);
	EXPECT_TRUE(bAlreadyThere);
	EXPECT_EQ(Set.Num(), 3);
	EXPECT_EQ(Set.Array(), (TArray<int32>{5, 1, 9}));
	EXPECT_EQ(Set.Remove(5), 1);
	// 4 takes the slot freed by 5, so it comes first.
	Set.Add(4);
	EXPECT_EQ(Set.Array(), (TArray<int32>{4, 1, 9}));

	for (auto It = Set.CreateIterator(); It; ++It)
	{
		if (*It == 1)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_FALSE(Set.Contains(1));
	EXPECT_EQ(Set.Num(), 2);

	const TSet<int32> Other = {9, 10};
	// {4, 9} intersected with {9, 10} is {9}; the union has 3 elements, and the difference keeps
	// only 4.
	EXPECT_EQ(Set.Intersect(Other).Array(), (TArray<int32>{9}));
	EXPECT_EQ(Set.Union(Other).Num(), 3);
	EXPECT_EQ(Set.Difference(Other).Array(), (TArray<int32>{4}));
	EXPECT_TRUE(Set.Union(Other).Includes(Other));
}

TEST(TSetTest, PointerAndEnumKeys)
{
	enum class EKind : uint8
	{
		Garment,
		Avatar,
	};
	TSet<EKind> Kinds = {EKind::Avatar};
	EXPECT_TRUE(Kinds.Contains(EKind::Avatar));
	EXPECT_FALSE(Kinds.Contains(EKind::Garment));

	int32 A = 0;
	int32 B = 0;
	TMap<const int32*, FString> Owners;
	Owners.Add(&A, TEXT("A"));
	EXPECT_TRUE(Owners.Contains(&A));
	EXPECT_FALSE(Owners.Contains(&B));
}

TEST(TTupleTest, PairsAndTuples)
{
	const TPair<FString, int32> Pair(TEXT("Frames"), 24);
	EXPECT_TRUE(Pair.Key.Equals(TEXT("Frames")));
	EXPECT_EQ(Pair.Value, 24);
	EXPECT_EQ(Pair.Get<1>(), 24);

	const auto Tuple = MakeTuple(1, FString(TEXT("two")), 3.0);
	EXPECT_EQ(Tuple.Get<0>(), 1);
	EXPECT_TRUE(Tuple.Get<1>().Equals(TEXT("two")));
	const auto& [One, Two, Three] = Tuple;
	EXPECT_EQ(One, 1);
	EXPECT_DOUBLE_EQ(Three, 3.0);
	EXPECT_TRUE(Two.Equals(TEXT("two")));
	EXPECT_EQ(MakeTuple(1, 2), MakeTuple(1, 2));
	// Tuples compare element by element; 2 < 3 decides here, whatever follows.
	EXPECT_TRUE(MakeTuple(1, 2, 3) < MakeTuple(1, 3, 0));
	EXPECT_EQ(GetTypeHash(MakeTuple(1, 2, 3)), GetTypeHash(MakeTuple(1, 2, 3)));

	TMap<TPair<int32, int32>, int32> ByPair;
	ByPair.Add(TPair<int32, int32>(1, 2), 12);
	EXPECT_EQ(ByPair.FindRef(TPair<int32, int32>(1, 2)), 12);
	EXPECT_EQ(ByPair.Find(TPair<int32, int32>(2, 1)), nullptr);
	// HashCombine depends on argument order, so swapped inputs hash differently.
	EXPECT_NE(HashCombine(1, 2), HashCombine(2, 1));
}
