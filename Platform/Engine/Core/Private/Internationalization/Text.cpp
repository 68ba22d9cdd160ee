/*
 * Implements a text value whose immutable data (source string, kind, and for localizable texts a
 * namespace and key) is held behind a shared reference, so copies share one block. Numbers are
 * turned into generated texts by FormatInteger or FormatFloating, which print the raw digits and
 * hand them to BuildNumber for trimming, padding, sign and grouping. Format replaces brace tokens
 * through FormatPattern, with a lookup chosen by the overload, and renders each argument through
 * FFormatArgumentValue::ToFormattedString, which itself calls AsNumber. Comparisons look only at
 * the source string. IdenticalTo also accepts two separate localizable texts with equal namespace,
 * key and source.
 */
#include "Internationalization/Text.h"

#include "Containers/FormatToken.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// Inserts ',' between groups of three integral digits.
std::string GroupDigits(const std::string& Digits)
{
	std::string Result;
	const int32 Length = static_cast<int32>(Digits.size());
	for (int32 Index = 0; Index < Length; ++Index)
	{
		// A comma goes wherever a multiple of three digits remains; for "1234567" (length 7) that
		// is before indices 1 and 4, giving "1,234,567".
		if (Index > 0 && (Length - Index) % 3 == 0)
		{
			Result.push_back(',');
		}
		Result.push_back(Digits[static_cast<SIZE_T>(Index)]);
	}
	return Result;
}

// Builds the text of a number from its sign, integral digits and fractional digits.
FString BuildNumber(bool bNegative, std::string Integral, std::string Fraction, const FNumberFormattingOptions& Options)
{
	// Trailing zeros are trimmed only down to MinimumFractionalDigits; with a minimum of 1, "500"
	// becomes "5", and with a minimum of 0 "000" becomes empty, which drops the dot.
	while (static_cast<int32>(Fraction.size()) > Options.MinimumFractionalDigits && !Fraction.empty() &&
		Fraction.back() == '0')
	{
		Fraction.pop_back();
	}
	while (static_cast<int32>(Fraction.size()) < Options.MinimumFractionalDigits)
	{
		Fraction.push_back('0');
	}
	while (static_cast<int32>(Integral.size()) < Options.MinimumIntegralDigits)
	{
		Integral.insert(Integral.begin(), '0');
	}
	// Keeps only the lowest MaximumIntegralDigits digits, so "12345" with a maximum of 3 becomes
	// "345".
	if (static_cast<int32>(Integral.size()) > Options.MaximumIntegralDigits)
	{
		Integral.erase(0, Integral.size() - static_cast<SIZE_T>(Options.MaximumIntegralDigits));
	}
	// Checked after trimming and cutting, so -0.0001 printed with two fraction digits and a
	// minimum of 0 comes out as "0", not "-0".
	const bool bIsZero =
		Integral.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
	std::string Result;
	if (bNegative && !bIsZero)
	{
		Result.push_back('-');
	}
	else if (Options.AlwaysSign)
	{
		// Because this is an else branch, a negative value that rounds to zero gets '+' when
		// AlwaysSign is set.
		Result.push_back('+');
	}
	Result += Options.UseGrouping ? GroupDigits(Integral) : Integral;
	if (!Fraction.empty())
	{
		Result.push_back('.');
		Result += Fraction;
	}
	return FString(Result.c_str());
}

FString FormatInteger(bool bNegative, uint64 Magnitude, const FNumberFormattingOptions* Options)
{
	// A null options pointer means the shared DefaultWithGrouping options.
	const FNumberFormattingOptions& Used = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	return BuildNumber(bNegative, std::to_string(Magnitude), std::string(), Used);
}

