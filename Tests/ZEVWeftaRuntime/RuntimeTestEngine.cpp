// Copyright ZEV. All Rights Reserved.

#include "RuntimeTestEngine.h"

#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace ZEVWeftaRuntimeTests
{
namespace
{
std::string MakeTemporaryFolder(const char* Pattern)
{
	std::string Path = std::string("/tmp/") + Pattern;
	if (::mkdtemp(Path.data()) == nullptr)
	{
		return std::string();
	}
	return Path;
}

class FEngineEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		RendezvousFolder = MakeTemporaryFolder("zevrt-ecal-XXXXXX");
		ProjectFolder = MakeTemporaryFolder("zevrt-project-XXXXXX");
		ASSERT_FALSE(RendezvousFolder.empty());
		ASSERT_FALSE(ProjectFolder.empty());
		// Before the core's start-up initialises the middleware, which reads it.
		::setenv("ZEV_ECAL_RENDEZVOUS_DIR", RendezvousFolder.c_str(), 1);

		const int32 Result = EngineLoop.PreInit(*(FString(TEXT("\"")) + FString(ProjectFolder.c_str()) + TEXT("\"")));
		ASSERT_EQ(Result, 0) << "engine start failed";
		ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaCore")));
		ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaRuntime")));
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
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectFolder, Ignored);
		std::filesystem::remove_all(RendezvousFolder, Ignored);
	}

	FEngineLoop EngineLoop;
	std::string RendezvousFolder;
	std::string ProjectFolder;
	bool bStarted = false;
};

FEngineEnvironment* const Environment =
	static_cast<FEngineEnvironment*>(::testing::AddGlobalTestEnvironment(new FEngineEnvironment()));
}

bool FRuntimeTestEngine::PumpUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	for (;;)
	{
		Environment->EngineLoop.Tick();
		if (Done())
		{
			return true;
		}
		if (FPlatformTime::Seconds() >= Deadline)
		{
			return false;
		}
		FPlatformProcess::Sleep(0.005f);
	}
}

void FRuntimeTestEngine::AdvanceClock(double Seconds)
{
	check(FApp::UseFixedTimeStep());
	const double End = FApp::GetCurrentTime() + Seconds;
	while (FApp::GetCurrentTime() < End)
	{
		Environment->EngineLoop.Tick();
	}
}

bool FRuntimeTestEngine::WaitUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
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
	static std::atomic<int32> Counter = 0;
	return FString::Printf(TEXT("ZEVRuntimeTest_%d_%d_%s"), int32(::getpid()), Counter++, Name);
}

std::string FRuntimeTestEngine::GetRendezvousFolder()
{
	return Environment->RendezvousFolder;
}
}
