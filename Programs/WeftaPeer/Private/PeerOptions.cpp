// Copyright ZEV. All Rights Reserved.

#include "PeerOptions.h"

#include <charconv>
#include <string_view>

namespace
{
template <typename T>
bool ParseNumber(std::string_view Text, T Minimum, T& OutValue)
{
	T Value{};
	const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	if (Error != std::errc() || End != Text.data() + Text.size() || Value < Minimum)
	{
		return false;
	}
	OutValue = Value;
	return true;
}
} // namespace

void PrintPeerUsage(std::ostream& Out)
{
	Out << "Usage: WeftaPeer [--topic NAME] [--scale N] [--max-requests N] [--quiet]\n"
		   "Serves a built-in sample scene on the Wefta link, as the design application does.\n"
		   "  --topic NAME        base topic of the link (default Wefta)\n"
		   "  --scale N           multiply the vertex counts of the scene by N (default 1)\n"
		   "  --max-requests N    stop after N requests; an Update counts once per object (default: no limit)\n"
		   "  --quiet             log only errors\n";
}

std::optional<FPeerOptions> ParsePeerOptions(
	int ArgumentCount, const char* const* Arguments, std::ostream& Errors, bool& bOutHelp)
{
	FPeerOptions Options;
	bOutHelp = false;
	for (int Index = 1; Index < ArgumentCount; ++Index)
	{
		const std::string_view Argument = Arguments[Index];
		const bool bHasValue = Index + 1 < ArgumentCount;
		if (Argument == "--help" || Argument == "-h")
		{
			bOutHelp = true;
			return std::nullopt;
		}
		if (Argument == "--quiet")
		{
			Options.bQuiet = true;
		}
		else if (Argument == "--topic" && bHasValue && *Arguments[Index + 1] != '\0')
		{
			Options.Topic = Arguments[++Index];
		}
		else if (Argument == "--scale" && bHasValue)
		{
			if (!ParseNumber<int32_t>(Arguments[++Index], 1, Options.Scale))
			{
				Errors << "WeftaPeer: --scale needs a whole number of at least 1\n";
				return std::nullopt;
			}
		}
		else if (Argument == "--max-requests" && bHasValue)
		{
			if (!ParseNumber<int64_t>(Arguments[++Index], 1, Options.MaxRequests))
			{
				Errors << "WeftaPeer: --max-requests needs a whole number of at least 1\n";
				return std::nullopt;
			}
		}
		else
		{
			Errors << "WeftaPeer: unexpected argument '" << Argument << "'\n";
			PrintPeerUsage(Errors);
			return std::nullopt;
		}
	}
	return Options;
}
