// Copyright ZEV. All Rights Reserved.

#include "Misc/TextFilterExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One row of the parameterised test: a filter string, the value it is tested against, and the
// expected verdict in BasicString mode; Name also becomes the gtest case name, so it may hold only
// letters, digits and underscores.
struct FFilterCase
{
	const char* Name;
	const TCHAR* Filter;
	const TCHAR* Value;
	bool bPasses;
};

// The rows show the rules: words next to each other must all match, AND binds tighter than OR, '-'
// negates only at the start of a term, lower-case "or" counts as an ordinary word, and a malformed
// or key/value filter matches nothing.
const FFilterCase FilterCases[] = {
	{"EmptyPassesAll", TEXT(""), TEXT("Garment"), true},
	{"BlankPassesAll", TEXT("   "), TEXT("Garment"), true},
	{"WordInsideValue", TEXT("arm"), TEXT("Garment"), true},
	{"WordIgnoresCase", TEXT("FUR"), TEXT("Fur"), true},
	{"WordMissing", TEXT("Avatar"), TEXT("Garment"), false},
	{"AdjacentWordsAllHold", TEXT("Gar ment"), TEXT("Garment"), true},
	{"AdjacentWordsOneFails", TEXT("Gar Fur"), TEXT("Garment"), false},
	{"QuotedPhraseKeepsSpace", TEXT("\"Blue Coat\""), TEXT("My Blue Coat"), true},
	{"QuotedPhraseNeedsWholePhrase", TEXT("\"Blue Coat\""), TEXT("Blue Red Coat"), false},
	{"OrEitherHolds", TEXT("Fur OR Avatar"), TEXT("Avatar"), true},
	{"OrNeitherHolds", TEXT("Fur | Avatar"), TEXT("Garment"), false},
	{"AndBothHold", TEXT("Gar AND ment"), TEXT("Garment"), true},
	{"AndSymbolOneFails", TEXT("Gar && Fur"), TEXT("Garment"), false},
	{"NotExcludes", TEXT("NOT Fur"), TEXT("Fur"), false},
	{"NotPassesOthers", TEXT("!Fur"), TEXT("Garment"), true},
	{"MinusNegatesATerm", TEXT("-Fur"), TEXT("Fur"), false},
	{"MinusInsideWordIsText", TEXT("T-Shirt"), TEXT("T-Shirt"), true},
	{"AndBindsTighterThanOr", TEXT("Fur OR Gar AND Avatar"), TEXT("Fur"), true},
	{"ParenthesesGroup", TEXT("(Fur OR Gar) AND Avatar"), TEXT("Fur"), false},
	{"LowerCaseOrIsAWord", TEXT("or"), TEXT("Color"), true},
	{"KeyValueRefusedInBasicMode", TEXT("Type=Garment"), TEXT("Type=Garment"), false},
	{"UnclosedQuoteRefused", TEXT("\"Fur"), TEXT("Fur"), false},
	{"UnclosedBracketRefused", TEXT("(Fur"), TEXT("Fur"), false},
	{"DanglingOperatorRefused", TEXT("Fur OR"), TEXT("Fur"), false},
};

// gtest calls this to print a case, so a failure names the row instead of dumping its raw bytes.
void PrintTo(const FFilterCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class TextFilterTest : public ::testing::TestWithParam<FFilterCase>
{
};

TEST_P(TextFilterTest, BasicStringVerdict)
{
	const FFilterCase& Case = GetParam();
	FTextFilterExpressionEvaluator Evaluator(ETextFilterExpressionEvaluatorMode::BasicString);
	Evaluator.SetFilterText(FText::FromString(Case.Filter));
	// The evaluator's error text goes into the failure message, which helps when a refused filter
	// is the cause.
	EXPECT_EQ(Evaluator.TestTextFilter(FBasicStringFilterExpressionContext(Case.Value)), Case.bPasses)
		<< TCHAR_TO_UTF8(*Evaluator.GetFilterErrorText().ToString());
}

// The fourth argument builds each instance's test name from the row's Name.
INSTANTIATE_TEST_SUITE_P(Filters, TextFilterTest, ::testing::ValuesIn(FilterCases),
	[](const ::testing::TestParamInfo<FFilterCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(TextFilter, RefusedFilterSaysWhyAndIsInvalid)
{
	FTextFilterExpressionEvaluator Evaluator(ETextFilterExpressionEvaluatorMode::BasicString);
	Evaluator.SetFilterText(FText::FromString(TEXT("Type=Garment")));
	// In BasicString mode a key/value term makes the whole filter invalid, and an error text
	// explains why.
	EXPECT_EQ(Evaluator.GetFilterType(), ETextFilterExpressionType::Invalid);
	EXPECT_FALSE(Evaluator.GetFilterErrorText().IsEmpty());

	// Setting a valid filter afterwards clears both the invalid type and the error text.
	Evaluator.SetFilterText(FText::FromString(TEXT("Garment")));
	EXPECT_EQ(Evaluator.GetFilterType(), ETextFilterExpressionType::BasicString);
	EXPECT_TRUE(Evaluator.GetFilterErrorText().IsEmpty());
}

// A context that answers key/value terms: Type is "Garment".
class FTypedContext : public ITextFilterExpressionContext
{
public:
	bool TestBasicStringExpression(const FTextFilterString&, const ETextFilterTextComparisonMode) const override
	{
		// Always false, so this context can only pass a filter through its key/value terms.
		return false;
	}
	bool TestComplexExpression(const FName& InKey, const FTextFilterString& InValue,
		const ETextFilterComparisonOperation InOperation, const ETextFilterTextComparisonMode) const override
	{
		// The key has to match exactly as an FName, while the value is compared ignoring case.
		const bool bEqual =
			InKey == FName(TEXT("Type")) && InValue.AsString().Equals(TEXT("Garment"), ESearchCase::IgnoreCase);
		// NotEqual inverts the result, and every other operation is treated as equality.
		return InOperation == ETextFilterComparisonOperation::NotEqual ? !bEqual : bEqual;
	}
};

TEST(TextFilter, ComplexModeHandsKeyValueTermsToTheContext)
{
	FTextFilterExpressionEvaluator Evaluator(ETextFilterExpressionEvaluatorMode::Complex);
	// Complex mode passes key/value terms to the context, and the lower-case value still matches
	// because the context ignores case.
	Evaluator.SetFilterText(FText::FromString(TEXT("Type=garment")));
	EXPECT_EQ(Evaluator.GetFilterType(), ETextFilterExpressionType::Complex);
	EXPECT_TRUE(Evaluator.TestTextFilter(FTypedContext()));
	Evaluator.SetFilterText(FText::FromString(TEXT("Type!=Garment")));
	EXPECT_FALSE(Evaluator.TestTextFilter(FTypedContext()));
	// A basic-string context never matches key/value terms.
	Evaluator.SetFilterText(FText::FromString(TEXT("Type:Garment")));
	EXPECT_FALSE(Evaluator.TestTextFilter(FBasicStringFilterExpressionContext(TEXT("Type:Garment"))));
}
}
