// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

/** Command line of the peer. */
struct FPeerOptions
{
	std::string Topic = "Wefta";
	/** Multiplies the vertex counts of the sample scene. */
	int32_t Scale = 1;
	/** Stop after this many requests; 0 for no limit. */
	int64_t MaxRequests = 0;
	bool bQuiet = false;
};

/** Nothing (after writing why to Errors) when the command line is not valid, or when it asked for help. */
std::optional<FPeerOptions> ParsePeerOptions(
	int ArgumentCount, const char* const* Arguments, std::ostream& Errors, bool& bOutHelp);

void PrintPeerUsage(std::ostream& Out);
