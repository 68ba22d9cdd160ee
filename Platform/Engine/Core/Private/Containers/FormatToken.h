#pragma once

#include "Containers/UnrealString.h"

namespace UE::Core::Private
{
/**
 * For Cursor on a '{', the closing '}' of the token it opens, with the text between the braces in
 * OutToken. Null, with OutToken untouched, when Cursor is on anything else or when the string ends
 * or another '{' comes before the '}'.
 */
inline const TCHAR* ParseFormatToken(const TCHAR* Cursor, FString& OutToken)
{
	if (*Cursor != TEXT('{'))
	{
		return nullptr;
	}
	const TCHAR* TokenEnd = Cursor + 1;
	while (*TokenEnd && *TokenEnd != TEXT('}') && *TokenEnd != TEXT('{'))
	{
		++TokenEnd;
	}
	if (*TokenEnd != TEXT('}'))
	{
		return nullptr;
	}
	OutToken = FString(static_cast<int32>(TokenEnd - Cursor - 1), Cursor + 1);
	return TokenEnd;
}
} // namespace UE::Core::Private
