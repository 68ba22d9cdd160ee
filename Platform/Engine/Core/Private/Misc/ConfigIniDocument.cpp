/*
 * Holds INI sections as ordered key/value entries, applies INI text on top of them, and writes the
 * text that turns one document into another. Apply trims each line, tracks the current section and
 * reads a leading +, ., - or ! on the key as an operation, which it carries out through
 * FIniSection's lookups, SetValues and RemoveKey. MakeDifferenceText walks this document's
 * sections and then the sections found only in Base. For each key it emits either a plain line, or
 * a !Key line followed by + and . lines, all in a form that Apply reads back. Key and section
 * names compare ignoring case everywhere, while values compare case-sensitively.
 */
#include "ConfigIniDocument.h"

#include "Misc/Char.h"

namespace UE::ConfigCache::Private
{
namespace
{
// Key names match regardless of case, so "Foo" and "foo" are one key in every lookup, removal and
// difference below.
bool SameKey(const FString& A, const FString& B)
{
	return A.Equals(B, ESearchCase::IgnoreCase);
}

// Reads a quoted value starting after its opening quote; the closing quote
// ends it and anything after it is ignored.
FString DecodeQuotedValue(const FString& Text)
{
	FString Result;
	// Starts at index 1 to skip the opening quote. A backslash takes the next character: n, r and
	// t become control characters, and any other character, such as a quote or a backslash, stands
	// for itself. A backslash that is the last character is kept as is. For example, the text
	// "a\tb" rest gives a, then a tab, then b.
	for (int32 Index = 1; Index < Text.Len(); ++Index)
	{
		const TCHAR Char = Text[Index];
		if (Char == TEXT('"'))
		{
			break;
		}
		if (Char == TEXT('\\') && Index + 1 < Text.Len())
		{
			const TCHAR Escaped = Text[++Index];
			switch (Escaped)
			{
				case TEXT('n'):
					Result += TEXT('\n');
					break;
				case TEXT('r'):
					Result += TEXT('\r');
					break;
				case TEXT('t'):
					Result += TEXT('\t');
					break;
				default:
					Result += Escaped;
					break;
			}
			continue;
		}
		Result += Char;
	}
	return Result;
}

// Quotes are added only where Apply would otherwise change the value. Apply trims leading and
// trailing whitespace, a leading quote makes it start decoding, and a line break would split the
// line. An empty value stays unquoted and reads back empty.
bool NeedsQuotes(const FString& Value)
{
	if (Value.IsEmpty())
	{
		return false;
	}
	if (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]) || Value[0] == TEXT('"'))
	{
		return true;
	}
	for (const TCHAR Char : Value)
	{
		if (Char == TEXT('\n') || Char == TEXT('\r'))
		{
			return true;
		}
	}
	return false;
}

// Writes one "<prefix>Key=value" line, where the prefix is "", "!", "+" or "." as chosen by
// AddKeyDifference. The value goes through EncodeIniValue so that Apply reads it back unchanged.
void AddLine(FString& Out, const TCHAR* Prefix, const FString& Key, const FString& Value)
{
	Out += Prefix;
	Out += Key;
	Out += TEXT("=");
	Out += EncodeIniValue(Value);
	Out += TEXT("\n");
}

// The lines that turn the base values of a key into the wanted ones.
void AddKeyDifference(
	FString& Out, const FString& Key, const TArray<FString>& BaseValues, const TArray<FString>& Values)
{
	// Value lists that are equal (same count and the same case-sensitive strings in order) need no
	// lines.
	bool bSame = BaseValues.Num() == Values.Num();
	for (int32 Index = 0; bSame && Index < Values.Num(); ++Index)
	{
		bSame = BaseValues[Index].Equals(Values[Index], ESearchCase::CaseSensitive);
	}
	if (bSame)
	{
		return;
	}
	// A single wanted value over zero or one base value becomes a plain Key=Value line, which
	// Apply's default case turns into exactly that one value. Example: base [A] and wanted [B]
	// give "Key=B".
	if (Values.Num() == 1 && BaseValues.Num() <= 1)
	{
		AddLine(Out, TEXT(""), Key, Values[0]);
		return;
	}
	// Otherwise any base values are cleared first with a !Key line, whose value Apply does not
	// read. A key dropped entirely (Values empty) yields only this line.
	if (BaseValues.Num() > 0)
	{
		AddLine(Out, TEXT("!"), Key, FString(TEXT("ClearArray")));
	}
	// The first occurrence of a value is written with +, which Apply skips when the value is
	// already present. A repeat is written with ., which always appends. Example: wanted [A, B, A]
	// over base [X] gives !Key=ClearArray, +Key=A, +Key=B, .Key=A.
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		bool bRepeated = false;
		for (int32 Earlier = 0; Earlier < Index && !bRepeated; ++Earlier)
		{
			bRepeated = Values[Earlier].Equals(Values[Index], ESearchCase::CaseSensitive);
		}
		AddLine(Out, bRepeated ? TEXT(".") : TEXT("+"), Key, Values[Index]);
	}
}

