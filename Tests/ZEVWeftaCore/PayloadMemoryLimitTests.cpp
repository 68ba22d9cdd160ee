// Copyright ZEV. All Rights Reserved.

// When memory runs out, the payload buffer refuses the write instead of throwing std::bad_alloc,
// so encoding fails with cereal::Exception, which the send path answers with the temporary file.

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"

namespace
{
std::size_t AddressSpaceInUse()
{
	std::ifstream Status("/proc/self/status");
	std::string Line;
	while (std::getline(Status, Line))
	{
		if (Line.rfind("VmSize:", 0) == 0)
		{
			return std::stoull(Line.substr(7)) * 1024;
		}
	}
	return 0;
}

enum ExitCode
{
	RefusedWithCerealException = 0,
	NeverRanOutOfMemory = 1,
	BadAllocEscaped = 2,
	NoAddressSpaceFigure = 3,
};

/** Encodes under a lowered address-space limit until memory runs out; exits with what happened. */
[[noreturn]] void EncodeUntilOutOfMemory()
{
	const std::size_t InUse = AddressSpaceInUse();
	if (InUse == 0)
	{
		std::_Exit(NoAddressSpaceFigure);
	}
	const rlim_t Allowed = InUse + (64u << 20);
	const rlimit Limit{Allowed, Allowed};
	setrlimit(RLIMIT_AS, &Limit);
	const std::vector<char> Chunk(1 << 20, 'x');
	try
	{
		ZevWeftaCore::PayloadOutputBuffer Buffer;
		std::ostream Stream(&Buffer);
		cereal::BinaryOutputArchive Archive(Stream);
		for (int Index = 0; Index < 1024; ++Index)
		{
			Archive.saveBinary(Chunk.data(), static_cast<std::streamsize>(Chunk.size()));
		}
	}
	catch (const cereal::Exception&)
	{
		std::_Exit(RefusedWithCerealException);
	}
	catch (const std::bad_alloc&)
	{
		std::_Exit(BadAllocEscaped);
	}
	std::_Exit(NeverRanOutOfMemory);
}

TEST(PayloadOutputBufferDeathTest, RunningOutOfMemoryFailsLikeAShortWrite)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(EncodeUntilOutOfMemory(), ::testing::ExitedWithCode(RefusedWithCerealException), "");
}
} // namespace
