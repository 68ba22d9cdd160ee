/*
 * Checks that the math types print in the engine's text formats, that InitFromString and
 * FColor::FromHex read those formats back, and that vectors and int points hash well enough to act
 * as set and map keys. Each test builds values directly and compares exact strings or values, so
 * any change to the number of decimals, separators or field names fails here first.
 */
#include "CoreMinimal.h"
#include "MathTestHelpers.h"
#include "Misc/Parse.h"

namespace
{
TEST(MathStringTest, ToStringUsesTheEngineFormats)
{
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	// ToHex writes R, G, B, A as two hex digits each, so 255, 128, 0, 64 gives FF 80 00 40. The
	// transform row swaps "-0.000000" for "0.000000" so a rotation part printed as negative zero
	// still matches.
	const FCase Cases[] = {
		{FVector(1, -2.5, 1000).ToString(), TEXT("X=1.000 Y=-2.500 Z=1000.000")},
		{FVector3f(0.125f, 0, 0).ToString(), TEXT("X=0.125 Y=0.000 Z=0.000")},
		{FVector2D(3, 4).ToString(), TEXT("X=3.000 Y=4.000")},
		{FVector4(1, 2, 3, 4).ToString(), TEXT("X=1.000 Y=2.000 Z=3.000 W=4.000")},
		{FRotator(10, 20.5, -30).ToString(), TEXT("P=10.000000 Y=20.500000 R=-30.000000")},
		{FQuat::Identity.ToString(), TEXT("X=0.000000000 Y=0.000000000 Z=0.000000000 W=1.000000000")},
		{FIntPoint(3, -4).ToString(), TEXT("X=3 Y=-4")},
		{FIntVector(1, 2, 3).ToString(), TEXT("X=1 Y=2 Z=3")},
		{FLinearColor(1, 0.5f, 0, 1).ToString(), TEXT("(R=1.000000,G=0.500000,B=0.000000,A=1.000000)")},
		{FColor(255, 128, 0, 64).ToString(), TEXT("(R=255,G=128,B=0,A=64)")},
		{FColor(255, 128, 0, 64).ToHex(), TEXT("FF800040")},
		{FBox(FVector(0, 0, 0), FVector(1, 1, 1)).ToString(),
			TEXT("IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=1.000 Z=1.000)")},
		{FTransform(FVector(1, 2, 3)).GetScaled(2.0).ToString().Replace(TEXT("-0.000000"), TEXT("0.000000")),
			TEXT("1.000000,2.000000,3.000000|0.000000,0.000000,0.000000|2.000000,2.000000,2.000000")},
	};
	for (const FCase& Case : Cases)
	{
		// The comparison is case-sensitive, so "x=" against "X=" fails; on failure both strings
		// are streamed as UTF-8 for the message.
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected, ESearchCase::CaseSensitive))
			<< TCHAR_TO_UTF8(*Case.Actual) << " vs " << TCHAR_TO_UTF8(Case.Expected);
	}
}

TEST(MathStringTest, InitFromStringReadsWhatToStringWrites)
{
	FVector Vector;
	// Feeding ToString output straight back checks that the reader accepts the writer's
	// three-decimal form.
	EXPECT_TRUE(Vector.InitFromString(FVector(1.5, -2, 3.25).ToString()));
	EXPECT_EQ(Vector, FVector(1.5, -2, 3.25));
	// Fields are found at word starts only, in any order.
	EXPECT_TRUE(Vector.InitFromString(TEXT("Z=3 MaxX=9 X=1 Y=2")));
	EXPECT_EQ(Vector, FVector(1, 2, 3));
	// Returns false because no Z field is present.
	EXPECT_FALSE(Vector.InitFromString(TEXT("X=1 Y=2")));

	FRotator Rotator;
	EXPECT_TRUE(Rotator.InitFromString(FRotator(10, -20, 30).ToString()));
	EXPECT_EQ(Rotator, FRotator(10, -20, 30));

	FLinearColor Color;
	// No A is given, so alpha keeps its default of 1.
	EXPECT_TRUE(Color.InitFromString(TEXT("(R=0.5,G=0.25,B=1)")));
	EXPECT_EQ(Color, FLinearColor(0.5f, 0.25f, 1.f, 1.f));

	FColor Bytes;
	EXPECT_TRUE(Bytes.InitFromString(FColor(1, 2, 3, 4).ToString()));
	EXPECT_EQ(Bytes, FColor(1, 2, 3, 4));
	// A leading '#' is skipped and eight digits fill R, G, B and A.
	EXPECT_EQ(FColor::FromHex(TEXT("#FF800040")), FColor(255, 128, 0, 64));
	// Six digits leave alpha at 255.
	EXPECT_EQ(FColor::FromHex(TEXT("ff8000")), FColor(255, 128, 0, 255));
	// Three digits are widened by doubling each one: F becomes FF = 255, 8 becomes 88 = 136, 0
	// stays 0, and alpha is 255.
	EXPECT_EQ(FColor::FromHex(TEXT("F80")), FColor(255, 136, 0, 255));
	// Text that is not hex yields all four channels zero rather than a failure flag.
	EXPECT_EQ(FColor::FromHex(TEXT("nothex")), FColor(0, 0, 0, 0));

	const FTransform Original(FRotator(10, 20, 30), FVector(1, 2, 3), FVector(1, 2, 3));
	FTransform Parsed;
	EXPECT_TRUE(Parsed.InitFromString(Original.ToString()));
	EXPECT_TRUE(Parsed.Equals(Original, 1e-5));
	// Fails because the string has only two '|'-separated parts where three are written.
	EXPECT_FALSE(Parsed.InitFromString(TEXT("1,2,3|4,5,6")));
}

TEST(MathStringTest, VectorsWorkAsSetAndMapKeys)
{
	TSet<FVector> Points;
	Points.Add(FVector(1, 2, 3));
	Points.Add(FVector(1, 2, 3));
	Points.Add(FVector(3, 2, 1));
	// The second add of an equal vector is dropped, leaving two entries.
	EXPECT_EQ(Points.Num(), 2);
	EXPECT_TRUE(Points.Contains(FVector(3, 2, 1)));

	TMap<FIntPoint, int32> Cells;
	Cells.Add(FIntPoint(1, 2), 5);
	// ASSERT stops the test here if Find returns null, so the dereference below never reads a null
	// pointer.
	ASSERT_NE(Cells.Find(FIntPoint(1, 2)), nullptr);
	EXPECT_EQ(*Cells.Find(FIntPoint(1, 2)), 5);
	EXPECT_EQ(Cells.Find(FIntPoint(2, 1)), nullptr);
}
}
