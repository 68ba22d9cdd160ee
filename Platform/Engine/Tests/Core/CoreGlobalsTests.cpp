#include "CoreMinimal.h"
#include "HAL/PlatformTLS.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CoreGlobalsTest, TheThreadThatLoadedCoreIsTheGameThread)
{
	EXPECT_TRUE(GIsEditor);
	EXPECT_TRUE(GIsGameThreadIdInitialized);
	EXPECT_TRUE(IsInGameThread());
	EXPECT_EQ(GGameThreadId, FPlatformTLS::GetCurrentThreadId());

	bool bOtherThreadIsGameThread = true;
	uint32 OtherThreadId = 0;
	std::thread Worker([&]
	                   {
		bOtherThreadIsGameThread = IsInGameThread();
		OtherThreadId = FPlatformTLS::GetCurrentThreadId(); });
	Worker.join();
	EXPECT_FALSE(bOtherThreadIsGameThread);
	EXPECT_NE(OtherThreadId, GGameThreadId);
}

TEST(CoreGlobalsTest, AnEngineStartOnAnotherThreadMovesTheGameThread)
{
	const uint32 MainThreadId = GGameThreadId;
	bool bWorkerIsGameThread = false;
	std::thread Worker([&]
	                   {
		GGameThreadId = FPlatformTLS::GetCurrentThreadId();
		bWorkerIsGameThread = IsInGameThread(); });
	Worker.join();
	EXPECT_TRUE(bWorkerIsGameThread);
	EXPECT_FALSE(IsInGameThread());
	GGameThreadId = MainThreadId;
	EXPECT_TRUE(IsInGameThread());
}
