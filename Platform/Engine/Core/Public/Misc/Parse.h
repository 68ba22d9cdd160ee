#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// Reads "Name=Value" fields out of text such as "X=1.0 Y=2.0" or a command
// line. A match counts only at the start of the text or after a character
// that is not a letter or digit, and ignores case.
struct CORE_API FParse
{
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value);
	// The value ends at white space, ',' or ')' unless it is in quotes.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	// "Name=True"/"Name=1" and the like; false when the field is absent.
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);
	// The position just after Match, or null.
	static const TCHAR* Find(const TCHAR* Stream, const TCHAR* Match);
};
