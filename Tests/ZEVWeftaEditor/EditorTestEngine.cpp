// Copyright ZEV. All Rights Reserved.

#include "EditorTestEngine.h"

#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ZEVWeftaEditorTests
{
namespace
{
std::string MakeTemporaryFolder(const char* Pattern)
{
	std::string Path = (std::filesystem::temp_directory_path() / Pattern).string();
	return ::mkdtemp(Path.data()) != nullptr ? Path : std::string();
}

class FEditorEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		RendezvousFolder = MakeTemporaryFolder("zeved-ecal-XXXXXX");
		ProjectFolder = MakeTemporaryFolder("zeved-project-XXXXXX");
		ASSERT_FALSE(RendezvousFolder.empty());
		ASSERT_FALSE(ProjectFolder.empty());
		// Read by the middleware, which the core's start-up initialises.
		::setenv("ZEV_ECAL_RENDEZVOUS_DIR", RendezvousFolder.c_str(), 1);

		FSlateApplication::Create();
		ASSERT_EQ(EngineLoop.PreInit(*(FString(TEXT("\"")) + FString(ProjectFolder.c_str()) + TEXT("\""))), 0);
		bStarted = true;
		ASSERT_EQ(EngineLoop.Init(), 0);
		ASSERT_NE(GEditor, nullptr);
		FApp::SetUseFixedTimeStep(true);
		FApp::SetFixedDeltaTime(FEditorTestEngine::FixedDeltaTime);
	}

	void TearDown() override
	{
		if (bStarted)
		{
			EngineLoop.Exit();
		}
		FSlateApplication::Shutdown();
		std::error_code Ignored;
		std::filesystem::remove_all(ProjectFolder, Ignored);
		std::filesystem::remove_all(RendezvousFolder, Ignored);
	}

	FEngineLoop EngineLoop;
	std::string RendezvousFolder;
	std::string ProjectFolder;
	bool bStarted = false;
};

FEditorEnvironment* const Environment =
	static_cast<FEditorEnvironment*>(::testing::AddGlobalTestEnvironment(new FEditorEnvironment()));
}

void FEditorTestEngine::AdvanceClock(double Seconds)
{
	const double End = FApp::GetCurrentTime() + Seconds;
	while (FApp::GetCurrentTime() < End)
	{
		Environment->EngineLoop.Tick();
	}
}

bool FEditorTestEngine::AdvanceClockUntil(TFunctionRef<bool()> Done, double MaxSeconds)
{
	const double End = FApp::GetCurrentTime() + MaxSeconds;
	while (!Done())
	{
		if (FApp::GetCurrentTime() >= End)
		{
			return false;
		}
		Environment->EngineLoop.Tick();
	}
	return true;
}
}
