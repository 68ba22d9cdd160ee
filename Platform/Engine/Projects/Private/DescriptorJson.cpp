/*
 * Parses descriptor text with nlohmann-json and reads typed fields from the parsed objects.
 * ParseJson converts the text to UTF-8, parses it, and on failure reports the library's message
 * without its bracketed id. Each typed reader goes through FindField, which matches names ignoring
 * case and returns null for a value that is not an object. A reader fails, leaving its output
 * alone, when the field is missing or of another JSON type.
 */
#include "DescriptorJson.h"

#include <cmath>
#include <string>

namespace UE::Projects::Private
{
bool ParseJson(const FString& Text, FJson& OutRoot, FString& OutError)
{
	const std::string Utf8(TCHAR_TO_UTF8(*Text));
	try
	{
		OutRoot = FJson::parse(Utf8);
		return true;
	}
	catch (const FJson::parse_error& Error)
	{
		// "[json.exception.parse_error.101] parse error at line 3, column 22: ..." without the prefix.
		std::string Message = Error.what();
		// Only the text up to the first "] " is cut, so brackets later in the message stay.
		const size_t Prefix = Message.find("] ");
		if (Prefix != std::string::npos)
		{
			Message.erase(0, Prefix + 2);
		}
		OutError = FString(UTF8_TO_TCHAR(Message.c_str()));
		// On failure the root is reset, so the caller gets an empty value rather than a stale one.
		OutRoot = FJson();
		return false;
	}
}

const FJson* FindField(const FJson& Object, const TCHAR* Name)
{
	if (!Object.is_object())
	{
		return nullptr;
	}
	const FJson* Found = nullptr;
	// The loop does not stop at the first match: with fields "Name" then "NAME", the second one's
	// value is returned.
	for (auto It = Object.begin(); It != Object.end(); ++It)
	{
		if (FString(UTF8_TO_TCHAR(It.key().c_str())).Equals(Name, ESearchCase::IgnoreCase))
		{
			Found = &It.value();
		}
	}
	return Found;
}

FString ToFString(const FJson& String)
{
	return FString(UTF8_TO_TCHAR(String.get_ref<const std::string&>().c_str()));
}

bool TryGetString(const FJson& Object, const TCHAR* Name, FString& Out)
{
	const FJson* Value = FindField(Object, Name);
	if (!Value || !Value->is_string())
	{
		return false;
	}
	Out = ToFString(*Value);
	return true;
}

bool TryGetBool(const FJson& Object, const TCHAR* Name, bool& Out)
{
	const FJson* Value = FindField(Object, Name);
	if (!Value || !Value->is_boolean())
	{
		return false;
	}
	Out = Value->get<bool>();
	return true;
}

bool TryGetInt(const FJson& Object, const TCHAR* Name, int32& Out)
{
	const FJson* Value = FindField(Object, Name);
	if (!Value || !Value->is_number())
	{
		return false;
	}
	// The number is read as a double, so 3.0 is accepted as 3, while 3.5 fails the whole-number
	// test and 3e10 fails the range test.
	const double Number = Value->get<double>();
	if (Number < -2147483648.0 || Number > 2147483647.0 || Number != std::floor(Number))
	{
		return false;
	}
	Out = int32(Number);
	return true;
}
}
