// Copyright ZEV. All Rights Reserved.

#include "EditorTestEngine.h"

#include "EngineTestSession.h"

#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "LaunchEngineLoop.h"
#include "Misc/App.h"

#include <gtest/gtest.h>

#include <optional>

namespace ZEVWeftaEditorTests
{
namespace
{
// Registered as a gtest global environment, so SetUp runs once before the first test and TearDown
// once after the last.
class FEditorEnvironment : public ::testing::Environment
{
public:
	void SetUp() override
	{
		Folders.emplace("zeved");
		ASSERT_TRUE(Folders->IsValid());

		FSlateApplication::Create();
		// PreInit takes its command line from the temporary folders, which is why their validity
		// is asserted first.
		ASSERT_EQ(EngineLoop.PreInit(*Folders->GetEngineCommandLine()), 0);
		// This is set right after PreInit, so TearDown still calls Exit if Init then fails. If
		// PreInit itself fails, Exit is skipped.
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
	bool bStarted = false;
};

// gtest takes ownership of the environment. This pointer gives the static functions below access
// to its single engine loop.
FEditorEnvironment* const Environment =
	static_cast<FEditorEnvironment*>(::testing::AddGlobalTestEnvironment(new FEditorEnvironment()));
}

void FEditorTestEngine::AdvanceClock(double Seconds)
{
	ZevTestSupport::AdvanceEngineClock(Environment->EngineLoop, Seconds);
}

bool FEditorTestEngine::AdvanceClockUntil(TFunctionRef<bool()> Done, double MaxSeconds)
{
	// The deadline is on the application's clock, which moves by FixedDeltaTime per tick.
	// MaxSeconds 1.0 therefore allows at most eight ticks before false is returned.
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

bool FEditorTestEngine::PumpUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	return ZevTestSupport::PumpEngineUntil(Environment->EngineLoop, Done, TimeoutSeconds);
}
}