FString FormatFloating(double Value, const FNumberFormattingOptions* Options)
{
	const FNumberFormattingOptions& Used = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	// NaN and the infinities ignore every option, so they are never grouped, padded or given a
	// '+'.
	if (std::isnan(Value))
	{
		return TEXT("NaN");
	}
	if (std::isinf(Value))
	{
		return Value < 0 ? TEXT("-Infinity") : TEXT("Infinity");
	}
	// A negative maximum is treated as 0, and snprintf rounds the magnitude to that many fraction
	// digits, e.g. 2.345 with a maximum of 1 prints "2.3".
	const int32 MaxFraction = Used.MaximumFractionalDigits < 0 ? 0 : Used.MaximumFractionalDigits;
	char Buffer[512];
	std::snprintf(Buffer, sizeof(Buffer), "%.*f", MaxFraction, std::fabs(Value));
	const std::string Printed(Buffer);
	const SIZE_T Dot = Printed.find('.');
	// With no dot, as when MaxFraction is 0, substr up to npos takes the whole string as the
	// integral part.
	const std::string Integral = Printed.substr(0, Dot);
	const std::string Fraction = Dot == std::string::npos ? std::string() : Printed.substr(Dot + 1);
	// The sign comes from signbit because only the magnitude was printed; signbit is also set for
	// -0.0, which bIsZero then keeps from showing a minus.
	return BuildNumber(std::signbit(Value), Integral, Fraction, Used);
}

bool IsIdentifierToken(const FString& Token)
{
	// A token counts as a name only if it is non-empty and has no whitespace, braces or backtick.
	if (Token.IsEmpty())
	{
		return false;
	}
	for (const TCHAR Char : Token)
	{
		if (FChar::IsWhitespace(Char) || Char == TEXT('{') || Char == TEXT('}') || Char == TEXT('`'))
		{
			return false;
		}
	}
	return true;
}

// Replaces each {Token} for which Lookup gives a value; a backtick makes the next
// brace literal; unknown arguments stay as written.
template <typename LookupType>
FString FormatPattern(const FString& Pattern, const LookupType& Lookup)
{
	FString Result;
	const TCHAR* Cursor = *Pattern;
	while (*Cursor)
	{
		// A backtick before a brace or backtick emits that character alone, so "`{0}" emits "{"
		// and the "0}" that follows is copied as plain text.
		if (*Cursor == TEXT('`') && (Cursor[1] == TEXT('{') || Cursor[1] == TEXT('}') || Cursor[1] == TEXT('`')))
		{
			Result.AppendChar(Cursor[1]);
			Cursor += 2;
			continue;
		}
		FString Token;
		if (const TCHAR* TokenEnd = UE::Core::Private::ParseFormatToken(Cursor, Token))
		{
			// Aborts the process when a '|' directly follows the token, rather than silently
			// leaving the modifier in the output.
			checkf(
				TokenEnd[1] != TEXT('|'), TEXT("Text format argument modifiers are not supported: \"%s\""), *Pattern);
			if (IsIdentifierToken(Token))
			{
				if (const FFormatArgumentValue* Value = Lookup(Token))
				{
					Result += Value->ToFormattedString();
					Cursor = TokenEnd + 1;
					continue;
				}
			}
		}
		// Anything not substituted above, including a brace whose token fails to parse or has no
		// value, is copied one character at a time.
		Result.AppendChar(*Cursor);
		++Cursor;
	}
	return Result;
}
} // namespace

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	// Built on first use as a function-local static and returned by reference, so callers share
	// one object.
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

// Default texts share the empty singleton's data, so any two default texts are IdenticalTo each
// other by pointer.
FText::FText()
	: Data(GetEmpty().Data)
{
}

FText::FText(TSharedRef<const FTextData> InData)
	: Data(MoveTemp(InData))
{
}

const FText& FText::GetEmpty()
{
	// Never destroyed, so static texts of other modules may copy it at any time.
	static const FText* Empty = new FText(MakeShared<const FTextData>());
	return *Empty;
}

FText FText::Make(FString&& Source, EKind Kind)
{
	// Each call allocates new data, so two texts made from the same string are not IdenticalTo
	// each other unless both are localizable.
	TSharedRef<FTextData> NewData = MakeShared<FTextData>();
	NewData->Source = MoveTemp(Source);
	NewData->Kind = Kind;
	return FText(TSharedRef<const FTextData>(NewData));
}

FText FText::FromString(const FString& String)
{
	// The const& overload copies once and forwards to the move overload.
	return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
	return Make(MoveTemp(String), EKind::Generated);
}

FText FText::FromName(const FName& Val)
{
	return FromString(Val.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	return AsCultureInvariant(FString(String));
}

FText FText::AsCultureInvariant(FString&& String)
{
	return Make(MoveTemp(String), EKind::CultureInvariant);
}

FText FText::AsCultureInvariant(const FText& Text)
{
	return AsCultureInvariant(Text.ToString());
}

FText FText::AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String)
{
	TSharedRef<FTextData> NewData = MakeShared<FTextData>();
	NewData->Source = String;
	NewData->Namespace = Namespace;
	NewData->Key = Key;
	NewData->Kind = EKind::Localizable;
	return FText(TSharedRef<const FTextData>(NewData));
}

