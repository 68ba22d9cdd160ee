/*
 * Keeps the text in a TArray<TCHAR> that is either empty or holds the characters followed by one
 * null, and Len, IsEmpty and operator* accept both forms. Most operations are only declared here;
 * the inline ones reduce to Append, PathAppend, Find, Concat or FCString calls on the raw buffer.
 * The comparison operators ignore case, while Equals and Compare default to case-sensitive and the
 * search, prefix and replace functions default to ignoring case. Concatenation with an rvalue left
 * side appends into that string and returns it, reusing its buffer.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Map.h"
#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"
#include "Misc/PrintfArg.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <array>
#include <type_traits>

// Declared ahead so that the argument aliases can name it; its definition is included at the end
// of this file, once FString is complete.
struct FStringFormatArg;
using FStringFormatOrderedArguments = TArray<FStringFormatArg>;
using FStringFormatNamedArguments = TMap<FString, FStringFormatArg>;

// The engine's string: UTF-16 code units (TCHAR) with a terminating null while
// not empty. Comparison with ==, < and hashing ignore case (ASCII letters), as
// in the engine; Equals and Compare take the search case explicitly.
class CORE_API FString
{
public:
	using ElementType = TCHAR;
	using DataType = TArray<TCHAR>;

	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	FString(const TCHAR* Str);
	// Narrow strings are read as UTF-8.
	FString(const ANSICHAR* Str);
	// Wide strings are UTF-32 on this platform; characters outside the BMP become surrogate pairs.
	FString(const WIDECHAR* Str);
	FString(const UTF32CHAR* Str);
	// Takes InCount characters from InSrc, so the source need not be null-terminated; Chr relies
	// on this with a single character.
	explicit FString(int32 InCount, const TCHAR* InSrc);
	explicit FString(int32 InCount, const ANSICHAR* InSrc);
	explicit FString(int32 InCount, const WIDECHAR* InSrc);

	FString& operator=(const TCHAR* Str);

	// Access.

	[[nodiscard]] FORCEINLINE const TCHAR* operator*() const { return Data.Num() ? Data.GetData() : TEXT(""); }
	[[nodiscard]] FORCEINLINE DataType& GetCharArray() { return Data; }
	[[nodiscard]] FORCEINLINE const DataType& GetCharArray() const { return Data; }
	// An array that is empty or holds only the null gives 0; otherwise the null is excluded, so
	// {'a','b',0} gives 2.
	[[nodiscard]] FORCEINLINE int32 Len() const { return Data.Num() ? Data.Num() - 1 : 0; }
	// A Num of 1 is a lone terminator, hence the test is <= 1 rather than == 0.
	[[nodiscard]] FORCEINLINE bool IsEmpty() const { return Data.Num() <= 1; }
	[[nodiscard]] FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

	// Valid indices stop before the terminator, so Len() itself fails the check.
	FORCEINLINE TCHAR& operator[](int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %d from a string with a length of %d"),
			Index, Len());
		return Data.GetData()[Index];
	}
	FORCEINLINE const TCHAR& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %d from a string with a length of %d"),
			Index, Len());
		return Data.GetData()[Index];
	}

	// Range-for over the characters, without the terminating null.
	TCHAR* begin() { return Data.GetData(); }
	const TCHAR* begin() const { return Data.GetData(); }
	// Stops before the null; for an empty Data, begin and end both come from GetData with offset
	// 0.
	TCHAR* end() { return Data.GetData() + Len(); }
	const TCHAR* end() const { return Data.GetData() + Len(); }

	void Empty(int32 Slack = 0) { Data.Empty(Slack); }
	void Reset(int32 NewReservedSize = 0);
	void Shrink() { Data.Shrink(); }
	void Reserve(int32 CharacterCount);

	// Appending.

	FString& Append(const TCHAR* Text, int32 Count);
	FString& Append(const TCHAR* Text);
	// Passes Len, so the other string's terminator is not counted.
	FString& Append(const FString& Text) { return Append(Text.Data.GetData(), Text.Len()); }
	FString& AppendChar(TCHAR InChar) { return Append(&InChar, 1); }
	FString& AppendChars(const TCHAR* Text, int32 Count) { return Append(Text, Count); }
	FString& AppendInt(int32 InNum);

	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(TCHAR InChar) { return AppendChar(InChar); }

	// Both operands are const, so Concat builds a new string from the two buffers and their
	// lengths.
	friend FString operator+(const FString& Lhs, const FString& Rhs)
	{
		return Concat(*Lhs, Lhs.Len(), *Rhs, Rhs.Len());
	}
	// Lhs is a temporary, so appending into it and moving it out saves a copy: in A + B + C, the
	// sum A + B is extended with C.
	friend FString operator+(FString&& Lhs, const FString& Rhs)
	{
		Lhs.Append(Rhs);
		return MoveTemp(Lhs);
	}
	friend FString operator+(const FString& Lhs, const TCHAR* Rhs)
	{
		return Concat(*Lhs, Lhs.Len(), Rhs, FCString::Strlen(Rhs));
	}
	friend FString operator+(FString&& Lhs, const TCHAR* Rhs)
	{
		Lhs.Append(Rhs);
		return MoveTemp(Lhs);
	}
	friend FString operator+(const TCHAR* Lhs, const FString& Rhs)
	{
		return Concat(Lhs, FCString::Strlen(Lhs), *Rhs, Rhs.Len());
	}

	// Path joining: exactly one '/' between the two parts. An empty left side
	// adds nothing; an empty right side leaves a trailing '/'.
	FString& PathAppend(const TCHAR* Str, int32 StrLength);
	// Strlen measures Str, so it must be null-terminated; the FString form uses its stored length.
	FString& operator/=(const TCHAR* Str) { return PathAppend(Str, FCString::Strlen(Str)); }
	FString& operator/=(const FString& Str) { return PathAppend(*Str, Str.Len()); }
	friend FString operator/(const FString& Lhs, const TCHAR* Rhs)
	{
		FString Result(Lhs);
		Result /= Rhs;
		return Result;
	}
	friend FString operator/(const FString& Lhs, const FString& Rhs) { return Lhs / *Rhs; }
	friend FString operator/(FString&& Lhs, const TCHAR* Rhs)
	{
		Lhs /= Rhs;
		return MoveTemp(Lhs);
	}
	friend FString operator/(FString&& Lhs, const FString& Rhs)
	{
		Lhs /= Rhs;
		return MoveTemp(Lhs);
	}
	// Wraps the raw left side in an FString first, then joins as the const form does.
	friend FString operator/(const TCHAR* Lhs, const FString& Rhs) { return FString(Lhs) / Rhs; }

	// Comparison.

	[[nodiscard]] bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	[[nodiscard]] int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	// FString("Abc") == FString("aBC") is true, although Equals with its default case is false.
	friend bool operator==(const FString& Lhs, const FString& Rhs) { return Lhs.Equals(Rhs, ESearchCase::IgnoreCase); }
	friend bool operator==(const FString& Lhs, const TCHAR* Rhs)
	{
		// A null right side compares as the empty string.
		return FCString::Stricmp(*Lhs, Rhs ? Rhs : TEXT("")) == 0;
	}
	// Ordering also uses Stricmp, so it agrees with ==: strings that differ only in ASCII case are
	// neither less nor greater.
	friend bool operator<(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) < 0; }
	friend bool operator<=(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) <= 0; }
	friend bool operator>(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) > 0; }
	friend bool operator>=(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) >= 0; }

	// Case-insensitive, consistent with ==.
	friend CORE_API uint32 GetTypeHash(const FString& S);

	// Searching. The search functions ignore case unless told otherwise, as in the engine.

	[[nodiscard]] int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	// *SubStr gives an empty literal for an empty string, so Find never receives null from this
	// form.
	[[nodiscard]] int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	[[nodiscard]] bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	[[nodiscard]] bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR InChar, int32& Index) const;
	bool FindLastChar(TCHAR InChar, int32& Index) const;

	[[nodiscard]] bool StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	[[nodiscard]] bool StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return StartsWith(*InPrefix, SearchCase);
	}
	[[nodiscard]] bool EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	[[nodiscard]] bool EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const
	{
		return EndsWith(*InSuffix, SearchCase);
	}

	bool RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase)
	{
		return RemoveFromStart(*InPrefix, SearchCase);
	}
	bool RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase)
	{
		return RemoveFromEnd(*InSuffix, SearchCase);
	}

	// Substrings; counts out of range are clamped.

	[[nodiscard]] FString Left(int32 Count) const;
	[[nodiscard]] FString LeftChop(int32 Count) const;
	[[nodiscard]] FString Right(int32 Count) const;
	[[nodiscard]] FString RightChop(int32 Count) const;
	// The default count is the largest int32, so Mid(Start) takes everything from Start once the
	// count is clamped.
	[[nodiscard]] FString Mid(int32 Start, int32 Count = 0x7fffffff) const;

	// Splits around the first (or last) occurrence of InS; false, with the outputs untouched, when absent.
	bool Split(const FString& InS, FString* LeftS, FString* RightS,
		ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
		ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	// Breaks the string at each delimiter; returns the number of parts.
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	// Replacing.

	[[nodiscard]] FString Replace(
		const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(
		const TCHAR* SearchText, const TCHAR* ReplacementText, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// Case and white space.

	[[nodiscard]] FString ToUpper() const;
	[[nodiscard]] FString ToLower() const;
	void ToUpperInline();
	void ToLowerInline();

	[[nodiscard]] FString TrimStart() const;
	[[nodiscard]] FString TrimEnd() const;
	[[nodiscard]] FString TrimStartAndEnd() const;
	void TrimStartInline();
	void TrimEndInline();
	void TrimStartAndEndInline();

	// Numbers.

	[[nodiscard]] bool IsNumeric() const { return !IsEmpty() && FCString::IsNumeric(**this); }
	[[nodiscard]] bool ToBool() const { return FCString::ToBool(**this); }
	[[nodiscard]] static FString FromInt(int32 Num);
	// Shortest decimal form with at least InMinFractionalDigits digits after the point: 1.0, 0.5, 2.25.
	[[nodiscard]] static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);

	// Passes the character's address with count 1, so no terminator is read.
	[[nodiscard]] static FString Chr(TCHAR Ch) { return FString(1, &Ch); }
	[[nodiscard]] static FString ChrN(int32 NumCharacters, TCHAR Char);

	// Puts Separator before every element but the first: {"a","b","c"} with "," gives "a,b,c", and
	// an empty range gives an empty string. Each element must be something that += accepts: a
	// TCHAR pointer, an FString or a TCHAR.
	template <typename RangeType>
	[[nodiscard]] static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Element : Range)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Element;
			bFirst = false;
		}
		return Result;
	}

	// Formatting.

	// Formats like printf; %s takes a const TCHAR* (pass an FString as *Str).
	template <typename FmtType, typename... Types>
	[[nodiscard]] static FString Printf(const FmtType& Fmt, Types... Args)
	{
		// Rejects formats that are not TCHAR strings at compile time, before any argument is
		// wrapped.
		static_assert(
			std::is_convertible_v<const FmtType&, const TCHAR*>, "Formats must be TCHAR strings, written with TEXT()");
		// Each argument is wrapped in an FPrintfArg in call order; with no arguments the array is
		// empty and the count is 0.
		const std::array<UE::Core::Private::FPrintfArg, sizeof...(Types)> ArgArray{
			UE::Core::Private::FPrintfArg(Args)...};
		FString Result;
		UE::Core::Private::FormatPrintf(
			Result, static_cast<const TCHAR*>(Fmt), ArgArray.data(), static_cast<int32>(sizeof...(Types)));
		return Result;
	}

	// Replaces {0}, {1}... or {Name} with the arguments; unknown arguments stay as written.
	[[nodiscard]] static FString Format(
		const TCHAR* InFormatString, const FStringFormatOrderedArguments& InOrderedArguments);
	[[nodiscard]] static FString Format(
		const TCHAR* InFormatString, const FStringFormatNamedArguments& InNamedArguments);

private:
	// Shared by the const operator+ forms; it takes explicit lengths so neither side is measured
	// again.
	static FString Concat(const TCHAR* Lhs, int32 LhsLen, const TCHAR* Rhs, int32 RhsLen);

	// Holds the characters followed by a null, or nothing. GetCharArray exposes it, so edits made
	// through it must keep that form.
	DataType Data;
};

#include "Misc/StringFormatArg.h"
