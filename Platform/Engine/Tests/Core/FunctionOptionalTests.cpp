/*
 * Checks the engine's callable wrappers and TOptional. TFunction copies its callable and can be
 * reassigned, TUniqueFunction accepts move-only captures and is emptied by a move, and
 * TFunctionRef borrows a callable for one call. TOptional is tested for set, reset, default values
 * and comparison.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
int32 Twice(int32 Value)
{
	return Value * 2;
}

int32 CallRef(TFunctionRef<int32(int32)> Function, int32 Value)
{
	return Function(Value);
}
} // namespace

TEST(TFunctionTest, HoldsCopiesAndCallsCallables)
{
	int32 Offset = 10;
	TFunction<int32(int32)> AddOffset = [Offset](int32 Value) {
		return Value + Offset;
	};
	// The copy keeps the lambda with Offset 10 even after AddOffset is reassigned to Twice.
	TFunction<int32(int32)> Copy = AddOffset;
	AddOffset = &Twice;
	EXPECT_EQ(Copy(1), 11);
	EXPECT_EQ(AddOffset(4), 8);

	TFunction<void()> Empty;
	EXPECT_FALSE(Empty.IsSet());
	EXPECT_FALSE(Empty);
	int32 (*NullFunction)(int32) = nullptr;
	// A null function pointer yields an unset TFunction rather than one that would crash when
	// called.
	EXPECT_FALSE(TFunction<int32(int32)>(NullFunction).IsSet());
	EXPECT_DEATH(Empty(), "Attempting to call an unbound TFunction");
}

TEST(TFunctionTest, UniqueFunctionTakesMoveOnlyFunctors)
{
	TUniquePtr<int32> Owned = MakeUnique<int32>(7);
	TUniqueFunction<int32()> Function = [Owned = MoveTemp(Owned)]() {
		return *Owned;
	};
	TUniqueFunction<int32()> Moved = MoveTemp(Function);
	EXPECT_FALSE(Function.IsSet());
	EXPECT_EQ(Moved(), 7);
}

TEST(TFunctionTest, FunctionRefCallsWithoutOwning)
{
	int32 Calls = 0;
	auto Lambda = [&Calls](int32 Value) {
		++Calls;
		return Value + 1;
	};
	EXPECT_EQ(CallRef(Lambda, 1), 2);
	EXPECT_EQ(CallRef(Twice, 3), 6);
	EXPECT_EQ(CallRef(
				  [](int32 Value) {
		return -Value;
				  },
				  3),
		-3);
	// Only the named lambda increments Calls; the free function and the temporary lambda do not.
	EXPECT_EQ(Calls, 1);
}

TEST(TOptionalTest, SetResetAndDefaults)
{
	TOptional<FString> Name;
	EXPECT_FALSE(Name.IsSet());
	EXPECT_TRUE(Name.Get(TEXT("Default")).Equals(TEXT("Default")));
	EXPECT_EQ(Name.GetPtrOrNull(), nullptr);
	Name = FString(TEXT("Shirt"));
	ASSERT_TRUE(Name.IsSet());
	EXPECT_TRUE(Name->Equals(TEXT("Shirt")));
	Name.Emplace(*Name + TEXT("_2"));
	EXPECT_TRUE(Name.GetValue().Equals(TEXT("Shirt_2")));
	// Equal contents compare equal, and the case difference between Shirt_2 and shirt_2 does not
	// matter.
	EXPECT_TRUE(Name == TOptional<FString>(FString(TEXT("shirt_2"))));
	EXPECT_FALSE(Name == TOptional<FString>());
	Name.Reset();
	EXPECT_FALSE(Name);
	EXPECT_DEATH((void)Name.GetValue(), "It is an error to call GetValue\\(\\) on an unset TOptional");
}
