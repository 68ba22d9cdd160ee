/*
 * Drives FEngineLoop through PreInit, Init, Tick and Exit against a temporary project folder and
 * test plug-ins, and watches module loads and unloads through the module manager's change events.
 * Each test first calls RegisterPluginsAndWatchModules, then PreInit with the quoted project path,
 * optionally Init and Tick, and finally Exit. PreInit returns 0 on a normal start, 1 when the
 * project folder is missing or the command line is empty, and 2 when a module cannot be loaded.
 * FApp's clock settings, the plug-in list and the statically linked modules last for the whole
 * process, so names carry a per-test prefix and the fixed time step is switched back off.
 */
#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"

#include "Async/Async.h"
#include "Containers/Ticker.h"
#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "UObject/Object.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "TimerManager.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Modules of the test plug-in, listed out of phase order on purpose. {P} is the test's own prefix.
const TCHAR* const TestPluginDescriptor = TEXT(R"({
	"FileVersion": 3,
	"CanContainContent": true,
	"Modules": [
		{ "Name": "{P}Default", "Type": "Editor", "LoadingPhase": "Default" },
		{ "Name": "{P}PostEngineInit", "Type": "Editor", "LoadingPhase": "PostEngineInit" },
		{ "Name": "{P}Earliest", "Type": "Runtime", "LoadingPhase": "EarliestPossible" },
		{ "Name": "{P}PreDefault", "Type": "Editor", "LoadingPhase": "PreDefault" }
	]
})");
// Declares one module, {P}Missing, for which no implementation is ever registered, so loading it
// in the PreDefault phase fails.
const TCHAR* const BrokenPluginDescriptor = TEXT(R"({
	"FileVersion": 3,
	"Modules": [ { "Name": "{P}Missing", "Type": "Editor", "LoadingPhase": "PreDefault" } ]
})");

// Factory handed to the module manager; each load gets a new FDefaultModuleImpl, so no plug-in
// code runs.
IModuleInterface* MakeEmptyModule()
{
	return new FDefaultModuleImpl();
}

struct FModuleEvent
{
	FString Name;
	EModuleChangeReason Reason;
};

/**
 * A project folder and plug-ins of the test's own. Every module of every plug-in found is
 * served by an empty module registered here, so the engine's start and exit are observed
 * through the module manager's events without running any plug-in's code. Plug-ins and
 * modules carry a prefix of each test's own, since the plug-in and module managers keep what
 * they found for the whole process.
 */
class EngineLoopTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Static, so the counter keeps rising across tests in the process (LaunchTest0,
		// LaunchTest1, and so on) and no prefix is reused.
		static int32 TestNumber = 0;
		Prefix = FString::Printf(TEXT("LaunchTest%d"), TestNumber++);
		ProjectDir = Directory.GetPath() / TEXT("Projects/LaunchTest");
		// An empty file makes sure the project has a Content folder on disk.
		Directory.WriteFile(TEXT("Projects/LaunchTest/Content/.keep"), TEXT(""));
		Directory.WriteFile(FString::Printf(TEXT("Plugins/%sPlugin/%sPlugin.uplugin"), *Prefix, *Prefix),
			WithPrefix(TestPluginDescriptor));
	}

	void TearDown() override
	{
		// Removes the recorder added in RegisterPluginsAndWatchModules, whose lambda captures this
		// and would otherwise keep firing after the fixture is destroyed.
		FModuleManager::Get().OnModulesChanged().Remove(WatchHandle);
		// Later starts in this process find the broken plug-in again; let its module load then.
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(*Name(TEXT("Missing"))), &MakeEmptyModule);
	}

	FString WithPrefix(const TCHAR* Text) const { return FString(Text).Replace(TEXT("{P}"), *Prefix); }
	FString Name(const TCHAR* Suffix) const { return Prefix + Suffix; }

	void AddBrokenPlugin() const
	{
		// Found after the good plug-in, so that its failure does not stop the good one's phase.
		Directory.WriteFile(FString::Printf(TEXT("Plugins/Z%sBroken/Z%sBroken.uplugin"), *Prefix, *Prefix),
			WithPrefix(BrokenPluginDescriptor));
	}

	void RegisterPluginsAndWatchModules()
	{
		// Discovered plug-ins include those of earlier tests; registering them again gives their
		// modules empty implementations as well.
		IPluginManager::Get().AddPluginSearchPath(Directory.GetPath() / TEXT("Plugins"));
		for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetDiscoveredPlugins())
		{
			for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
			{
				// The broken plug-in's module is left unregistered so that it stays unloadable;
				// every other module gets the empty factory.
				if (Module.Name != FName(*Name(TEXT("Missing"))))
				{
					FModuleManager::Get().RegisterStaticallyLinkedModule(Module.Name, &MakeEmptyModule);
				}
			}
		}
		WatchHandle =
			FModuleManager::Get().OnModulesChanged().AddLambda([this](FName ModuleName, EModuleChangeReason Reason) {
				// Only names carrying this test's prefix are recorded, which drops engine modules
				// and the modules of earlier tests' plug-ins.
				if (ModuleName.ToString().StartsWith(Prefix))
				{
					Events.Add({ModuleName.ToString(), Reason});
				}
			});
	}

	// Returns names in the order the events arrived, so comparisons also check load and unload
	// order.
	TArray<FString> Names(EModuleChangeReason Reason) const
	{
		TArray<FString> Result;
		for (const FModuleEvent& Event : Events)
		{
			if (Event.Reason == Reason)
			{
				Result.Add(Event.Name);
			}
		}
		return Result;
	}

	TArray<FString> Names(std::initializer_list<const TCHAR*> Suffixes) const
	{
		TArray<FString> Result;
		for (const TCHAR* Suffix : Suffixes)
		{
			Result.Add(Name(Suffix));
		}
		return Result;
	}

	FString ProjectCommandLine() const { return FString(TEXT("\"")) + ProjectDir + TEXT("\" -unattended"); }

	FTestDirectory Directory;
	FString Prefix;
	FString ProjectDir;
	TArray<FModuleEvent> Events;
	FDelegateHandle WatchHandle;
};
}