FText FText::AsNumber(double Val, const FNumberFormattingOptions* const Options)
{
	return FromString(FormatFloating(Val, Options));
}

FText FText::AsNumber(float Val, const FNumberFormattingOptions* const Options)
{
	return FromString(FormatFloating(static_cast<double>(Val), Options));
}

FText FText::AsNumber(int64 Val, const FNumberFormattingOptions* const Options)
{
	// The magnitude is taken by unsigned negation so the most negative value works: 0 -
	// (uint64)INT64_MIN is 9223372036854775808, which has no int64 form.
	const uint64 Magnitude = Val < 0 ? static_cast<uint64>(0) - static_cast<uint64>(Val) : static_cast<uint64>(Val);
	return FromString(FormatInteger(Val < 0, Magnitude, Options));
}

FText FText::AsNumber(uint64 Val, const FNumberFormattingOptions* const Options)
{
	return FromString(FormatInteger(false, Val, Options));
}

FText FText::Format(const FTextFormat& Fmt, const TArray<FFormatArgumentValue>& InArguments)
{
	return FormatOrderedArray(Fmt, InArguments);
}

FText FText::FormatOrderedArray(const FTextFormat& Fmt, const TArray<FFormatArgumentValue>& InArguments)
{
	return FromString(FormatPattern(
		Fmt.GetSourceText().ToString(), [&InArguments](const FString& Token) -> const FFormatArgumentValue* {
			// Only all-digit tokens are positional; "{01}" gives index 1, while "{a}" is left as
			// written.
			for (const TCHAR Char : Token)
			{
				if (!FChar::IsDigit(Char))
				{
					return nullptr;
				}
			}
			// Up to 9 digits always fit in int32 (999999999); longer tokens give INDEX_NONE, which
			// IsValidIndex rejects, so "{0000000001}" is not substituted.
			const int32 Index = Token.Len() <= 9 ? FCString::Atoi(*Token) : INDEX_NONE;
			return InArguments.IsValidIndex(Index) ? &InArguments[Index] : nullptr;
		}));
}

FText FText::Format(const FTextFormat& Fmt, const TMap<FString, FFormatArgumentValue>& InArguments)
{
	return FromString(FormatPattern(
		Fmt.GetSourceText().ToString(), [&InArguments](const FString& Token) -> const FFormatArgumentValue* {
			// Named arguments are matched by an exact Find on the map key.
			return InArguments.Find(Token);
		}));
}

FText FText::Join(const FText& Delimiter, const TArray<FText>& Args)
{
	FString Result;
	// The delimiter goes only between items; an empty array yields an empty generated text.
	for (int32 Index = 0; Index < Args.Num(); ++Index)
	{
		if (Index > 0)
		{
			Result += Delimiter.ToString();
		}
		Result += Args[Index].ToString();
	}
	return FromString(MoveTemp(Result));
}

const FString& FText::ToString() const
{
	return Data->Source;
}

bool FText::IsEmpty() const
{
	return Data->Source.IsEmpty();
}

bool FText::IsEmptyOrWhitespace() const
{
	// An empty source has no characters to reject, so it counts as whitespace and returns true.
	for (const TCHAR Char : Data->Source)
	{
		if (!FChar::IsWhitespace(Char))
		{
			return false;
		}
	}
	return true;
}

bool FText::EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	// Only the Primary level ignores case; every other level compares case-sensitively.
	const ESearchCase::Type SearchCase =
		ComparisonLevel == ETextComparisonLevel::Primary ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive;
	return Data->Source.Equals(Other.Data->Source, SearchCase);
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return Data->Source.Equals(Other.Data->Source, ESearchCase::IgnoreCase);
}

bool FText::IdenticalTo(const FText& Other) const
{
	// Sharing the same data makes two texts identical whatever their kind; otherwise only
	// localizable texts with equal namespace, key and source are.
	if (Data == Other.Data)
	{
		return true;
	}
	return Data->Kind == EKind::Localizable && Other.Data->Kind == EKind::Localizable &&
		Data->Namespace.Equals(Other.Data->Namespace) && Data->Key.Equals(Other.Data->Key) &&
		Data->Source.Equals(Other.Data->Source);
}

