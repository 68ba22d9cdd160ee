// Copyright ZEV. All Rights Reserved.

#include "PeerMemory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>

#include "WeftaSampleScene.h"

namespace
{
// The answer, its encoded frame and the middleware's copy of it.
constexpr uint64_t CopiesOfTheLargestAnswer = 3;
// The program, the libraries and the middleware's own buffers before any answer.
constexpr uint64_t BaseBytes = 64ull << 20;

// The sum sticks at the largest uint64_t instead of wrapping. A huge answer estimate plus
// BaseBytes then reads as more than any machine has, never as a small number.
uint64_t SaturatingAdd(uint64_t A, uint64_t B)
{
	return A > std::numeric_limits<uint64_t>::max() - B ? std::numeric_limits<uint64_t>::max() : A + B;
}

// The product is clamped the same way. When B is zero the division test is skipped and the result
// is 0.
uint64_t SaturatingMultiply(uint64_t A, uint64_t B)
{
	return B != 0 && A > std::numeric_limits<uint64_t>::max() / B ? std::numeric_limits<uint64_t>::max() : A * B;
}

/** A "Name:   value kB" line of a /proc file, in bytes. */
std::optional<uint64_t> ReadKilobyteField(const char* Path, const std::string& Name)
{
	// A file that cannot be opened yields no lines, so it gives nothing, just as a missing field
	// does.
	std::ifstream File(Path);
	std::string Line;
	while (std::getline(File, Line))
	{
		// The name is matched together with its colon, so only that exact field counts. For
		// example, Name "Vm" does not match "VmSize:", because the character after "Vm" is 'S',
		// not ':'.
		if (Line.compare(0, Name.size() + 1, Name + ":") == 0)
		{
			// The rest of the line, such as "   123456 kB", is read by stream extraction, which
			// skips the leading spaces and stops before " kB". 123456 kB becomes 126418944 bytes.
			std::istringstream Fields(Line.substr(Name.size() + 1));
			uint64_t Kilobytes = 0;
			if (Fields >> Kilobytes)
			{
				return SaturatingMultiply(Kilobytes, 1024);
			}
		}
	}
	return std::nullopt;
}

/** A number of bytes alone in a file, as the control group's files hold them ("max" for none). */
std::optional<uint64_t> ReadByteCount(const char* Path)
{
	std::ifstream File(Path);
	uint64_t Bytes = 0;
	// The word "max" fails the extraction, so a control group with no limit gives nothing and
	// drops out of the minimum.
	if (File >> Bytes)
	{
		return Bytes;
	}
	return std::nullopt;
}

void KeepSmaller(std::optional<uint64_t>& Least, std::optional<uint64_t> Candidate)
{
	// An absent candidate never replaces anything, and the first present candidate always does.
	if (Candidate && (!Least || *Candidate < *Least))
	{
		Least = Candidate;
	}
}

std::optional<uint64_t> LimitLeft(int Resource, std::optional<uint64_t> Used)
{
	rlimit Limit{};
	// An unlimited limit, or one that cannot be read, puts no bound on the result.
	if (::getrlimit(Resource, &Limit) != 0 || Limit.rlim_cur == RLIM_INFINITY)
	{
		return std::nullopt;
	}
	// Unknown usage counts as zero, so the whole limit counts as left.
	const uint64_t Taken = Used.value_or(0);
	// Usage at or above the limit gives 0 rather than wrapping around.
	return uint64_t(Limit.rlim_cur) > Taken ? uint64_t(Limit.rlim_cur) - Taken : 0;
}
} // namespace

FPeerMemoryNeed EstimatePeerMemoryNeed(int32_t Scale)
{
	FPeerMemoryNeed Need;
	// Only a strictly larger answer replaces the current one, so of two equal answers the first
	// one listed is kept.
	for (const ZevWeftaCore::ObjectTypeInfo& Answer : ZevWeftaSample::ListSampleAnswers())
	{
		const uint64_t Bytes = ZevWeftaSample::EstimateAnswerBytes(Answer, Scale);
		if (Bytes > Need.LargestAnswerBytes)
		{
			Need.LargestAnswer = Answer;
			Need.LargestAnswerBytes = Bytes;
		}
	}
	// For example, a largest answer of 100000000 bytes needs 3 × 100000000 + 67108864 = 367108864
	// bytes.
	Need.NeededBytes = SaturatingAdd(SaturatingMultiply(Need.LargestAnswerBytes, CopiesOfTheLargestAnswer), BaseBytes);
	return Need;
}

std::optional<uint64_t> GetAvailableMemoryBytes()
{
	std::optional<uint64_t> Least;
	KeepSmaller(Least, ReadKilobyteField("/proc/meminfo", "MemAvailable"));
	// Each limit is compared against its own usage: the address-space limit against VmSize, and
	// the data limit against VmData.
	const std::optional<uint64_t> AddressSpace = ReadKilobyteField("/proc/self/status", "VmSize");
	KeepSmaller(Least, LimitLeft(RLIMIT_AS, AddressSpace));
	KeepSmaller(Least, LimitLeft(RLIMIT_DATA, ReadKilobyteField("/proc/self/status", "VmData")));
	const std::optional<uint64_t> GroupLimit = ReadByteCount("/sys/fs/cgroup/memory.max");
	if (GroupLimit)
	{
		// The current usage is read only when the group has a numeric limit; if it cannot be read,
		// it counts as zero.
		const uint64_t GroupUsed = ReadByteCount("/sys/fs/cgroup/memory.current").value_or(0);
		KeepSmaller(Least, *GroupLimit > GroupUsed ? *GroupLimit - GroupUsed : 0);
	}
	// Nothing is returned only when none of the four sources could be read.
	return Least;
}

std::optional<uint64_t> GetPeakMemoryBytes()
{
	return ReadKilobyteField("/proc/self/status", "VmHWM");
}

std::string DescribeBytes(uint64_t Bytes)
{
	static const char* const Units[] = {"bytes", "kB", "MB", "GB", "TB", "PB", "EB"};
	double Value = double(Bytes);
	std::size_t Unit = 0;
	// Units step by 1000, not 1024, and stop at EB, which is as far as a uint64_t reaches (about
	// 18.4 EB). For example, 3400000 becomes 3400 and then 3.4, giving "3.4 MB".
	while (Value >= 1000.0 && Unit + 1 < std::size(Units))
	{
		Value /= 1000.0;
		++Unit;
	}
	char Text[32];
	// Plain bytes are printed with no decimal place: 999 gives "999 bytes", while 1500 gives "1.5
	// kB".
	std::snprintf(Text, sizeof(Text), Unit == 0 ? "%.0f %s" : "%.1f %s", Value, Units[Unit]);
	return Text;
}