TEST_F(EngineLoopTest, StartLoadsThePhasesInOrderAndExitShutsDownInReverse)
{
	RegisterPluginsAndWatchModules();
	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);

	EXPECT_TRUE(IsInGameThread());
	EXPECT_EQ(FPaths::ProjectDir(), ProjectDir + TEXT("/"));
	EXPECT_EQ(FPaths::GetProjectFilePath(), ProjectDir / TEXT("LaunchTest.uproject"));
	ASSERT_NE(GConfig, nullptr);
	EXPECT_TRUE(GEngineIni.StartsWith(FPaths::ProjectSavedDir()));

	FString Filename;
	// /Game maps onto the project's Content folder, and a plug-in's mount point maps onto that
	// plug-in's own content folder.
	ASSERT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Game/Meshes/SM_Shirt"), Filename));
	EXPECT_EQ(Filename, ProjectDir / TEXT("Content/Meshes/SM_Shirt"));
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(Name(TEXT("Plugin")));
	ASSERT_TRUE(Plugin.IsValid());
	ASSERT_TRUE(FPackageName::TryConvertLongPackageNameToFilename(
		FString::Printf(TEXT("/%sPlugin/Material/M_Base"), *Prefix), Filename));
	EXPECT_EQ(Filename, Plugin->GetContentDir() / TEXT("Material/M_Base"));
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/ZEVWefta/")));

	// The descriptor lists Default, PostEngineInit, Earliest, PreDefault; PreInit loads them by
	// phase instead and leaves PostEngineInit for Init.
	EXPECT_EQ(Names(EModuleChangeReason::ModuleLoaded), Names({TEXT("Earliest"), TEXT("PreDefault"), TEXT("Default")}));
	ASSERT_EQ(EngineLoop.Init(), 0);
	EXPECT_EQ(Names(EModuleChangeReason::ModuleLoaded).Last(), Name(TEXT("PostEngineInit")));

	EngineLoop.Exit();
	// Exit unloads in reverse of the load order, starting with the PostEngineInit module.
	EXPECT_EQ(Names(EModuleChangeReason::ModuleUnloaded),
		Names({TEXT("PostEngineInit"), TEXT("Default"), TEXT("PreDefault"), TEXT("Earliest")}));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(*Name(TEXT("Default")))));
}

TEST_F(EngineLoopTest, APluginsContentFilesLoadByObjectPathOnceTheEngineHasStarted)
{
	// A package file as it ships in a plug-in's Content folder, written by hand.
	Directory.WriteFile(FString::Printf(TEXT("Plugins/%sPlugin/Content/Material/UE/M_Test.uasset"), *Prefix),
		FString::Printf(TEXT(R"({
	"Format": "ZEVWefta package",
	"Version": 1,
	"Package": "/%sPlugin/Material/UE/M_Test",
	"Objects": [
		{ "Name": "M_Test", "Class": "/Script/CoreUObject.Object", "Outer": null, "Flags": ["Public", "Standalone"] }
	]
})"),
			*Prefix));
	RegisterPluginsAndWatchModules();
	const FString PackageName = FString::Printf(TEXT("/%sPlugin/Material/UE/M_Test"), *Prefix);
	const FString ObjectPath = FString::Printf(TEXT("%s.%s"), *PackageName, TEXT("M_Test"));
	// Checked after registration but before PreInit: the plug-in's content is not mounted yet.
	EXPECT_FALSE(FPackageName::DoesPackageExist(PackageName)) << "nothing is mounted before the engine starts";

	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);

	EXPECT_TRUE(FPackageName::DoesPackageExist(PackageName));
	UObject* Material = LoadObject<UObject>(nullptr, *ObjectPath);
	ASSERT_NE(Material, nullptr);
	EXPECT_EQ(Material->GetPathName(), ObjectPath);
	// RF_Public and RF_Standalone come from the file's Flags list; RF_WasLoaded marks that the
	// object was loaded from disk.
	EXPECT_TRUE(Material->HasAllFlags(RF_Public | RF_Standalone | RF_WasLoaded));
	EngineLoop.Exit();
}

