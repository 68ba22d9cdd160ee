/*
 * Checks FText: which texts keep a localisation namespace and key, how empty texts and comparisons
 * behave, how numbers are formatted with grouping and rounding, and how ordered and named
 * arguments are substituted by FText::Format. LOCTEXT draws its namespace from the macro defined
 * here, so it must stay defined until the #undef at the end.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "ZEVWeftaTextTest"

TEST(FTextTest, LocalisableTextsKeepNamespaceAndKey)
{
	const FText Label = LOCTEXT("OpenWindow", "Open the window");
	EXPECT_TRUE(Label.ToString().Equals(TEXT("Open the window")));
	EXPECT_TRUE(Label.ShouldGatherForLocalization());
	ASSERT_TRUE(FTextInspector::GetNamespace(Label).IsSet());
	EXPECT_TRUE(FTextInspector::GetNamespace(Label)->Equals(TEXT("ZEVWeftaTextTest")));
	EXPECT_TRUE(FTextInspector::GetKey(Label)->Equals(TEXT("OpenWindow")));

	const FText Other = NSLOCTEXT("ZEVWeftaEditorCommands", "Update", "Update");
	EXPECT_TRUE(FTextInspector::GetNamespace(Other)->Equals(TEXT("ZEVWeftaEditorCommands")));
	EXPECT_TRUE(FTextInspector::GetKey(Other)->Equals(TEXT("Update")));

	struct FCase
	{
		FText Text;
		bool bLocalizable;
		bool bCultureInvariant;
	};
	// Only LOCTEXT or NSLOCTEXT texts gather for localisation; a Format result built from a
	// LOCTEXT pattern does not, and only INVTEXT counts as culture invariant.
	const FCase Cases[] = {
		{FText::FromString(TEXT("Wefta Asset Save Error")), false, false},
		{FText::FromName(FName(TEXT("Shirt"))), false, false},
		{INVTEXT("invariant"), false, true},
		{FText::AsNumber(3), false, false},
		{FText::Format(LOCTEXT("Fmt", "{0}"), 1), false, false},
		{FText::GetEmpty(), false, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Text.ShouldGatherForLocalization(), Case.bLocalizable) << TCHAR_TO_UTF8(*Case.Text.ToString());
		EXPECT_EQ(Case.Text.IsCultureInvariant(), Case.bCultureInvariant);
		// A namespace is present exactly when the text gathers for localisation.
		EXPECT_EQ(FTextInspector::GetNamespace(Case.Text).IsSet(), Case.bLocalizable);
	}
}

TEST(FTextTest, ComparisonAndEmptiness)
{
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText::FromString(TEXT(" \t")).IsEmptyOrWhitespace());
	EXPECT_FALSE(FText::FromString(TEXT(" a ")).IsEmptyOrWhitespace());
	// EqualTo compares only the displayed strings, case-sensitively, whatever the texts came from.
	EXPECT_TRUE(FText::FromString(TEXT("Shirt")).EqualTo(LOCTEXT("Shirt", "Shirt")));
	EXPECT_FALSE(FText::FromString(TEXT("Shirt")).EqualTo(FText::FromString(TEXT("shirt"))));
	EXPECT_TRUE(FText::FromString(TEXT("Shirt")).EqualToCaseIgnored(FText::FromString(TEXT("shirt"))));
	// Two LOCTEXTs with the same namespace and key are identical, but two separately built
	// FromString texts are not, even with equal strings.
	EXPECT_TRUE(LOCTEXT("Same", "Text").IdenticalTo(LOCTEXT("Same", "Text")));
	EXPECT_FALSE(FText::FromString(TEXT("Text")).IdenticalTo(FText::FromString(TEXT("Text"))));
}

TEST(FTextTest, NumbersUseGroupingAndAtMostThreeFractionalDigits)
{
	struct FCase
	{
		FText Text;
		const TCHAR* Expected;
	};
	FNumberFormattingOptions TwoDigits;
	TwoDigits.SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
	// Digits are grouped in threes and the fraction is rounded to at most three digits with
	// trailing zeros dropped, so 3.14159 becomes 3.142 and -0.0001 becomes 0 without its sign.
	const FCase Cases[] = {
		{FText::AsNumber(0), TEXT("0")},
		{FText::AsNumber(1234567), TEXT("1,234,567")},
		{FText::AsNumber(-1234), TEXT("-1,234")},
		{FText::AsNumber(999), TEXT("999")},
		{FText::AsNumber(uint64(18446744073709551615ull)), TEXT("18,446,744,073,709,551,615")},
		{FText::AsNumber(1.5), TEXT("1.5")},
		{FText::AsNumber(3.14159), TEXT("3.142")},
		{FText::AsNumber(2.0f), TEXT("2")},
		{FText::AsNumber(-0.0001), TEXT("0")},
		{FText::AsNumber(12345.678), TEXT("12,345.678")},
		{FText::AsNumber(1234, &FNumberFormattingOptions::DefaultNoGrouping()), TEXT("1234")},
		{FText::AsNumber(0.5, &TwoDigits), TEXT("0.50")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Text.ToString().Equals(Case.Expected)) << TCHAR_TO_UTF8(*Case.Text.ToString());
	}
}

TEST(FTextTest, FormatWithOrderedAndNamedArguments)
{
	const FText Ordered =
		FText::Format(LOCTEXT("Progress", "Saving {0} of {1}: {2}"), 3, 1200, FText::FromString(TEXT("Shirt")));
	// Numeric arguments are formatted like AsNumber, so 1200 comes out grouped as 1,200.
	EXPECT_TRUE(Ordered.ToString().Equals(TEXT("Saving 3 of 1,200: Shirt")));

	FFormatNamedArguments Named;
	Named.Add(TEXT("Name"), FText::FromString(TEXT("Avatar")));
	Named.Add(TEXT("Frames"), 24);
	const FText Result = FText::Format(LOCTEXT("Named", "{Name} has {Frames} frames{Missing}"), Named);
	// A named argument that is not supplied stays in the output as literal text.
	EXPECT_TRUE(Result.ToString().Equals(TEXT("Avatar has 24 frames{Missing}")));

	// A backtick escapes the next brace, so the first {0} comes out literally and only the second
	// is replaced.
	EXPECT_TRUE(FText::Format(INVTEXT("`{0`} = {0}"), 5).ToString().Equals(TEXT("{0} = 5")));
	EXPECT_TRUE(FText::Format(INVTEXT("{1}{0}{1}"), FText::FromString(TEXT("a")), FText::FromString(TEXT("b")))
					.ToString()
					.Equals(TEXT("bab")));
	EXPECT_DEATH((void)FText::Format(INVTEXT("{0}|plural(one=,other=s)"), 2), "argument modifiers are not supported");
}

#undef LOCTEXT_NAMESPACE
