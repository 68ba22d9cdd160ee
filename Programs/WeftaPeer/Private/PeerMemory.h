// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "WeftaTypes.h"

/**
 * What serving the scene at a scale takes. The peer builds each answer when it is asked for and
 * lets it go once sent, so it needs room for the largest answer only, three times over: the
 * answer itself, its encoded frame and the middleware's copy that is still on its way.
 */
struct FPeerMemoryNeed
{
	ZevWeftaCore::ObjectTypeInfo LargestAnswer;
	uint64_t LargestAnswerBytes = 0;
	uint64_t NeededBytes = 0;
};

FPeerMemoryNeed EstimatePeerMemoryNeed(int32_t Scale);

/**
 * The memory this process may still take: the least of what the system has available, the
 * process's address-space and data limits and its control group's limit. Nothing when none of
 * them can be read.
 */
std::optional<uint64_t> GetAvailableMemoryBytes();

/** The most memory the process has held at once so far; nothing where that cannot be read. */
std::optional<uint64_t> GetPeakMemoryBytes();

/** A byte count for people: "512 kB", "3.4 MB", "1.2 GB". */
std::string DescribeBytes(uint64_t Bytes);