TEST_F(EngineLoopTest, AModuleThatCannotBeLoadedIsReportedAndTheRestStillLoads)
{
	AddBrokenPlugin();
	RegisterPluginsAndWatchModules();
	FEngineLoop EngineLoop;
	// The failure is reported as 2, yet the good plug-in's three earlier-phase modules still load.
	EXPECT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 2);
	EXPECT_EQ(Names(EModuleChangeReason::ModuleLoaded), Names({TEXT("Earliest"), TEXT("PreDefault"), TEXT("Default")}));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(FName(*Name(TEXT("Missing")))));
	EngineLoop.Exit();
}

// Whichever thread starts the engine becomes its game thread, also when another one did before.
TEST_F(EngineLoopTest, TheThreadThatStartsTheEngineIsTheGameThread)
{
	RegisterPluginsAndWatchModules();
	int32 WorkerStart = -1;
	bool bWorkerIsGameThread = false;
	std::thread Worker([&] {
		FEngineLoop EngineLoop;
		WorkerStart = EngineLoop.PreInit(*ProjectCommandLine());
		bWorkerIsGameThread = IsInGameThread();
		EngineLoop.Exit();
	});
	Worker.join();
	ASSERT_EQ(WorkerStart, 0);
	EXPECT_TRUE(bWorkerIsGameThread);
	// After the worker's Exit, the main thread is not the game thread until its own PreInit below.
	EXPECT_FALSE(IsInGameThread());

	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);
	EXPECT_TRUE(IsInGameThread());
	EngineLoop.Exit();
}

TEST_F(EngineLoopTest, AMissingProjectFolderStartsNothing)
{
	RegisterPluginsAndWatchModules();
	FEngineLoop EngineLoop;
	const FString Missing = Directory.GetPath() / TEXT("Projects/Nowhere");
	EXPECT_EQ(EngineLoop.PreInit(*Missing), 1);
	// Called again on the same loop, an empty command line also returns 1; neither call loads any
	// module.
	EXPECT_EQ(EngineLoop.PreInit(TEXT("")), 1);
	EXPECT_TRUE(Events.IsEmpty());
}

TEST_F(EngineLoopTest, TickRunsQueuedWorkAndTickersOnTheAppClock)
{
	RegisterPluginsAndWatchModules();
	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);

	// A test drives time with a fixed step.
	FApp::SetUseFixedTimeStep(true);
	// With the fixed step, each Tick advances the app clock by exactly 0.25 s.
	FApp::SetFixedDeltaTime(0.25);
	TArray<float> TickerDeltas;
	// Delay 0.5: the first Tick reaches 0.25 and does not fire the ticker; the second reaches 0.5
	// and fires it, passing that tick's 0.25 as the delta.
	const FTSTicker::FDelegateHandle Handle =
		FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateLambda([&TickerDeltas](float DeltaTime) {
			TickerDeltas.Add(DeltaTime);
			return true;
		}),
			0.5f);
	bool bTaskRanOnGameThread = false;
	std::thread Worker([&bTaskRanOnGameThread] {
		// Queued from a thread that is not the game thread; it must run inside the next Tick, on
		// the game thread.
		AsyncTask(ENamedThreads::GameThread, [&bTaskRanOnGameThread] {
			bTaskRanOnGameThread = IsInGameThread();
		});
	});
	Worker.join();

	const double StartTime = FApp::GetCurrentTime();
	EngineLoop.Tick();
	EXPECT_TRUE(bTaskRanOnGameThread);
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), 0.25);
	EXPECT_DOUBLE_EQ(FApp::GetCurrentTime(), StartTime + 0.25);
	EXPECT_TRUE(TickerDeltas.IsEmpty());
	EngineLoop.Tick();
	EXPECT_EQ(TickerDeltas, TArray<float>({0.25f}));

	// Without it, the real time that passed.
	FApp::SetUseFixedTimeStep(false);
	// The Tick before the sleep starts the interval that the next Tick measures, which must be at
	// least the 0.02 s slept.
	EngineLoop.Tick();
	FPlatformProcess::Sleep(0.02f);
	EngineLoop.Tick();
	EXPECT_GE(FApp::GetDeltaTime(), 0.02);
	FTSTicker::RemoveTicker(Handle);

	// Work still queued at exit runs before the modules shut down.
	bool bModuleLoadedWhenRun = false;
	const FName DefaultModule(*Name(TEXT("Default")));
	AsyncTask(ENamedThreads::GameThread, [&bModuleLoadedWhenRun, DefaultModule] {
		bModuleLoadedWhenRun = FModuleManager::Get().IsModuleLoaded(DefaultModule);
	});
	EngineLoop.Exit();
	EXPECT_TRUE(bModuleLoadedWhenRun);
}

