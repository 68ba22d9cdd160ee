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
	/** How many times as finely the scene's surfaces are subdivided along their length. */
	int32_t Scale = 1;
	/** Stop after this many requests; 0 for no limit. */
	int64_t MaxRequests = 0;
	bool bQuiet = false;
	/** From this garment surface-mesh request on (counting from 1), the garment is sent without surfaces; 0 never. */
	int64_t EmptyGarmentFrom = 0;
};

/**
 * Parses the command line into Options. Nothing when the peer should start; otherwise the exit
 * status to end with, after the help (on Out) or why the command line was refused (on Errors).
 */
std::optional<int> ParsePeerOptions(
	int ArgumentCount, const char* const* Arguments, FPeerOptions& Options, std::ostream& Out, std::ostream& Errors);
