/*
 * Tests TArray and TArrayView behaviour that engine code relies on. It covers how each removal
 * form shifts or swaps elements and that sorting pointers compares what they point at. It also
 * covers stable ordering, adding elements that alias the array itself, search by key or predicate,
 * and sizing and capacity. Iterator removal is tested, as are the checks that fail on bad indices
 * or on changes during iteration. Each test builds its own arrays.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(TArrayTest, RemoveAtShiftsTheRestDown)
{
	TArray<int32> Array = {0, 1, 2, 3, 4, 5};
	// Removes 2 elements starting at index 1: {0,1,2,3,4,5} becomes {0,3,4,5}.
	Array.RemoveAt(1, 2);
	EXPECT_EQ(Array, (TArray<int32>{0, 3, 4, 5}));
	Array.RemoveAt(3);
	EXPECT_EQ(Array, (TArray<int32>{0, 3, 4}));
	// The last element fills the hole, so {0,3,4} becomes {4,3} and order is not kept.
	Array.RemoveAtSwap(0);
	EXPECT_EQ(Array, (TArray<int32>{4, 3}));
}

TEST(TArrayTest, RemovalForms)
{
	TArray<int32> Array = {1, 2, 1, 3, 1};
	EXPECT_EQ(Array.Remove(1), 3);
	EXPECT_EQ(Array, (TArray<int32>{2, 3}));

	Array = {1, 2, 1, 3};
	EXPECT_EQ(Array.RemoveSingle(1), 1);
	EXPECT_EQ(Array, (TArray<int32>{2, 1, 3}));
	EXPECT_EQ(Array.RemoveSingle(7), 0);

	Array = {1, 2, 3, 4, 5, 6};
	EXPECT_EQ(Array.RemoveAll([](int32 Value) {
		return Value % 2 == 0;
	}),
		3);
	EXPECT_EQ(Array, (TArray<int32>{1, 3, 5}));

	Array = {5, 1, 5, 2};
	// Both 5s go, but swapping scrambles the order, hence the sort before comparing.
	EXPECT_EQ(Array.RemoveSwap(5), 2);
	Array.Sort();
	EXPECT_EQ(Array, (TArray<int32>{1, 2}));

	// Removing an element by a reference into the array itself.
	TArray<FString> Strings = {TEXT("a"), TEXT("b"), TEXT("a")};
	// The key is a reference to the first element. The test expects both "a" entries gone all the
	// same.
	EXPECT_EQ(Strings.Remove(Strings[0]), 2);
	EXPECT_EQ(Strings.Num(), 1);
}

TEST(TArrayTest, SortOfPointersComparesThePointees)
{
	int32 Values[] = {30, 10, 20};
	TArray<int32*> Pointers = {&Values[0], &Values[1], &Values[2]};
	// Orders by pointee, not by address, and the predicate form also receives the int32 values
	// themselves.
	Pointers.Sort();
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[1], 20);
	EXPECT_EQ(*Pointers[2], 30);

	Pointers.Sort([](const int32& A, const int32& B) {
		return A > B;
	});
	EXPECT_EQ(*Pointers[0], 30);
	EXPECT_EQ(*Pointers[2], 10);
}

TEST(TArrayTest, StableSortKeepsEqualElementsInOrder)
{
	struct FItem
	{
		int32 Key;
		int32 Order;
	};
	TArray<FItem> Items = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {2, 4}};
	Items.StableSort([](const FItem& A, const FItem& B) {
		return A.Key < B.Key;
	});
	// Key 1 items come first in their original order (1, 3), then key 2 items in order (0, 2, 4).
	const int32 ExpectedOrder[] = {1, 3, 0, 2, 4};
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		EXPECT_EQ(Items[Index].Order, ExpectedOrder[Index]);
	}
}

TEST(TArrayTest, AddingAnElementOfTheSameArraySurvivesGrowth)
{
	TArray<FString> Strings = {TEXT("first")};
	for (int32 Index = 0; Index < 100; ++Index)
	{
		// Strings[0] lives in storage that Add may reallocate. A hundred adds force several
		// growths, and every copy must still read "first".
		Strings.Add(Strings[0]);
	}
	EXPECT_EQ(Strings.Num(), 101);
	EXPECT_TRUE(Strings.Last().Equals(TEXT("first")));

	TArray<int32> Numbers = {1, 2, 3};
	Numbers.Append(Numbers);
	EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 3, 1, 2, 3}));
	// Numbers[5] is 3 and sits in storage that Insert shifts, yet the value 3 must land at index
	// 0.
	Numbers.Insert(Numbers[5], 0);
	EXPECT_EQ(Numbers[0], 3);
}

TEST(TArrayTest, SearchingAndInserting)
{
	TArray<FString> Names = {TEXT("Shirt"), TEXT("Trousers"), TEXT("Avatar")};
	EXPECT_EQ(Names.Find(TEXT("trousers")), 1) << "FString == ignores case";
	EXPECT_EQ(Names.IndexOfByKey(TEXT("Avatar")), 2);
	EXPECT_EQ(Names.IndexOfByPredicate([](const FString& Name) {
		return Name.StartsWith(TEXT("A"));
	}),
		2);
	ASSERT_NE(Names.FindByKey(TEXT("Shirt")), nullptr);
	EXPECT_EQ(Names.FindByPredicate([](const FString& Name) {
		return Name.Len() > 10;
	}),
		nullptr);
	EXPECT_TRUE(Names.ContainsByPredicate([](const FString& Name) {
		return Name.Len() == 8;
	}));
	EXPECT_EQ(Names
				  .FilterByPredicate([](const FString& Name) {
					  return Name.Len() > 5;
				  })
				  .Num(),
		2);
	// AddUnique finds "Shirt" ignoring case and returns its index 0 without adding. "Hat" is new
	// and lands at index 3.
	EXPECT_EQ(Names.AddUnique(TEXT("SHIRT")), 0);
	EXPECT_EQ(Names.AddUnique(TEXT("Hat")), 3);

	Names.Insert(TEXT("Shoes"), 1);
	EXPECT_TRUE(Names[1].Equals(TEXT("Shoes")));
	EXPECT_TRUE(Names[2].Equals(TEXT("Trousers")));
	// After the insert the order is Shirt, Shoes, Trousers, Avatar, Hat. Pop takes Hat, leaving
	// Avatar last and Trousers one before it.
	EXPECT_TRUE(Names.Pop().Equals(TEXT("Hat")));
	EXPECT_TRUE(Names.Top().Equals(TEXT("Avatar")));
	EXPECT_TRUE(Names.Last(1).Equals(TEXT("Trousers")));
}

TEST(TArrayTest, SizingFunctions)
{
	TArray<int32> Array;
	Array.SetNumZeroed(3);
	EXPECT_EQ(Array, (TArray<int32>{0, 0, 0}));
	Array.SetNum(1);
	EXPECT_EQ(Array.Num(), 1);
	// Returns the index of the first added element, which is 1 after SetNum(1).
	EXPECT_EQ(Array.AddZeroed(2), 1);
	EXPECT_EQ(Array, (TArray<int32>{0, 0, 0}));
	// Index of the new fourth element.
	EXPECT_EQ(Array.AddDefaulted(), 3);
	// Init replaces the whole contents with 2 copies of 7.
	Array.Init(7, 2);
	EXPECT_EQ(Array, (TArray<int32>{7, 7}));

	Array.Reserve(50);
	EXPECT_GE(Array.Max(), 50);
	Array.Reset();
	EXPECT_TRUE(Array.IsEmpty());
	EXPECT_GE(Array.Max(), 50) << "Reset keeps the memory";
	Array.Empty();
	EXPECT_EQ(Array.Max(), 0);

	TArray<FString> Strings;
	Strings.AddZeroed(2);
	// A zeroed FString is a valid empty string, so appending to it works.
	Strings[1] += TEXT("zeroed strings are empty strings");
	EXPECT_TRUE(Strings[0].IsEmpty());
	EXPECT_FALSE(Strings.IsValidIndex(2));
	EXPECT_FALSE(Strings.IsValidIndex(-1));
}

TEST(TArrayTest, IteratorRemovesCurrentAndCarriesOn)
{
	TArray<int32> Array = {1, 2, 3, 4, 5, 6};
	for (auto It = Array.CreateIterator(); It; ++It)
	{
		if (*It % 2 == 0)
		{
			// After a removal, the next ++It must still reach the element that slid into this
			// slot. For {1..6} that leaves {1,3,5}, with nothing skipped.
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Array, (TArray<int32>{1, 3, 5}));

	int32 Sum = 0;
	for (const int32 Value : Array)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 9);
}

TEST(TArrayDeathTest, BoundsAndChangesDuringIterationAreChecked)
{
	TArray<int32> Array = {1, 2, 3};
	EXPECT_DEATH((void)Array[3], "Array index out of bounds: 3 into an array of size 3");
	EXPECT_DEATH((void)Array[-1], "Array index out of bounds: -1");
	EXPECT_DEATH(
		{
			for (int32 Value : Array)
			{
				// Adding during a ranged-for is caught, because growing the array could move its
				// storage under the loop.
				Array.Add(Value);
			}
		},
		"Array has changed during ranged-for iteration");
	TArray<int32> Empty;
	EXPECT_DEATH((void)Empty.Pop(), "out of bounds");
}

TEST(TArrayViewTest, ViewsArraysAndLists)
{
	TArray<int32> Array = {4, 5, 6};
	TArrayView<int32> View(Array);
	View[0] = 40;
	EXPECT_EQ(Array[0], 40);
	// Slice(1, 2) starts at index 1 and takes 2 elements, {5,6}. View's write already made the
	// array {40,5,6}, so Sum(Array) below is 51.
	const TConstArrayView<int32> Slice = MakeArrayView(Array).Slice(1, 2);
	EXPECT_EQ(Slice.Num(), 2);
	EXPECT_EQ(Slice[0], 5);
	EXPECT_TRUE(Slice.Contains(6));

	auto Sum = [](TConstArrayView<int32> Values) {
		int32 Total = 0;
		for (int32 Value : Values)
		{
			Total += Value;
		}
		return Total;
	};
	EXPECT_EQ(Sum({1, 2, 3}), 6);
	EXPECT_EQ(Sum(Array), 51);
	EXPECT_EQ(TArray<int32>(Slice), (TArray<int32>{5, 6}));
}

TEST(TArrayTest, GetRefFormsReturnTheNewElementAcrossGrowth)
{
	// Each add from an empty array reallocates; the returned reference must point into the new storage.
	TArray<FString> Strings;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Rotates among three add-and-return-reference forms so each one is checked across
		// reallocations.
		FString& Added = (Index % 3 == 0) ? Strings.AddDefaulted_GetRef()
			: (Index % 3 == 1)            ? Strings.Emplace_GetRef(TEXT("x"))
										  : Strings.Add_GetRef(FString(TEXT("y")));
		Added = FString::FromInt(Index);
	}
	TArray<int32> Numbers;
	for (int32 Index = 0; Index < 40; ++Index)
	{
		// Each reference is written right after the add, before the next add can reallocate.
		Numbers.AddZeroed_GetRef() = Index;
	}
	ASSERT_EQ(Strings.Num(), 40);
	for (int32 Index = 0; Index < 40; ++Index)
	{
		EXPECT_EQ(Strings[Index], FString::FromInt(Index));
		EXPECT_EQ(Numbers[Index], Index);
	}
}
