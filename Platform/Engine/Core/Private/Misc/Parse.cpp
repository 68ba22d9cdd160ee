/*
 * Pulls values out of command-line-style text. Find locates a case-insensitive match that starts
 * at a word boundary, and each Value overload parses what follows the match as a number, a string
 * or a bool.
 */
#include "Misc/Parse.h"

#include "Misc/CString.h"
#include "Misc/Char.h"

const TCHAR* FParse::Find(const TCHAR* Stream, const TCHAR* Match)
{
	if (!Stream || !Match || !*Match)
	{
		return nullptr;
	}
	const int32 MatchLength = FCString::Strlen(Match);
	for (const TCHAR* Position = Stream; *Position; ++Position)
	{
		// A match counts only at the start of the text or after a non-alphanumeric character, so
		// "Port=" is not found inside "MyPort=5". The first such match wins, and the returned
		// pointer points just past it.
		const bool bAtBoundary = Position == Stream || !FChar::IsAlnum(Position[-1]);
		if (bAtBoundary && FCString::Strnicmp(Position, Match, MatchLength) == 0)
		{
			return Position + MatchLength;
		}
	}
	return nullptr;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	const TCHAR* Found = Find(Stream, Match);
	if (!Found)
	{
		return false;
	}
	Value = FCString::Atof(Found);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	const TCHAR* Found = Find(Stream, Match);
	if (!Found)
	{
		return false;
	}
	Value = FCString::Atod(Found);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	const TCHAR* Found = Find(Stream, Match);
	if (!Found)
	{
		return false;
	}
	Value = FCString::Atoi(Found);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value)
{
	int32 Wide = 0;
	if (!FParse::Value(Stream, Match, Wide))
	{
		return false;
	}
	// Keeps only the low 8 bits, so 300 becomes 44.
	Value = (uint8)Wide;
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* Found = Find(Stream, Match);
	if (!Found)
	{
		return false;
	}
	Value.Empty();
	// A quoted value runs to the next quote or the end of the text, with no escapes, and may
	// contain spaces. An empty result still returns true.
	if (*Found == TEXT('"'))
	{
		for (const TCHAR* Char = Found + 1; *Char && *Char != TEXT('"'); ++Char)
		{
			Value += *Char;
		}
		return true;
	}
	// An unquoted value ends at whitespace, and with bShouldStopOnSeparator also at a comma or a
	// closing parenthesis. Example: matching "Name=" in "Name=A,B x" gives "A" with the flag and
	// "A,B" without it.
	for (const TCHAR* Char = Found; *Char; ++Char)
	{
		if (FChar::IsWhitespace(*Char) || (bShouldStopOnSeparator && (*Char == TEXT(',') || *Char == TEXT(')'))))
		{
			break;
		}
		Value += *Char;
	}
	return true;
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text))
	{
		return false;
	}
	OnOff = FCString::ToBool(*Text);
	return true;
}