int32 FText::CompareTo(const FText& Other) const
{
	return Data->Source.Compare(Other.Data->Source, ESearchCase::CaseSensitive);
}

int32 FText::CompareToCaseIgnored(const FText& Other) const
{
	return Data->Source.Compare(Other.Data->Source, ESearchCase::IgnoreCase);
}

bool FText::IsCultureInvariant() const
{
	return Data->Kind == EKind::CultureInvariant;
}

bool FText::IsTransient() const
{
	// True for every text made through FromString, which includes numbers, Format, Join, ToUpper
	// and ToLower.
	return Data->Kind == EKind::Generated;
}

bool FText::ShouldGatherForLocalization() const
{
	return Data->Kind == EKind::Localizable;
}

FText FText::ToUpper() const
{
	return FromString(Data->Source.ToUpper());
}

FText FText::ToLower() const
{
	return FromString(Data->Source.ToLower());
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	// The namespace and key are reported only for localizable texts; other kinds give an unset
	// optional.
	return Text.Data->Kind == FText::EKind::Localizable ? TOptional<FString>(Text.Data->Namespace)
														: TOptional<FString>();
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	return Text.Data->Kind == FText::EKind::Localizable ? TOptional<FString>(Text.Data->Key) : TOptional<FString>();
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	return &Text.Data->Source;
}

const FString& FTextInspector::GetDisplayString(const FText& Text)
{
	return Text.Data->Source;
}

bool FTextInspector::ShouldGatherForLocalization(const FText& Text)
{
	return Text.ShouldGatherForLocalization();
}

// A default argument is of Text kind with a default-constructed, and so empty, text.
FFormatArgumentValue::FFormatArgumentValue()
	: Type(EType::Text)
	, IntValue(0)
{
}

FFormatArgumentValue::FFormatArgumentValue(int32 Value)
	: Type(EType::Int)
	, IntValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(uint32 Value)
	: Type(EType::UInt)
	, UIntValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(int64 Value)
	: Type(EType::Int)
	, IntValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(uint64 Value)
	: Type(EType::UInt)
	, UIntValue(Value)
{
}

// long long and unsigned long long map to the same Int and UInt kinds as the fixed-width
// overloads.
FFormatArgumentValue::FFormatArgumentValue(long long Value)
	: Type(EType::Int)
	, IntValue(static_cast<int64>(Value))
{
}

FFormatArgumentValue::FFormatArgumentValue(unsigned long long Value)
	: Type(EType::UInt)
	, UIntValue(static_cast<uint64>(Value))
{
}

FFormatArgumentValue::FFormatArgumentValue(float Value)
	: Type(EType::Float)
	, FloatValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(double Value)
	: Type(EType::Double)
	, DoubleValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(const FText& Value)
	: Type(EType::Text)
	, IntValue(0)
	, TextValue(Value)
{
}

FFormatArgumentValue::FFormatArgumentValue(FText&& Value)
	: Type(EType::Text)
	, IntValue(0)
	, TextValue(MoveTemp(Value))
{
}

FString FFormatArgumentValue::ToFormattedString() const
{
	// Numbers are formatted with AsNumber's default options, the shared DefaultWithGrouping set;
	// texts give their source string.
	switch (Type)
	{
		case EType::Int:
			return FText::AsNumber(IntValue).ToString();
		case EType::UInt:
			return FText::AsNumber(UIntValue).ToString();
		case EType::Float:
			return FText::AsNumber(FloatValue).ToString();
		case EType::Double:
			return FText::AsNumber(DoubleValue).ToString();
		case EType::Text:
			return TextValue.ToString();
	}
	// Reached only when Type holds a value outside the enum.
	checkNoEntry();
}

FTextFormat::FTextFormat() = default;

// Only stores the text; its pattern is scanned again on each Format call.
FTextFormat::FTextFormat(const FText& InText)
	: SourceText(InText)
{
}

FTextFormat FTextFormat::FromString(const FString& InString)
{
	return FTextFormat(FText::FromString(InString));
}

FTextFormat FTextFormat::FromString(FString&& InString)
{
	return FTextFormat(FText::FromString(MoveTemp(InString)));
}