void AddSectionDifference(FString& Out, const FString& Name, const FIniSection* Base, const FIniSection* Section)
{
	FString Lines;
	// The keys are this section's in order of first appearance, followed by keys found only in
	// Base, so that a key removed here still gets a clearing line. Either pointer may be null, for
	// a section that exists on only one side.
	TArray<FString> Keys = Section ? Section->GetKeys() : TArray<FString>();
	if (Base)
	{
		for (const FString& Key : Base->GetKeys())
		{
			bool bKnown = false;
			for (const FString& Existing : Keys)
			{
				bKnown = bKnown || SameKey(Existing, Key);
			}
			if (!bKnown)
			{
				Keys.Add(Key);
			}
		}
	}
	for (const FString& Key : Keys)
	{
		AddKeyDifference(Lines, Key, Base ? Base->GetValues(Key) : TArray<FString>(),
			Section ? Section->GetValues(Key) : TArray<FString>());
	}
	// A section that exists only here is written even when empty, so it keeps existing.
	if (!Lines.IsEmpty() || (Section && !Base))
	{
		Out += TEXT("[");
		Out += Name;
		Out += TEXT("]\n");
		Out += Lines;
		Out += TEXT("\n");
	}
}
}

// Returns the first entry in file order whose key matches ignoring case, or null.
const FIniEntry* FIniSection::FindFirst(const FString& Key) const
{
	for (const FIniEntry& Entry : Entries)
	{
		if (SameKey(Entry.Key, Key))
		{
			return &Entry;
		}
	}
	return nullptr;
}

TArray<FString> FIniSection::GetValues(const FString& Key) const
{
	TArray<FString> Values;
	for (const FIniEntry& Entry : Entries)
	{
		if (SameKey(Entry.Key, Key))
		{
			Values.Add(Entry.Value);
		}
	}
	return Values;
}

bool FIniSection::SetValues(const FString& Key, const TArray<FString>& Values)
{
	const TArray<FString> Existing = GetValues(Key);
	bool bSame = Existing.Num() == Values.Num();
	for (int32 Index = 0; bSame && Index < Values.Num(); ++Index)
	{
		bSame = Existing[Index].Equals(Values[Index], ESearchCase::CaseSensitive);
	}
	// Returns false without touching Entries when the values already match, so the stored key
	// spelling is kept.
	if (bSame)
	{
		return false;
	}
	// Scanning from the end removes each matching entry and leaves InsertAt at the lowest match,
	// so the new values take the first old one's place. With no match they go to the end. Example:
	// K=a, X=1, K=b set to [c, d] becomes K=c, K=d, X=1. Empty Values simply removes the key.
	int32 InsertAt = Entries.Num();
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (SameKey(Entries[Index].Key, Key))
		{
			InsertAt = Index;
			Entries.RemoveAt(Index);
		}
	}
	for (const FString& Value : Values)
	{
		Entries.Insert(FIniEntry{Key, Value}, InsertAt++);
	}
	return true;
}

bool FIniSection::RemoveKey(const FString& Key)
{
	bool bRemoved = false;
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (SameKey(Entries[Index].Key, Key))
		{
			Entries.RemoveAt(Index);
			bRemoved = true;
		}
	}
	return bRemoved;
}

TArray<FString> FIniSection::GetKeys() const
{
	TArray<FString> Keys;
	for (const FIniEntry& Entry : Entries)
	{
		// The first spelling seen of a key is the one returned.
		bool bKnown = false;
		for (const FString& Key : Keys)
		{
			bKnown = bKnown || SameKey(Key, Entry.Key);
		}
		if (!bKnown)
		{
			Keys.Add(Entry.Key);
		}
	}
	return Keys;
}

const FIniSection* FIniDocument::Find(const FString& Name) const
{
	for (const FIniSection& Section : Sections)
	{
		if (Section.Name.Equals(Name, ESearchCase::IgnoreCase))
		{
			return &Section;
		}
	}
	return nullptr;
}

FIniSection* FIniDocument::Find(const FString& Name)
{
	return const_cast<FIniSection*>(static_cast<const FIniDocument*>(this)->Find(Name));
}

// A new section is appended, so section order follows first appearance. The returned reference
// points into Sections, and adding a later section can move it.
FIniSection& FIniDocument::FindOrAdd(const FString& Name)
{
	if (FIniSection* Existing = Find(Name))
	{
		return *Existing;
	}
	Sections.AddDefaulted();
	FIniSection& Added = Sections.Last();
	Added.Name = Name;
	return Added;
}

