/*
 * Checks FName. Names compare and hash without regard to case and keep the spelling of the first
 * one made. Empty text and any casing of None give NAME_None. FNAME_Find looks a name up without
 * creating it, and FNameLexicalLess sorts by text ignoring case.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

TEST(FNameTest, ComparesAndHashesWithoutCaseKeepingFirstSpelling)
{
	const FName First(TEXT("WeftaTestName_First"));
	const FName Upper(TEXT("WEFTATESTNAME_FIRST"));
	EXPECT_EQ(First, Upper);
	EXPECT_EQ(GetTypeHash(First), GetTypeHash(Upper));
	// Upper prints First's spelling, because First was made first and both share one entry.
	EXPECT_TRUE(Upper.ToString().Equals(TEXT("WeftaTestName_First"), ESearchCase::CaseSensitive));
	EXPECT_NE(First, FName(TEXT("WeftaTestName_Other")));

	TSet<FName> Names;
	Names.Add(FName(TEXT("LogWefta")));
	EXPECT_TRUE(Names.Contains(FName(TEXT("logwefta"))));
	EXPECT_TRUE(Names.Contains(FName("LOGWEFTA")));
}

TEST(FNameTest, NoneForEmptyAndForTheWordNone)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_EQ(FName(), NAME_None);
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName(TEXT("none")).IsNone());
	EXPECT_TRUE(NAME_None == FName(TEXT("None")));
	EXPECT_TRUE(FName(NAME_None).ToString().Equals(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("Something")).IsNone());
}

TEST(FNameTest, ConstructionFormsAndFind)
{
	const FString Text(TEXT("WeftaTestName_FromString"));
	const FName FromString(Text);
	EXPECT_EQ(FromString, FName(TEXT("weftatestname_fromstring")));
	EXPECT_EQ(FName("WeftaTestName_FromString"), FName(Text));
	// FNAME_Find does not create the name, so text never made before yields None.
	EXPECT_TRUE(FName(TEXT("WeftaTestName_NeverMade"), FNAME_Find).IsNone());
	EXPECT_EQ(FName(TEXT("WEFTATESTNAME_FROMSTRING"), FNAME_Find), FName(Text));
	EXPECT_TRUE(FName(Text).GetPlainNameString().Equals(Text));
	EXPECT_TRUE(FName(TEXT("Abc")) == TEXT("aBC"));
}

TEST(FNameTest, LexicalOrderIgnoresCase)
{
	TArray<FName> Names = {FName(TEXT("charlie")), FName(TEXT("Alpha")), FName(TEXT("bravo"))};
	// FNameLexicalLess orders by text ignoring case, so "Alpha" sorts before lowercase "bravo".
	Names.Sort(FNameLexicalLess());
	EXPECT_TRUE(Names[0].ToString().Equals(TEXT("Alpha")));
	EXPECT_TRUE(Names[1].ToString().Equals(TEXT("bravo")));
	EXPECT_TRUE(Names[2].ToString().Equals(TEXT("charlie")));
}
