// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ZevTestSupport
{
/**
 * The folders of an engine started by a test program: a temporary project and a rendezvous folder
 * of the program's own for the middleware, so that links of other programs running at the same
 * time are never seen. Made before the engine starts (the core's start-up initialises the
 * middleware, which reads the rendezvous folder) and removed with the object.
 */
class FEngineTestFolders
{
public:
	explicit FEngineTestFolders(const std::string& Prefix)
		: RendezvousFolder(MakeTemporaryFolder(Prefix + "-ecal-XXXXXX"))
		, ProjectFolder(MakeTemporaryFolder(Prefix + "-project-XXXXXX"))
	{
		if (IsValid())
		{
			::setenv("ZEV_ECAL_RENDEZVOUS_DIR", RendezvousFolder.c_str(), 1);
		}
	}

	~FEngineTestFolders()
	{
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectFolder, Ignored);
		std::filesystem::remove_all(RendezvousFolder, Ignored);
	}

	FEngineTestFolders(const FEngineTestFolders&) = delete;
	FEngineTestFolders& operator=(const FEngineTestFolders&) = delete;

	bool IsValid() const { return !RendezvousFolder.empty() && !ProjectFolder.empty(); }

	/** The engine loop's command line: the project folder, quoted. */
	FString GetEngineCommandLine() const { return FString(TEXT("\"")) + FString(ProjectFolder.c_str()) + TEXT("\""); }

	const std::string RendezvousFolder;
	const std::string ProjectFolder;

private:
	static std::string MakeTemporaryFolder(const std::string& Pattern)
	{
		std::string Path = (std::filesystem::temp_directory_path() / Pattern).string();
		return ::mkdtemp(Path.data()) != nullptr ? Path : std::string();
	}
};

/** Ticks the engine loop, without waiting, until the application's fixed-step clock has advanced by Seconds. */
inline void AdvanceEngineClock(FEngineLoop& EngineLoop, double Seconds)
{
	check(FApp::UseFixedTimeStep());
	const double End = FApp::GetCurrentTime() + Seconds;
	while (FApp::GetCurrentTime() < End)
	{
		EngineLoop.Tick();
	}
}

/**
 * Ticks the engine loop until Done holds, for work that other threads deliver (the middleware's
 * receive thread): the bound is real time, since the fixed-step clock does not wait for them.
 * False once TimeoutSeconds of real time have passed without it.
 */
inline bool PumpEngineUntil(FEngineLoop& EngineLoop, TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	for (;;)
	{
		EngineLoop.Tick();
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
} // namespace ZevTestSupport