void FIniDocument::Apply(const FString& Text)
{
	TArray<FString> Lines;
	// Passing true drops empty lines. Each remaining line is trimmed, and blank lines and lines
	// starting with ; are skipped.
	Text.ParseIntoArrayLines(Lines, true);
	FIniSection* Current = nullptr;
	for (const FString& RawLine : Lines)
	{
		const FString Line = RawLine.TrimStartAndEnd();
		if (Line.IsEmpty() || Line[0] == TEXT(';'))
		{
			continue;
		}
		// A header names the trimmed text between [ and the last ]. A [ with no ] is ignored and
		// leaves the current section as it was.
		if (Line[0] == TEXT('['))
		{
			int32 Close = INDEX_NONE;
			if (Line.FindLastChar(TEXT(']'), Close))
			{
				Current = &FindOrAdd(Line.Mid(1, Close - 1).TrimStartAndEnd());
			}
			continue;
		}
		int32 Equals = INDEX_NONE;
		// Key lines before any section header, or without an =, are ignored. The split is at the
		// first =, so any later = signs stay in the value.
		if (!Current || !Line.FindChar(TEXT('='), Equals))
		{
			continue;
		}
		FString Key = Line.Left(Equals).TrimStartAndEnd();
		FString Value = Line.RightChop(Equals + 1).TrimStartAndEnd();
		// Only a value that starts with a quote is decoded, and its closing quote ends it.
		// Unquoted values are taken literally after trimming.
		if (!Value.IsEmpty() && Value[0] == TEXT('"'))
		{
			Value = DecodeQuotedValue(Value);
		}
		// The first key character selects the operation and is then removed. A key that is empty
		// afterwards, such as a lone +, is skipped.
		const TCHAR Operation = Key.IsEmpty() ? TEXT('\0') : Key[0];
		if (Operation == TEXT('+') || Operation == TEXT('.') || Operation == TEXT('-') || Operation == TEXT('!'))
		{
			Key = Key.RightChop(1).TrimStartAndEnd();
		}
		if (Key.IsEmpty())
		{
			continue;
		}
		switch (Operation)
		{
			// A + line appends only when no existing value of the key equals it case-sensitively.
			case TEXT('+'):
			{
				bool bPresent = false;
				for (const FString& Existing : Current->GetValues(Key))
				{
					bPresent = bPresent || Existing.Equals(Value, ESearchCase::CaseSensitive);
				}
				if (!bPresent)
				{
					Current->Entries.Add(FIniEntry{Key, Value});
				}
				break;
			}
			case TEXT('.'):
				Current->Entries.Add(FIniEntry{Key, Value});
				break;
			// A - line removes every entry of the key that has exactly this value.
			case TEXT('-'):
				for (int32 Index = Current->Entries.Num() - 1; Index >= 0; --Index)
				{
					if (SameKey(Current->Entries[Index].Key, Key) &&
						Current->Entries[Index].Value.Equals(Value, ESearchCase::CaseSensitive))
					{
						Current->Entries.RemoveAt(Index);
					}
				}
				break;
			// A ! line drops all values of the key; its value, such as ClearArray, is not read.
			case TEXT('!'):
				Current->RemoveKey(Key);
				break;
			default:
			{
				// A plain line replaces all values of the key with this one, placed where the
				// first old entry was.
				TArray<FString> Single;
				Single.Add(Value);
				Current->SetValues(Key, Single);
				break;
			}
		}
	}
}

// This document's sections come first in their own order, each compared with Base's section of the
// same name or with null. Sections found only in Base follow, and each of their keys gets a
// clearing line.
FString FIniDocument::MakeDifferenceText(const FIniDocument& Base) const
{
	FString Out;
	for (const FIniSection& Section : Sections)
	{
		AddSectionDifference(Out, Section.Name, Base.Find(Section.Name), &Section);
	}
	for (const FIniSection& BaseSection : Base.Sections)
	{
		if (!Find(BaseSection.Name))
		{
			AddSectionDifference(Out, BaseSection.Name, &BaseSection, nullptr);
		}
	}
	return Out;
}

// Escapes only the quote, backslash, \n and \r. A tab stays raw between the quotes, and
// DecodeQuotedValue passes it through unchanged. Example: a value with a leading space followed by
// a"b is written as " a\"b".
FString EncodeIniValue(const FString& Value)
{
	if (!NeedsQuotes(Value))
	{
		return Value;
	}
	FString Quoted(TEXT("\""));
	for (const TCHAR Char : Value)
	{
		switch (Char)
		{
			case TEXT('"'):
				Quoted += TEXT("\\\"");
				break;
			case TEXT('\\'):
				Quoted += TEXT("\\\\");
				break;
			case TEXT('\n'):
				Quoted += TEXT("\\n");
				break;
			case TEXT('\r'):
				Quoted += TEXT("\\r");
				break;
			default:
				Quoted += Char;
				break;
		}
	}
	Quoted += TEXT("\"");
	return Quoted;
}
}
