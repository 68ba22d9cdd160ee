/*
 * Pins down FString behaviour: comparison (where ==, <, hashing and container lookups ignore case
 * but Equals does not by default), Printf and Format output, UTF-8 and wide conversions, path
 * joining, substring and search helpers, and number parsing and printing. Most tests run a table
 * of cases through the same checks, and ToUtf8 turns FStrings into std::string so gtest can print
 * readable values on failure. The death tests check that bad Printf arguments and out-of-range
 * indexing stop with specific messages.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string ToUtf8(const FString& Str)
{
	// The converted buffer is copied into a std::string within the same expression, so the result
	// does not depend on the converter's temporary storage.
	return std::string(TCHAR_TO_UTF8(*Str));
}
} // namespace

TEST(FStringCompare, EqualityLessAndHashIgnoreCaseButEqualsDoesNotByDefault)
{
	struct FCase
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bEqualIgnoringCase;
		bool bEqualExactly;
	};
	// bEqualIgnoringCase is the expected result of ==, != and a case-ignoring Equals, and
	// bEqualExactly is the expected result of plain Equals.
	const FCase Cases[] = {
		{TEXT("Shirt"), TEXT("shirt"), true, false},
		{TEXT("SHIRT"), TEXT("shirt"), true, false},
		{TEXT("Shirt"), TEXT("Shirt"), true, true},
		{TEXT("Shirt"), TEXT("Shirts"), false, false},
		{TEXT(""), TEXT(""), true, true},
		{TEXT("a_1"), TEXT("A_1"), true, false},
	};
	for (const FCase& Case : Cases)
	{
		const FString A(Case.A);
		const FString B(Case.B);
		SCOPED_TRACE(ToUtf8(A) + " vs " + ToUtf8(B));
		EXPECT_EQ(A == B, Case.bEqualIgnoringCase);
		EXPECT_EQ(A == Case.B, Case.bEqualIgnoringCase);
		EXPECT_EQ(A != B, !Case.bEqualIgnoringCase);
		EXPECT_EQ(A.Equals(B), Case.bEqualExactly);
		EXPECT_EQ(A.Equals(B, ESearchCase::IgnoreCase), Case.bEqualIgnoringCase);
		// Whatever the case, < must never hold in both directions.
		EXPECT_FALSE(A < B && B < A);
		if (Case.bEqualIgnoringCase)
		{
			// Strings that are equal ignoring case must hash alike, or case-ignoring map and set
			// lookups would miss them.
			EXPECT_EQ(GetTypeHash(A), GetTypeHash(B));
			EXPECT_FALSE(A < B);
			EXPECT_EQ(A.Compare(B, ESearchCase::IgnoreCase), 0);
		}
	}
	// < ignores case, so "apple" sorts before "Banana"; a case-sensitive order would put 'B' (66)
	// before 'a' (97).
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
	EXPECT_LT(FString(TEXT("B")).Compare(TEXT("a")), 0) << "case-sensitive compare orders upper case first";
}

TEST(FStringCompare, MapAndSetLookupsIgnoreCase)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Garment"), 1);
	// The key matches "Garment" ignoring case, so this Add replaces the value 1 with 2 and keeps a
	// single entry.
	Map.Add(TEXT("GARMENT"), 2);
	EXPECT_EQ(Map.Num(), 1);
	ASSERT_NE(Map.Find(TEXT("garment")), nullptr);
	EXPECT_EQ(*Map.Find(TEXT("garment")), 2);

	TSet<FString> Set;
	Set.Add(TEXT("Avatar"));
	EXPECT_TRUE(Set.Contains(TEXT("aVaTaR")));
	EXPECT_FALSE(Set.Contains(TEXT("Avatars")));
}

TEST(FStringPrintf, FormatsTable)
{
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	const int32 Negative = -1;
	// Each case pairs the Printf output with the exact text it must produce; the arguments must
	// match the types the format asks for, or the call stops as the death test below shows.
	const FCase Cases[] = {
		{FString::Printf(TEXT("%d/%i"), 42, -7), TEXT("42/-7")},
		{FString::Printf(TEXT("%5d|%-5d|%05d"), 42, 42, 42), TEXT("   42|42   |00042")},
		{FString::Printf(TEXT("%+d"), 5), TEXT("+5")},
		{FString::Printf(TEXT("%u"), 4000000000u), TEXT("4000000000")},
		{FString::Printf(TEXT("%ld %lld %llu"), int64(-5), int64(1) << 40, uint64(18446744073709551615ull)),
			TEXT("-5 1099511627776 18446744073709551615")},
		{FString::Printf(TEXT("%x %X %08x"), 255, 255, 48879), TEXT("ff FF 0000beef")},
		{FString::Printf(TEXT("%x"), Negative), TEXT("ffffffff")},
		{FString::Printf(TEXT("%f"), 1.5), TEXT("1.500000")},
		{FString::Printf(TEXT("%.2f"), 3.14159f), TEXT("3.14")},
		{FString::Printf(TEXT("%8.3f|"), -2.5), TEXT("  -2.500|")},
		{FString::Printf(TEXT("%g %g"), 0.0001, 100000.0), TEXT("0.0001 100000")},
		{FString::Printf(TEXT("%e"), 12345.678), TEXT("1.234568e+04")},
		{FString::Printf(TEXT("%c%c"), TEXT('O'), 'k'), TEXT("Ok")},
		{FString::Printf(TEXT("100%%")), TEXT("100%")},
		{FString::Printf(TEXT("[%s]"), TEXT("plain")), TEXT("[plain]")},
		{FString::Printf(TEXT("[%8s][%-8s]"), TEXT("ab"), TEXT("ab")), TEXT("[      ab][ab      ]")},
		{FString::Printf(TEXT("[%.3s]"), TEXT("abcdef")), TEXT("[abc]")},
		{FString::Printf(TEXT("[%*d]"), 4, 7), TEXT("[   7]")},
		{FString::Printf(TEXT("%s"), TEXT("Grüße, ωμέγα")), TEXT("Grüße, ωμέγα")},
		{FString::Printf(TEXT("<%s>"), TEXT("\U0001F9F5 thread")), TEXT("<\U0001F9F5 thread>")},
		{FString::Printf(TEXT("%s=%d"), *FString(TEXT("Count")), 3), TEXT("Count=3")},
	};
	for (const FCase& Case : Cases)
	{
		// Comparing through UTF-8 gives a readable gtest message, and Equals then checks the
		// exact, case-sensitive match.
		EXPECT_EQ(ToUtf8(Case.Actual), ToUtf8(Case.Expected));
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected));
	}
	// Only checks that %p of null prints something; the exact text is not pinned down.
	EXPECT_EQ(FString::Printf(TEXT("%p"), nullptr).IsEmpty(), false);
}

TEST(FStringPrintfDeathTest, MismatchedArgumentsStopWithAMessage)
{
	EXPECT_DEATH((void)FString::Printf(TEXT("%s"), 42), "argument 1 for %s must be a TCHAR string");
	EXPECT_DEATH((void)FString::Printf(TEXT("%d"), 1.5), "must be an integer");
	EXPECT_DEATH((void)FString::Printf(TEXT("%d %d"), 1), "has no argument");
	EXPECT_DEATH((void)FString::Printf(TEXT("%d"), 1, 2), "uses 1 arguments but 2 were given");
	// The regex escapes the parentheses because EXPECT_DEATH matches its message as a regular
	// expression.
	EXPECT_DEATH((void)FString::Printf(TEXT("%s"), "narrow"), "narrow \\(ANSICHAR\\) string");
}

TEST(FStringFormat, OrderedAndNamedArguments)
{
	// {1} is used twice and both places get the same argument.
	EXPECT_EQ(FString::Format(
				  TEXT("{0}/{1}.{1}"), FStringFormatOrderedArguments{FString(TEXT("/Game/Shirt")), TEXT("M_Cotton")}),
		TEXT("/Game/Shirt/M_Cotton.M_Cotton"));
	// The double 0.5 is printed with six fractional digits, as in the output below.
	EXPECT_TRUE(FString::Format(TEXT("{0} of {1} ({2})"), FStringFormatOrderedArguments{3, 10u, 0.5})
					.Equals(TEXT("3 of 10 (0.500000)")));
	// An index with no argument ({5}), a name in ordered mode ({x}) and a lone brace are all left
	// in the output as written.
	EXPECT_TRUE(
		FString::Format(TEXT("{0} {5} {x} {"), FStringFormatOrderedArguments{int64(-4)}).Equals(TEXT("-4 {5} {x} {")));

	FStringFormatNamedArguments Named;
	Named.Add(TEXT("Name"), FString(TEXT("Avatar")));
	Named.Add(TEXT("Frames"), 120);
	EXPECT_TRUE(FString::Format(TEXT("{Name}: {Frames} frames, {Missing}"), Named)
					.Equals(TEXT("Avatar: 120 frames, {Missing}")));
	EXPECT_TRUE(FString::Format(TEXT("{name}"), Named).Equals(TEXT("Avatar")))
		<< "argument names ignore case as FString keys do";
}

TEST(FStringConversion, Utf8AndUtf32RoundTripsWithSurrogatePairs)
{
	struct FCase
	{
		const char* Utf8;
		const wchar_t* Wide;
		// Utf16Length counts UTF-16 code units, so a character outside the basic plane counts 2.
		int32 Utf16Length;
	};
	const FCase Cases[] = {
		{"plain ascii", L"plain ascii", 11},
		{"Grüße", L"Grüße", 5},
		{"\xE2\x82\xAC 5", L"\u20AC 5", 3},
		{"\xF0\x9F\xA7\xB5", L"\U0001F9F5", 2},
		{"a\xF0\x9D\x84\x9E"
		 "b",
			L"a\U0001D11Eb", 4},
		{"", L"", 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Utf8);
		const FString FromUtf8(Case.Utf8);
		const FString FromWide(Case.Wide);
		EXPECT_EQ(FromUtf8.Len(), Case.Utf16Length);
		EXPECT_TRUE(FromUtf8.Equals(FromWide));
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*FromUtf8)), std::string(Case.Utf8));
		EXPECT_EQ(std::wstring(TCHAR_TO_WCHAR(*FromUtf8)), std::wstring(Case.Wide));
		EXPECT_TRUE(FString(UTF8_TO_TCHAR(Case.Utf8)).Equals(FromUtf8));
		EXPECT_TRUE(FString(WCHAR_TO_TCHAR(Case.Wide)).Equals(FromUtf8));
		// The UTF-8 conversion has to reproduce the source's exact byte count.
		EXPECT_EQ(StringCast<UTF8CHAR>(*FromUtf8).Length(), static_cast<int32>(std::string(Case.Utf8).size()));
	}
	// A pair is stored as two UTF-16 units.
	const FString Thread(L"\U0001F9F5");
	EXPECT_EQ(Thread[0], 0xD83E);
	EXPECT_EQ(Thread[1], 0xDDF5);
}

TEST(FStringConversion, InvalidInputBecomesQuestionMarks)
{
	// Each invalid byte becomes a single '?', and the text around it survives.
	EXPECT_TRUE(FString("a\xFF"
						"b")
					.Equals(TEXT("a?b")));
	// Each byte of an incomplete sequence becomes its own '?', which gives two for a two-byte
	// prefix.
	EXPECT_TRUE(FString("\xE2\x82").Equals(TEXT("??"))) << "truncated sequence";
	const TCHAR LoneSurrogate[] = {0xD800, TEXT('x'), 0};
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(LoneSurrogate)), "?x");
	// The narrow conversion is checked against UTF-8 bytes, not a single-byte code page.
	EXPECT_EQ(std::string(TCHAR_TO_ANSI(TEXT("ü"))), "\xC3\xBC") << "narrow text is UTF-8 here";
}

TEST(FStringPath, JoinsWithExactlyOneSlash)
{
	struct FCase
	{
		const TCHAR* Left;
		const TCHAR* Right;
		const TCHAR* Expected;
	};
	// / puts exactly one separator between the parts and treats a trailing backslash as one too;
	// an empty left side adds nothing, and an empty right side still leaves a trailing slash.
	const FCase Cases[] = {
		{TEXT("/Game"), TEXT("Meshes"), TEXT("/Game/Meshes")},
		{TEXT("/Game/"), TEXT("Meshes"), TEXT("/Game/Meshes")},
		{TEXT("/Game"), TEXT("/Meshes"), TEXT("/Game/Meshes")},
		{TEXT("/Game/"), TEXT("/Meshes"), TEXT("/Game/Meshes")},
		{TEXT("C:\\Temp\\"), TEXT("file.dat"), TEXT("C:\\Temp\\file.dat")},
		{TEXT(""), TEXT("Meshes"), TEXT("Meshes")},
		{TEXT("/Game"), TEXT(""), TEXT("/Game/")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE((FString(Case.Left) / Case.Right).Equals(Case.Expected)) << ToUtf8(FString(Case.Left) / Case.Right);
		FString InPlace(Case.Left);
		InPlace /= FString(Case.Right);
		EXPECT_TRUE(InPlace.Equals(Case.Expected));
	}
	FString Self(TEXT("a"));
	// Appending a string to itself has to read the old value before it grows, which gives "a/a".
	Self /= Self;
	EXPECT_TRUE(Self.Equals(TEXT("a/a")));
}

TEST(FStringEdit, SubstringsClampAndSearchesFollowCaseAndDirection)
{
	const FString Path(TEXT("/Game/Garments/Shirt.Shirt"));
	EXPECT_TRUE(Path.Left(5).Equals(TEXT("/Game")));
	EXPECT_TRUE(Path.Left(100).Equals(Path));
	EXPECT_TRUE(Path.Right(5).Equals(TEXT("Shirt")));
	EXPECT_TRUE(Path.LeftChop(6).Equals(TEXT("/Game/Garments/Shirt")));
	EXPECT_TRUE(Path.RightChop(6).Equals(TEXT("Garments/Shirt.Shirt")));
	EXPECT_TRUE(Path.Mid(6, 8).Equals(TEXT("Garments")));
	// Start -3 clamps to 0 and takes 3 away from the count of 5, leaving 2 characters.
	EXPECT_TRUE(Path.Mid(-3, 5).Equals(TEXT("/G"))) << "a negative start counts against the length";
	EXPECT_TRUE(Path.Mid(50).IsEmpty());
	EXPECT_TRUE(Path.LeftChop(100).IsEmpty());

	// "/Game/" is 6 characters and "Garments/" is 9, so the first "Shirt" starts at index 15; the
	// default search ignores case.
	EXPECT_EQ(Path.Find(TEXT("shirt")), 15);
	EXPECT_EQ(Path.Find(TEXT("shirt"), ESearchCase::CaseSensitive), INDEX_NONE);
	// Searching from the end finds the second "Shirt", after the '.' at index 20.
	EXPECT_EQ(Path.Find(TEXT("Shirt"), ESearchCase::CaseSensitive, ESearchDir::FromEnd), 21);
	// Starting at index 1 skips the leading '/', so the next slash is found at 5.
	EXPECT_EQ(Path.Find(TEXT("/"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1), 5);
	EXPECT_TRUE(Path.Contains(TEXT("GARMENTS")));
	EXPECT_TRUE(Path.StartsWith(TEXT("/game")));
	EXPECT_FALSE(Path.StartsWith(TEXT("/game"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Path.EndsWith(TEXT(".shirt")));
	EXPECT_FALSE(Path.StartsWith(TEXT(""))) << "an empty prefix does not match, as in the engine";

	FString Left;
	FString Right;
	// Splitting from the end cuts at the last '/', index 14, and drops the delimiter from both
	// halves.
	ASSERT_TRUE(Path.Split(TEXT("/"), &Left, &Right, ESearchCase::CaseSensitive, ESearchDir::FromEnd));
	EXPECT_TRUE(Left.Equals(TEXT("/Game/Garments")));
	EXPECT_TRUE(Right.Equals(TEXT("Shirt.Shirt")));
	EXPECT_FALSE(Path.Split(TEXT("#"), &Left, &Right));
	EXPECT_TRUE(Left.Equals(TEXT("/Game/Garments"))) << "outputs untouched when not found";

	TArray<FString> Parts;
	// With empty parts culled, only "a" and "b" count; without culling, the empty part between the
	// commas and the one after the trailing comma raise the count to 4.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(",")), 2);
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
	EXPECT_TRUE(Parts[1].IsEmpty());
	// "\r\n" and "\n" each end one line, giving 3.
	EXPECT_EQ(FString(TEXT("one\r\ntwo\nthree")).ParseIntoArrayLines(Parts), 3);
	EXPECT_TRUE(Parts[2].Equals(TEXT("three")));

	EXPECT_TRUE(FString(TEXT("a-B-b")).Replace(TEXT("b"), TEXT("x")).Equals(TEXT("a-x-x")));
	EXPECT_TRUE(FString(TEXT("a-B-b")).Replace(TEXT("b"), TEXT("x"), ESearchCase::CaseSensitive).Equals(TEXT("a-B-x")));
	FString Text(TEXT("aaa"));
	// The scan runs left to right and does not overlap matches, so "aaa" gets one replacement and
	// becomes "ba".
	EXPECT_EQ(Text.ReplaceInline(TEXT("aa"), TEXT("b")), 1);
	EXPECT_TRUE(Text.Equals(TEXT("ba")));

	EXPECT_TRUE(FString(TEXT(" \t Wool Blend \r\n")).TrimStartAndEnd().Equals(TEXT("Wool Blend")));
	EXPECT_TRUE(FString(TEXT("MixedCase_1")).ToUpper().Equals(TEXT("MIXEDCASE_1")));
	EXPECT_TRUE(FString(TEXT("MixedCase_1")).ToLower().Equals(TEXT("mixedcase_1")));
}

TEST(FStringNumbers, ParseAndPrintNumbers)
{
	struct FNumericCase
	{
		const TCHAR* Text;
		bool bNumeric;
	};
	// IsNumeric accepts an optional sign and one decimal point with at least one digit, but no
	// exponent and no trailing letters.
	const FNumericCase NumericCases[] = {
		{TEXT("12"), true},
		{TEXT("-3.5"), true},
		{TEXT("+.5"), true},
		{TEXT("1.2.3"), false},
		{TEXT("1e5"), false},
		{TEXT(""), false},
		{TEXT("-"), false},
		{TEXT("12a"), false},
	};
	for (const FNumericCase& Case : NumericCases)
	{
		EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << ToUtf8(Case.Text);
	}
	// Atoi skips leading blanks and stops at the first non-digit; with no digits at all it gives
	// 0.
	EXPECT_EQ(FCString::Atoi(TEXT(" 42abc")), 42);
	EXPECT_EQ(FCString::Atoi(TEXT("abc")), 0);
	EXPECT_EQ(FCString::Atoi64(TEXT("-9000000000")), -9000000000ll);
	// Atof does read an exponent, even though IsNumeric rejects one.
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("2.5e1")), 25.0f);
	EXPECT_DOUBLE_EQ(FCString::Atod(TEXT("-0.125")), -0.125);
	EXPECT_TRUE(FCString::ToBool(TEXT("True")));
	EXPECT_TRUE(FCString::ToBool(TEXT("1")));
	EXPECT_FALSE(FCString::ToBool(TEXT("False")));

	EXPECT_TRUE(FString::FromInt(-17).Equals(TEXT("-17")));
	struct FFloatCase
	{
		double Value;
		const TCHAR* Expected;
	};
	// SanitizeFloat keeps at least one fractional digit, prints negative zero as "0.0", and cuts
	// 1/3 to six digits.
	const FFloatCase FloatCases[] = {
		{1.0, TEXT("1.0")},
		{0.5, TEXT("0.5")},
		{-2.25, TEXT("-2.25")},
		{-0.0, TEXT("0.0")},
		{100.0, TEXT("100.0")},
		{1.0 / 3.0, TEXT("0.333333")},
	};
	for (const FFloatCase& Case : FloatCases)
	{
		EXPECT_TRUE(FString::SanitizeFloat(Case.Value).Equals(Case.Expected))
			<< ToUtf8(FString::SanitizeFloat(Case.Value));
	}
	// The second argument sets the minimum fractional digits, and 0 drops the ".0".
	EXPECT_TRUE(FString::SanitizeFloat(3.0, 0).Equals(TEXT("3")));
}

TEST(FStringAccess, CharactersAndStorage)
{
	FString Str(TEXT("abc"));
	// Three characters plus the null terminator make 4 elements.
	EXPECT_EQ(Str.GetCharArray().Num(), 4) << "the character array holds the terminating null";
	FString Collected;
	// Iterating covers only the three characters and leaves out the terminator.
	for (TCHAR Char : Str)
	{
		Collected.AppendChar(FChar::ToUpper(Char));
	}
	EXPECT_TRUE(Collected.Equals(TEXT("ABC")));
	const FString Empty;
	ASSERT_NE(*Empty, nullptr);
	EXPECT_EQ((*Empty)[0], 0) << "an empty string still gives a terminated C string";
	// Valid indices for a length of 3 are 0 to 2.
	EXPECT_DEATH((void)Str[3], "String index out of bounds: Index 3 from a string with a length of 3");
}
