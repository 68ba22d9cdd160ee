/*
 * Expands {Token} placeholders in a format string, either by position into an ordered argument
 * list or by name into a map. Both Format overloads give FormatWithLookup a lookup that turns a
 * token's text into an argument or null. FormatWithLookup scans the string and appends each
 * matched argument through FStringFormatArg::ToString.
 */
#include "Containers/UnrealString.h"
#include "Containers/FormatToken.h"
#include "Misc/StringFormatArg.h"

namespace
{
// Replaces each {Token} for which Lookup gives an argument; everything else,
// including unknown tokens and unmatched braces, is copied as written.
template <typename LookupType>
FString FormatWithLookup(const TCHAR* InFormatString, const LookupType& Lookup)
{
	checkf(InFormatString != nullptr, TEXT("Null format string"));
	FString Result;
	const TCHAR* Cursor = InFormatString;
	while (*Cursor)
	{
		FString Token;
		if (const TCHAR* TokenEnd = UE::Core::Private::ParseFormatToken(Cursor, Token))
		{
			if (const FStringFormatArg* Arg = Lookup(Token))
			{
				Result += Arg->ToString();
				// Scanning resumes after TokenEnd, so the token's own text is not copied as well.
				Cursor = TokenEnd + 1;
				continue;
			}
		}
		// Other text advances one character at a time, so a rejected '{' is copied and scanning
		// resumes just after it.
		Result.AppendChar(*Cursor);
		++Cursor;
	}
	return Result;
}
} // namespace

FString FStringFormatArg::ToString() const
{
	switch (Type)
	{
		case Int:
			return FString::Printf(TEXT("%lld"), static_cast<long long>(IntValue));
		case UInt:
			return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(UIntValue));
		case Double:
			return FString::Printf(TEXT("%f"), DoubleValue);
		case String:
			return StringValue;
		case StringLiteral:
			return FString(StringLiteralValue);
	}
	checkNoEntry();
}

FString FString::Format(const TCHAR* InFormatString, const FStringFormatOrderedArguments& InOrderedArguments)
{
	return FormatWithLookup(InFormatString, [&InOrderedArguments](const FString& Token) -> const FStringFormatArg* {
		// Only plain digit strings of at most nine characters count as indices, so Atoi cannot
		// overflow int32. With arguments ("a", "b"), "{1}" gives "b", while "{-1}" or "{x}" stays
		// as written.
		if (Token.IsEmpty() || Token.Len() > 9)
		{
			return nullptr;
		}
		for (const TCHAR Char : Token)
		{
			if (!FChar::IsDigit(Char))
			{
				return nullptr;
			}
		}
		const int32 Index = FCString::Atoi(*Token);
		return InOrderedArguments.IsValidIndex(Index) ? &InOrderedArguments[Index] : nullptr;
	});
}

FString FString::Format(const TCHAR* InFormatString, const FStringFormatNamedArguments& InNamedArguments)
{
	return FormatWithLookup(InFormatString, [&InNamedArguments](const FString& Token) -> const FStringFormatArg* {
		return InNamedArguments.Find(Token);
	});
}
