/*
 * Implements FString over the TCHAR array Data, which holds the characters plus a trailing 0 once
 * anything is appended; an empty string may hold no elements at all. Most building goes through
 * Append(Text, Count), which first copies text that points into this string's own buffer. Slicing
 * methods clamp their counts and build new strings, and the Inline edits assign such slices back
 * to *this. Searches use CharsEqual, which compares raw memory when case-sensitive and
 * FChar::ToLower of each pair otherwise.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"

#include <cstring>

namespace
{
// Compares exactly Count characters without looking for a terminator, so callers must make sure
// both ranges hold that many characters.
bool CharsEqual(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
{
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return std::memcmp(A, B, sizeof(TCHAR) * static_cast<SIZE_T>(Count)) == 0;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (FChar::ToLower(A[Index]) != FChar::ToLower(B[Index]))
		{
			return false;
		}
	}
	return true;
}

// Clamps Count into [0, Max]: ClampCount(-3, 5) is 0 and ClampCount(9, 5) is 5.
int32 ClampCount(int32 Count, int32 Max)
{
	return Count < 0 ? 0 : (Count > Max ? Max : Count);
}
} // namespace

FString::FString(const TCHAR* Str)
{
	// A null or empty source appends nothing, so Data stays without elements.
	if (Str && *Str)
	{
		Append(Str, FCString::Strlen(Str));
	}
}

FString::FString(const ANSICHAR* Str)
{
	if (Str && *Str)
	{
		// The converter's own length is appended, not the source's, since the TCHAR form can
		// differ in length from the bytes.
		const FUTF8ToTCHAR Converted(Str);
		Append(Converted.Get(), Converted.Length());
	}
}

FString::FString(const WIDECHAR* Str)
{
	if (Str && *Str)
	{
		const FWCharToTCHAR Converted(Str);
		Append(Converted.Get(), Converted.Length());
	}
}

FString::FString(const UTF32CHAR* Str)
{
	if (Str && *Str)
	{
		const FUTF32ToTCHAR Converted(Str);
		Append(Converted.Get(), Converted.Length());
	}
}

FString::FString(int32 InCount, const TCHAR* InSrc)
{
	// Copies exactly InCount characters, zero characters included. The source may be null only
	// when InCount is 0.
	checkf(InCount >= 0 && (InSrc || InCount == 0), TEXT("Invalid string source of %d characters"), InCount);
	Append(InSrc, InCount);
}

FString::FString(int32 InCount, const ANSICHAR* InSrc)
{
	checkf(InCount >= 0 && (InSrc || InCount == 0), TEXT("Invalid string source of %d characters"), InCount);
	const FUTF8ToTCHAR Converted(InSrc, InCount);
	Append(Converted.Get(), Converted.Length());
}

FString::FString(int32 InCount, const WIDECHAR* InSrc)
{
	checkf(InCount >= 0 && (InSrc || InCount == 0), TEXT("Invalid string source of %d characters"), InCount);
	const FWCharToTCHAR Converted(InSrc, InCount);
	Append(Converted.Get(), Converted.Length());
}

FString& FString::operator=(const TCHAR* Str)
{
	// The copy is built before the move, so Str may point into this string's own buffer.
	FString Copy(Str);
	*this = MoveTemp(Copy);
	return *this;
}

void FString::Reset(int32 NewReservedSize)
{
	// A size of 10 asks the array for 11 slots, the extra one for the terminator; zero or less
	// passes 0.
	Data.Reset(NewReservedSize > 0 ? NewReservedSize + 1 : 0);
}

void FString::Reserve(int32 CharacterCount)
{
	checkf(CharacterCount >= 0, TEXT("Invalid string reserve of %d characters"), CharacterCount);
	if (CharacterCount > 0)
	{
		Data.Reserve(CharacterCount + 1);
	}
}

FString& FString::Append(const TCHAR* Text, int32 Count)
{
	checkf(Count >= 0 && (Text || Count == 0), TEXT("Invalid string append of %d characters"), Count);
	if (Count == 0)
	{
		return *this;
	}
	const TCHAR* DataBegin = Data.GetData();
	if (Text >= DataBegin && Text < DataBegin + Data.Max())
	{
		// The text lives in this string, which may move when it grows.
		const FString Copy(Count, Text);
		return Append(*Copy, Count);
	}
	const int32 OldLen = Len();
	// The old terminator slot is overwritten, so "ab" (3 slots) plus "cd" grows to 2 + 2 + 1 = 5
	// slots.
	Data.SetNumUninitialized(OldLen + Count + 1, EAllowShrinking::No);
	std::memcpy(Data.GetData() + OldLen, Text, sizeof(TCHAR) * static_cast<SIZE_T>(Count));
	Data.GetData()[OldLen + Count] = 0;
	return *this;
}

FString& FString::Append(const TCHAR* Text)
{
	// A null Text appends nothing.
	return Text ? Append(Text, FCString::Strlen(Text)) : *this;
}

FString& FString::AppendInt(int32 InNum)
{
	return Append(FromInt(InNum));
}

// Joins with exactly one separator. "a/" + "/b" drops a slash to give "a/b", and "a" + "b" inserts
// one to give "a/b". "a" + "" gives "a/", and an empty left side takes Str as is.
FString& FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
	const TCHAR* DataBegin = Data.GetData();
	// Str is copied first when it points into this string, because AppendChar may move the buffer
	// before Str is read.
	if (StrLength > 0 && Str >= DataBegin && Str < DataBegin + Data.Max())
	{
		const FString Copy(StrLength, Str);
		return PathAppend(*Copy, StrLength);
	}
	const int32 OldLen = Len();
	if (OldLen > 0)
	{
		const TCHAR Last = Data.GetData()[OldLen - 1];
		const bool bLeftEndsWithSlash = Last == TEXT('/') || Last == TEXT('\\');
		const bool bRightStartsWithSlash = StrLength > 0 && (Str[0] == TEXT('/') || Str[0] == TEXT('\\'));
		if (bLeftEndsWithSlash && bRightStartsWithSlash)
		{
			++Str;
			--StrLength;
		}
		else if (!bLeftEndsWithSlash && !bRightStartsWithSlash)
		{
			AppendChar(TEXT('/'));
		}
	}
	return Append(Str, StrLength);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	// Lengths are compared first, so CharsEqual never reads past either string.
	return Len() == Other.Len() && CharsEqual(**this, *Other, Len(), SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	// Strcmp and Stricmp stop at the first zero character, so characters after an embedded zero
	// are not compared.
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other)
													: FCString::Stricmp(**this, *Other);
}

uint32 GetTypeHash(const FString& S)
{
	// FNV-1a over the lower-cased characters.
	uint32 Hash = 2166136261u;
	// Each lower-cased character is hashed as two bytes of its low 16 bits, low byte first, so
	// "Abc" and "aBC" hash alike.
	for (const TCHAR Char : S)
	{
		const uint32 Lower = static_cast<uint16>(FChar::ToLower(Char));
		Hash = (Hash ^ (Lower & 0xFF)) * 16777619u;
		Hash = (Hash ^ (Lower >> 8)) * 16777619u;
	}
	return Hash;
}

int32 FString::Find(
	const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	if (!SubStr)
	{
		return INDEX_NONE;
	}
	const int32 SubLen = FCString::Strlen(SubStr);
	const int32 MyLen = Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		// The loop stops once fewer than SubLen characters remain, so an empty SubStr matches at
		// the clamped start.
		const int32 Start = StartPosition == INDEX_NONE ? 0 : ClampCount(StartPosition, MyLen);
		for (int32 Index = Start; Index + SubLen <= MyLen; ++Index)
		{
			if (CharsEqual(**this + Index, SubStr, SubLen, SearchCase))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	// From the end: the last match that ends at or before StartPosition.
	const int32 End = (StartPosition == INDEX_NONE || StartPosition > MyLen) ? MyLen : ClampCount(StartPosition, MyLen);
	// With "abcabc", "bc" and StartPosition 4, End is 4 and the scan starts at index 2, finding
	// "bc" at 1. A negative StartPosition other than INDEX_NONE clamps End to 0 and finds nothing
	// unless SubStr is empty.
	for (int32 Index = End - SubLen; Index >= 0; --Index)
	{
		if (CharsEqual(**this + Index, SubStr, SubLen, SearchCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR InChar, int32& Index) const
{
	// Index is written on both paths: the match position, or INDEX_NONE.
	for (Index = 0; Index < Len(); ++Index)
	{
		if (Data.GetData()[Index] == InChar)
		{
			return true;
		}
	}
	Index = INDEX_NONE;
	return false;
}

bool FString::FindLastChar(TCHAR InChar, int32& Index) const
{
	for (Index = Len() - 1; Index >= 0; --Index)
	{
		if (Data.GetData()[Index] == InChar)
		{
			return true;
		}
	}
	Index = INDEX_NONE;
	return false;
}

bool FString::StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase) const
{
	// An empty or null prefix never matches, unlike Find, where an empty SubStr does.
	if (!InPrefix || !*InPrefix)
	{
		return false;
	}
	const int32 PrefixLen = FCString::Strlen(InPrefix);
	return PrefixLen <= Len() && CharsEqual(**this, InPrefix, PrefixLen, SearchCase);
}

bool FString::EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase) const
{
	if (!InSuffix || !*InSuffix)
	{
		return false;
	}
	const int32 SuffixLen = FCString::Strlen(InSuffix);
	return SuffixLen <= Len() && CharsEqual(**this + Len() - SuffixLen, InSuffix, SuffixLen, SearchCase);
}

bool FString::RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase)
{
	if (!StartsWith(InPrefix, SearchCase))
	{
		return false;
	}
	*this = RightChop(FCString::Strlen(InPrefix));
	return true;
}

bool FString::RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase)
{
	if (!EndsWith(InSuffix, SearchCase))
	{
		return false;
	}
	*this = LeftChop(FCString::Strlen(InSuffix));
	return true;
}

FString FString::Left(int32 Count) const
{
	return FString(ClampCount(Count, Len()), **this);
}

FString FString::LeftChop(int32 Count) const
{
	// Count is clamped before it is subtracted, so on "abc" LeftChop(-1) keeps "abc" and
	// LeftChop(99) gives "".
	return FString(ClampCount(Len() - ClampCount(Count, Len()), Len()), **this);
}

FString FString::Right(int32 Count) const
{
	const int32 Clamped = ClampCount(Count, Len());
	// On "abcd", Right(2) copies from index 2 to give "cd".
	return FString(Clamped, **this + Len() - Clamped);
}

FString FString::RightChop(int32 Count) const
{
	const int32 Start = ClampCount(Count, Len());
	return FString(Len() - Start, **this + Start);
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int32 MyLen = Len();
	const int64 Begin = ClampCount(Start, MyLen);
	// End is computed in int64 so Start + Count cannot overflow. Mid(2, MAX_int32) on "abcdef"
	// gives "cdef". A negative Start clamps Begin to 0 while End still counts from Start, so
	// Mid(-2, 4) gives "ab".
	int64 End = static_cast<int64>(Start) + (Count < 0 ? 0 : Count);
	End = End < Begin ? Begin : (End > MyLen ? MyLen : End);
	return FString(static_cast<int32>(End - Begin), **this + Begin);
}

bool FString::Split(
	const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Position = Find(InS, SearchCase, SearchDir);
	if (Position == INDEX_NONE)
	{
		return false;
	}
	// Both parts are built before either output is assigned, so *this may be passed as LeftS or
	// RightS. The outputs are written only on a match, and either pointer may be null.
	FString LeftPart = Left(Position);
	FString RightPart = Mid(Position + InS.Len());
	if (LeftS)
	{
		*LeftS = MoveTemp(LeftPart);
	}
	if (RightS)
	{
		*RightS = MoveTemp(RightPart);
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty) const
{
	checkf(Delim && *Delim, TEXT("ParseIntoArray needs a delimiter"));
	OutArray.Reset();
	const int32 DelimLen = FCString::Strlen(Delim);
	int32 Start = 0;
	for (;;)
	{
		// Delimiters are matched case-sensitively and consumed whole. "a,,b" with "," gives "a",
		// "", "b", or "a", "b" with bCullEmpty. An empty string gives one empty element unless
		// culled.
		const int32 Found = Find(Delim, ESearchCase::CaseSensitive, ESearchDir::FromStart, Start);
		const int32 End = Found == INDEX_NONE ? Len() : Found;
		if (!bCullEmpty || End > Start)
		{
			OutArray.Emplace(End - Start, **this + Start);
		}
		if (Found == INDEX_NONE)
		{
			break;
		}
		Start = Found + DelimLen;
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	const TCHAR* Chars = **this;
	const int32 MyLen = Len();
	int32 Start = 0;
	for (int32 Index = 0; Index <= MyLen; ++Index)
	{
		const bool bAtEnd = Index == MyLen;
		// A "\r\n" pair ends one line, and a lone '\r' or '\n' ends one each. Without culling,
		// "a\r\nb\n" gives "a", "b" and a final "".
		if (bAtEnd || Chars[Index] == TEXT('\n') || Chars[Index] == TEXT('\r'))
		{
			if (!bCullEmpty || Index > Start)
			{
				OutArray.Emplace(Index - Start, Chars + Start);
			}
			if (!bAtEnd && Chars[Index] == TEXT('\r') && Index + 1 < MyLen && Chars[Index + 1] == TEXT('\n'))
			{
				++Index;
			}
			Start = Index + 1;
		}
	}
	return OutArray.Num();
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* SearchText, const TCHAR* ReplacementText, ESearchCase::Type SearchCase)
{
	// Search and Replacement are copied because either pointer may point into this string, which
	// is replaced at the end. A null ReplacementText deletes each match. The search resumes after
	// each match, so matches never overlap: "aaa" with "aa" replaces once.
	if (IsEmpty() || !SearchText || !*SearchText)
	{
		return 0;
	}
	const FString Search(SearchText);
	const FString Replacement(ReplacementText);
	FString Result;
	int32 NumReplaced = 0;
	int32 Start = 0;
	for (;;)
	{
		const int32 Found = Find(*Search, SearchCase, ESearchDir::FromStart, Start);
		if (Found == INDEX_NONE)
		{
			break;
		}
		Result.Append(**this + Start, Found - Start);
		Result.Append(Replacement);
		Start = Found + Search.Len();
		++NumReplaced;
	}
	// With no match the string is left untouched and Result is dropped.
	if (NumReplaced > 0)
	{
		Result.Append(**this + Start, Len() - Start);
		*this = MoveTemp(Result);
	}
	return NumReplaced;
}

FString FString::ToUpper() const
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	for (TCHAR& Char : *this)
	{
		Char = FChar::ToUpper(Char);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& Char : *this)
	{
		Char = FChar::ToLower(Char);
	}
}

FString FString::TrimStart() const
{
	FString Result(*this);
	Result.TrimStartInline();
	return Result;
}

FString FString::TrimEnd() const
{
	FString Result(*this);
	Result.TrimEndInline();
	return Result;
}

FString FString::TrimStartAndEnd() const
{
	FString Result(*this);
	Result.TrimStartAndEndInline();
	return Result;
}

void FString::TrimStartInline()
{
	int32 Count = 0;
	// Trim: TrimStartAndEndInline trims the end first, so this copy already leaves out trailing
	// whitespace.
	while (Count < Len() && FChar::IsWhitespace(Data.GetData()[Count]))
	{
		++Count;
	}
	if (Count > 0)
	{
		*this = RightChop(Count);
	}
}

void FString::TrimEndInline()
{
	int32 End = Len();
	while (End > 0 && FChar::IsWhitespace(Data.GetData()[End - 1]))
	{
		--End;
	}
	if (End < Len())
	{
		*this = Left(End);
	}
}

void FString::TrimStartAndEndInline()
{
	TrimEndInline();
	TrimStartInline();
}

FString FString::FromInt(int32 Num)
{
	return Printf(TEXT("%d"), Num);
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
	if (InFloat == 0.0)
	{
		// No "-0.0".
		InFloat = 0.0;
	}
	// "%f" prints six fractional digits, and trailing zeros are cut down to InMinFractionalDigits.
	// With 0, 1.5 gives "1.5" and 2.0 gives "2". With 2, 2.0 gives "2.00".
	FString Result = Printf(TEXT("%f"), InFloat);
	if (!Result.IsNumeric())
	{
		// inf or nan: leave as printed.
		return Result;
	}
	int32 DotIndex = INDEX_NONE;
	Result.FindChar(TEXT('.'), DotIndex);
	if (DotIndex == INDEX_NONE)
	{
		return Result;
	}
	int32 End = Result.Len();
	const int32 MinEnd = InMinFractionalDigits > 0 ? DotIndex + 1 + InMinFractionalDigits : DotIndex;
	while (End > MinEnd && Result[End - 1] == TEXT('0'))
	{
		--End;
	}
	if (End == DotIndex + 1)
	{
		End = DotIndex;
	}
	Result = Result.Left(End);
	// Runs only when more than the six printed digits are asked for: 1.0 with 8 pads "1.000000" to
	// "1.00000000".
	while (InMinFractionalDigits > 0 && Result.Len() < DotIndex + 1 + InMinFractionalDigits)
	{
		if (Result.Len() == DotIndex)
		{
			Result.AppendChar(TEXT('.'));
		}
		Result.AppendChar(TEXT('0'));
	}
	return Result;
}

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
	checkf(NumCharacters >= 0, TEXT("Invalid character count %d"), NumCharacters);
	FString Result;
	// The terminator is added only for a non-empty result, so ChrN(0, c) leaves Data without
	// elements, like the empty string.
	Result.Data.Init(Char, NumCharacters);
	if (NumCharacters > 0)
	{
		Result.Data.Add(0);
	}
	return Result;
}

FString FString::Concat(const TCHAR* Lhs, int32 LhsLen, const TCHAR* Rhs, int32 RhsLen)
{
	FString Result;
	// Reserving the combined length once lets both Appends fill the buffer without growing it
	// again.
	Result.Reserve(LhsLen + RhsLen);
	Result.Append(Lhs, LhsLen);
	Result.Append(Rhs, RhsLen);
	return Result;
}
