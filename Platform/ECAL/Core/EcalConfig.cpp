/*
 * Collects configuration overrides given on the command line as "--ecal-set-config-key
 * section/key:value" into a map from key to text. ParseCommandLine fills the map, and the getters
 * read it back as text, boolean or integer. Each getter falls back to the caller's default when a
 * key is missing or its text does not parse.
 */
#include "EcalConfig.h"

#include "EcalLog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace ZevEcal
{
namespace
{
constexpr const char* SetConfigKeyOption = "--ecal-set-config-key";

std::string ToLower(std::string Text)
{
	std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) {
		return static_cast<char>(std::tolower(C));
	});
	return Text;
}
} // namespace

void FEcalConfig::ParseCommandLine(int ArgumentCount, const char* const* Arguments)
{
	if (Arguments == nullptr)
	{
		return;
	}
	// Index 0 is the program itself.
	for (int Index = 1; Index < ArgumentCount; ++Index)
	{
		if (Arguments[Index] == nullptr || std::strcmp(Arguments[Index], SetConfigKeyOption) != 0)
		{
			continue;
		}
		if (Index + 1 >= ArgumentCount || Arguments[Index + 1] == nullptr)
		{
			LogError(std::string(SetConfigKeyOption) + " without a value is ignored");
			break;
		}
		// Consumes the value so it is not scanned again as an option; a value that is itself the
		// option name fails ParseOverride for lack of a colon.
		++Index;
		if (!ParseOverride(Arguments[Index]))
		{
			LogError(std::string("ignoring malformed configuration override \"") + Arguments[Index] +
				"\" (expected section/key:value)");
		}
	}
}

bool FEcalConfig::ParseOverride(const std::string& Override)
{
	// Keys hold no colon, values may ("network/host:::1").
	const size_t Colon = Override.find(':');
	if (Colon == std::string::npos)
	{
		return false;
	}
	const std::string Key = Override.substr(0, Colon);
	const size_t Slash = Key.find('/');
	// The key needs exactly one slash with text on both sides: "a/b:1" passes, while "/b:1",
	// "a/:1" and "a/b/c:1" fail.
	if (Slash == std::string::npos || Slash == 0 || Slash + 1 == Key.size() ||
		Key.find('/', Slash + 1) != std::string::npos)
	{
		return false;
	}
	Values[Key] = Override.substr(Colon + 1);
	return true;
}

std::optional<std::string> FEcalConfig::Get(const std::string& Key) const
{
	const auto Found = Values.find(Key);
	if (Found == Values.end())
	{
		return std::nullopt;
	}
	return Found->second;
}

bool FEcalConfig::GetBool(const std::string& Key, bool bDefault) const
{
	const std::optional<std::string> Value = Get(Key);
	if (!Value)
	{
		return bDefault;
	}
	const std::string Lower = ToLower(*Value);
	if (Lower == "true" || Lower == "1" || Lower == "on" || Lower == "yes")
	{
		return true;
	}
	if (Lower == "false" || Lower == "0" || Lower == "off" || Lower == "no")
	{
		return false;
	}
	return bDefault;
}

long long FEcalConfig::GetInteger(const std::string& Key, long long Default) const
{
	const std::optional<std::string> Value = Get(Key);
	if (!Value)
	{
		return Default;
	}
	long long Result = 0;
	const char* End = Value->data() + Value->size();
	const auto [Pointer, Error] = std::from_chars(Value->data(), End, Result);
	// The whole text must be the number: "12abc", " 5" and a value beyond the range of long long
	// all give the default.
	return (Error == std::errc() && Pointer == End) ? Result : Default;
}
} // namespace ZevEcal
