/*
 * Checks process and platform queries against what the operating system reports: executable and
 * folder paths, the process id from getpid, environment variables, the time counters and memory
 * statistics. The last test shows that SetStatsForTests overrides what GetStats returns until it
 * is called with NullOpt.
 */
#include "CoreMinimal.h"
#include "HAL/PlatformMemory.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
TEST(PlatformTest, ProcessFolders)
{
	const FString BaseDir(FPlatformProcess::BaseDir());
	const FString ExecutablePath(FPlatformProcess::ExecutablePath());
	// BaseDir ends in '/' while UserTempDir below does not, so callers must join the two
	// differently.
	EXPECT_TRUE(BaseDir.EndsWith(TEXT("/")));
	EXPECT_TRUE(ExecutablePath.StartsWith(BaseDir));
	EXPECT_EQ(FPaths::GetCleanFilename(ExecutablePath), FString(FPlatformProcess::ExecutableName(false)));
	EXPECT_EQ(FString(FPlatformProcess::ExecutableName()), TEXT("CoreModulesTests"));
	EXPECT_TRUE(FPaths::FileExists(ExecutablePath));
	EXPECT_TRUE(FPaths::DirectoryExists(FPlatformProcess::UserTempDir()));
	EXPECT_FALSE(FString(FPlatformProcess::UserTempDir()).EndsWith(TEXT("/")));
	// The platform's id is compared with the POSIX call, cast to the same unsigned type.
	EXPECT_EQ(FPlatformProcess::GetCurrentProcessId(), (uint32)getpid());
}

TEST(PlatformTest, EnvironmentVariables)
{
	FPlatformMisc::SetEnvironmentVar(TEXT("ZEV_ENGINE_TEST_VARIABLE"), TEXT("Value \u00E9"));
	EXPECT_TRUE(FPlatformMisc::GetEnvironmentVariable(TEXT("ZEV_ENGINE_TEST_VARIABLE"))
					.Equals(TEXT("Value \u00E9"), ESearchCase::CaseSensitive));
	FPlatformMisc::SetEnvironmentVar(TEXT("ZEV_ENGINE_TEST_VARIABLE"), TEXT(""));
	EXPECT_TRUE(FPlatformMisc::GetEnvironmentVariable(TEXT("ZEV_ENGINE_TEST_VARIABLE")).IsEmpty());
}

TEST(PlatformTest, ClockNeverRunsBackwards)
{
	const double StartSeconds = FPlatformTime::Seconds();
	const uint64 StartCycles64 = FPlatformTime::Cycles64();
	const uint32 StartCycles = FPlatformTime::Cycles();
	// Sleeping 1 ms gives each check below a lower bound to test against.
	FPlatformProcess::Sleep(0.001f);
	// Both counters and Seconds measure the same clock.
	EXPECT_GE(FPlatformTime::Seconds(), StartSeconds + 0.001);
	EXPECT_GE(FPlatformTime::ToSeconds64(FPlatformTime::Cycles64() - StartCycles64), 0.001);
	// The 32-bit counter difference is taken in unsigned arithmetic, so it stays right even if the
	// counter wrapped once between the two reads.
	EXPECT_GE(FPlatformTime::ToSeconds(FPlatformTime::Cycles() - StartCycles), 0.001);
}

TEST(PlatformTest, MemoryStatsDescribeMachineAndProcess)
{
	const FPlatformMemoryStats Stats = FPlatformMemory::GetStats();
	EXPECT_GT(Stats.TotalPhysical, 0u);
	EXPECT_GT(Stats.AvailablePhysical, 0u);
	EXPECT_LE(Stats.AvailablePhysical, Stats.TotalPhysical);
	EXPECT_GT(Stats.UsedPhysical, 0u);
	EXPECT_LE(Stats.UsedPhysical, Stats.PeakUsedPhysical);
	// Virtual use counts at least the resident memory.
	EXPECT_GE(Stats.UsedVirtual, Stats.UsedPhysical);
	EXPECT_GT(Stats.PageSize, 0u);
	EXPECT_EQ(Stats.TotalPhysical, FPlatformMemory::GetConstants().TotalPhysical);
}

TEST(PlatformTest, MemoryStatsSetByATestStandUntilCleared)
{
	FPlatformMemoryStats Small;
	Small.AvailablePhysical = 1000;
	Small.AvailableVirtual = 24;
	FPlatformMemory::SetStatsForTests(Small);
	EXPECT_EQ(FPlatformMemory::GetStats().AvailablePhysical, 1000u);
	EXPECT_EQ(FPlatformMemory::GetStats().AvailableVirtual, 24u);

	FPlatformMemory::SetStatsForTests(NullOpt);
	// With the override cleared, the real figures come back, and a real machine reports far more
	// than the 1000 bytes set above.
	EXPECT_GT(FPlatformMemory::GetStats().AvailablePhysical, 1000u);
	EXPECT_GT(FPlatformMemory::GetStats().TotalPhysical, 0u);
}
}
