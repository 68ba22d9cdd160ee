// Copyright ZEV. All Rights Reserved.

#include "RuntimeTestEngine.h"

#include "EngineTestSession.h"

#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace ZEVWeftaRuntimeTests
{
namespace
{
// Registered as a gtest global environment: SetUp runs once before the first test and TearDown
// runs after the last one.
class FEngineEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		// Folders is held in an optional, so TearDown can release it only after the engine loop
		// has exited.
		Folders.emplace("zevrt");
		ASSERT_TRUE(Folders->IsValid());

		const int32 Result = EngineLoop.PreInit(*Folders->GetEngineCommandLine());
		ASSERT_EQ(Result, 0) << "engine start failed";
		ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaCore")));
		ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaRuntime")));
		// This is set only after PreInit and the module checks pass. A failed ASSERT returns from
		// SetUp early, and TearDown then skips EngineLoop.Exit.
		bStarted = true;
		FApp::SetUseFixedTimeStep(true);
		FApp::SetFixedDeltaTime(FRuntimeTestEngine::FixedDeltaTime);
	}

	void TearDown() override
	{
		if (bStarted)
		{
			EngineLoop.Exit();
		}
		Folders.reset();
	}

	FEngineLoop EngineLoop;
	std::optional<ZevTestSupport::FEngineTestFolders> Folders;
	bool bStarted = false;
};

// Registered during static initialisation, and gtest takes ownership of the object. The static
// functions below reach the engine loop and folders through this pointer.
FEngineEnvironment* const Environment =
	static_cast<FEngineEnvironment*>(::testing::AddGlobalTestEnvironment(new FEngineEnvironment()));
}

bool FRuntimeTestEngine::PumpUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	return ZevTestSupport::PumpEngineUntil(Environment->EngineLoop, Done, TimeoutSeconds);
}

void FRuntimeTestEngine::AdvanceClock(double Seconds)
{
	ZevTestSupport::AdvanceEngineClock(Environment->EngineLoop, Seconds);
}

bool FRuntimeTestEngine::WaitUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	// Polls every 2 ms. Done is checked before the deadline, so a condition that holds at the
	// timeout still returns true.
	while (!Done())
	{
		if (FPlatformTime::Seconds() >= Deadline)
		{
			return false;
		}
		FPlatformProcess::Sleep(0.002f);
	}
	return true;
}

FString FRuntimeTestEngine::MakeTopic(const TCHAR* Name)
{
	// Topics combine the process id with a counter, so a process with id 4242 gets
	// ZEVRuntimeTest_4242_0_PeerProcess for its first call. The counter is atomic, so concurrent
	// calls never share a number.
	static std::atomic<int32> Counter = 0;
	return FString::Printf(TEXT("ZEVRuntimeTest_%d_%d_%s"), int32(::getpid()), Counter++, Name);
}

std::string FRuntimeTestEngine::GetRendezvousFolder()
{
	// Folders holds a value only after SetUp.
	return Environment->Folders->RendezvousFolder;
}
}