// The editor exists for the modules of the last phase and until every module has shut down.
TEST_F(EngineLoopTest, InitMakesTheEditorThatTheModulesFindUntilExit)
{
	RegisterPluginsAndWatchModules();
	TArray<FString> ModulesThatSawTheEditor;
	const FDelegateHandle EditorWatch =
		FModuleManager::Get().OnModulesChanged().AddLambda([&](FName ModuleName, EModuleChangeReason) {
			if (ModuleName.ToString().StartsWith(Prefix) && GEditor != nullptr)
			{
				ModulesThatSawTheEditor.Add(ModuleName.ToString());
			}
		});
	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);
	// PreInit does not create the editor; Init does, after the earlier phases have loaded, so only
	// the PostEngineInit load sees it.
	EXPECT_EQ(GEditor, nullptr);
	ASSERT_EQ(EngineLoop.Init(), 0);
	ASSERT_NE(GEditor, nullptr);
	EXPECT_EQ(ModulesThatSawTheEditor, Names({TEXT("PostEngineInit")}));

	EngineLoop.Exit();
	FModuleManager::Get().OnModulesChanged().Remove(EditorWatch);
	EXPECT_EQ(GEditor, nullptr);
	// The first entry is PostEngineInit's load and the rest are unloads: the editor stays until
	// the last module, Earliest, is unloaded, and is gone after Exit.
	EXPECT_EQ(ModulesThatSawTheEditor,
		Names({TEXT("PostEngineInit"), TEXT("PostEngineInit"), TEXT("Default"), TEXT("PreDefault"), TEXT("Earliest")}));
}

TEST_F(EngineLoopTest, TickRunsTheEditorTimersAndExpiresNotificationsOnTheAppClock)
{
	RegisterPluginsAndWatchModules();
	// The notification manager below needs a Slate application; it is created before PreInit and
	// shut down only after Exit.
	FSlateApplication::Create();
	FEngineLoop EngineLoop;
	ASSERT_EQ(EngineLoop.PreInit(*ProjectCommandLine()), 0);
	ASSERT_EQ(EngineLoop.Init(), 0);
	FApp::SetUseFixedTimeStep(true);
	FApp::SetFixedDeltaTime(0.25);

	int32 TimerCalls = 0;
	FTimerHandle Timer;
	// Looping timer every 0.5 s: with 0.25 s steps it fires on the second and fourth Tick.
	GEditor->GetTimerManager()->SetTimer(Timer, FTimerDelegate::CreateLambda([&TimerCalls]() {
		++TimerCalls;
	}),
		0.5f, true);
	FNotificationInfo Info(FText::FromString(TEXT("Saved")));
	Info.ExpireDuration = 0.5f;
	// Expiring at 0.5 s and fading for 0.5 s, the toast starts fading at the second Tick, is still
	// shown at the third, and is removed by the fourth at 1.0 s.
	Info.FadeOutDuration = 0.5f;
	const TSharedPtr<SNotificationItem> Toast = FSlateNotificationManager::Get().AddNotification(Info);
	const auto IsToastShown = [&Toast]() {
		return FSlateNotificationManager::Get().GetShownNotifications().Contains(Toast.ToSharedRef());
	};

	EngineLoop.Tick();
	EXPECT_EQ(TimerCalls, 0);
	EngineLoop.Tick();
	EXPECT_EQ(TimerCalls, 1);
	EXPECT_TRUE(Toast->IsFadingOut());
	EngineLoop.Tick();
	EXPECT_TRUE(IsToastShown());
	EngineLoop.Tick();
	EXPECT_EQ(TimerCalls, 2);
	EXPECT_FALSE(IsToastShown());

	GEditor->GetTimerManager()->ClearTimer(Timer);
	EngineLoop.Exit();
	FSlateApplication::Shutdown();
	// The fixed step is an app-wide setting that would otherwise carry into later tests.
	FApp::SetUseFixedTimeStep(false);
}
