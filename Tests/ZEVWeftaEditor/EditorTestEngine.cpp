// Copyright ZEV. All Rights Reserved.

#include "EditorTestEngine.h"

#include "EngineTestSession.h"

#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace ZEVWeftaEditorTests
{
namespace
{
class FEditorEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		Folders.emplace("zeved");
		ASSERT_TRUE(Folders->IsValid());

		// A run that is to load what an earlier run saved starts on that run's project instead.
		const char* Reused = std::getenv(FEditorTestEngine::ReusedProjectVariable);
		ProjectFolder = Reused && *Reused ? FString(UTF8_TO_TCHAR(Reused)) : FString(Folders->ProjectFolder.c_str());

		FSlateApplication::Create();
		ASSERT_EQ(EngineLoop.PreInit(*(FString(TEXT("\"")) + ProjectFolder + TEXT("\""))), 0);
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
		Folders.reset();
	}

	FEngineLoop EngineLoop;
	std::optional<ZevTestSupport::FEngineTestFolders> Folders;
	FString ProjectFolder;
	bool bStarted = false;
};

FEditorEnvironment* const Environment =
	static_cast<FEditorEnvironment*>(::testing::AddGlobalTestEnvironment(new FEditorEnvironment()));
}

void FEditorTestEngine::AdvanceClock(double Seconds)
{
	ZevTestSupport::AdvanceEngineClock(Environment->EngineLoop, Seconds);
}

const FString& FEditorTestEngine::GetProjectFolder()
{
	return Environment->ProjectFolder;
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
