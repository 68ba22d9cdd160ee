/*
 * Registers recording modules whose start-up, pre-unload and shut-down calls are appended to one
 * shared list, then checks the module manager against that list. Loading by name starts a module
 * once, unloading allows a later reload, and shut-down runs every pre-unload before any shut-down
 * in reverse load order. Change broadcasts fire after the work is done, and unknown names yield
 * null. The fixture clears the list before each test and unloads every recording module after it,
 * so tests start from nothing loaded.
 */
#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"
#include "TestDynamicModuleInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the recording modules were asked to do, in order.
std::vector<std::string>& Calls()
{
	// A function-local static is built on first use, so it exists whenever a module first records.
	static std::vector<std::string> Recorded;
	return Recorded;
}

// Each Id gives a separate type and a separate label in the list.
template <int Id>
class TRecordingModule : public IModuleInterface
{
public:
	virtual void StartupModule() override { Calls().push_back("Startup" + std::to_string(Id)); }
	virtual void PreUnloadCallback() override { Calls().push_back("PreUnload" + std::to_string(Id)); }
	virtual void ShutdownModule() override { Calls().push_back("Shutdown" + std::to_string(Id)); }
};

using FRecordingModuleA = TRecordingModule<1>;
using FRecordingModuleB = TRecordingModule<2>;
using FRecordingModuleC = TRecordingModule<3>;

// Loads module B from its own start-up, as modules load their dependencies.
class FRecordingModuleD : public TRecordingModule<4>
{
public:
	virtual void StartupModule() override
	{
		// B starts fully before D records its own start-up, so B's load finishes first.
		FModuleManager::Get().LoadModule(TEXT("CoreModulesTestB"));
		TRecordingModule<4>::StartupModule();
	}
};

class FPinnedModule : public TRecordingModule<5>
{
public:
	// Opts out of the automatic shut-down in UnloadModulesAtShutdown.
	virtual bool SupportsAutomaticShutdown() override { return false; }
};
}

// Registers each class under the name the tests load it by.
IMPLEMENT_MODULE(FRecordingModuleA, CoreModulesTestA)
IMPLEMENT_MODULE(FRecordingModuleB, CoreModulesTestB)
IMPLEMENT_MODULE(FRecordingModuleC, CoreModulesTestC)
IMPLEMENT_MODULE(FRecordingModuleD, CoreModulesTestD)
IMPLEMENT_MODULE(FPinnedModule, CoreModulesTestPinned)

namespace
{
class ModuleManagerTest : public ::testing::Test
{
protected:
	// Clears calls left over from earlier tests.
	void SetUp() override { Calls().clear(); }

	void TearDown() override
	{
		for (const TCHAR* Name : {TEXT("CoreModulesTestA"), TEXT("CoreModulesTestB"), TEXT("CoreModulesTestC"),
				 TEXT("CoreModulesTestD"), TEXT("CoreModulesTestPinned")})
		{
			// Modules a test never loaded simply make UnloadModule return false.
			FModuleManager::Get().UnloadModule(Name);
		}
	}
};

TEST_F(ModuleManagerTest, LoadingByNameStartsTheModuleOnce)
{
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("CoreModulesTestA")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestA")));
	EXPECT_EQ(FModuleManager::Get().GetModule(TEXT("CoreModulesTestA")), nullptr);

	IModuleInterface* First = FModuleManager::Get().LoadModule(TEXT("CoreModulesTestA"));
	ASSERT_NE(First, nullptr);
	// Names match regardless of case, so this returns the same instance without another start-up.
	IModuleInterface* Second = FModuleManager::Get().LoadModule(TEXT("coremodulestesta"));
	EXPECT_EQ(First, Second);
	EXPECT_EQ(Calls(), std::vector<std::string>({"Startup1"}));

	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestA")));
	EXPECT_EQ(FModuleManager::GetModulePtr<FRecordingModuleA>(TEXT("CoreModulesTestA")), First);
	EXPECT_EQ(&FModuleManager::GetModuleChecked<FRecordingModuleA>(TEXT("CoreModulesTestA")), First);
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<FRecordingModuleA>(TEXT("CoreModulesTestA")), First);
	EXPECT_EQ(FModuleManager::LoadModulePtr<FRecordingModuleA>(TEXT("CoreModulesTestA")), First);
	// None of the typed lookups started the module again.
	EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(ModuleManagerTest, UnloadShutsDownAndAllowsALaterLoad)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("CoreModulesTestA")), nullptr);
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("CoreModulesTestA")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestA")));
	// A second unload finds nothing loaded and returns false.
	EXPECT_FALSE(FModuleManager::Get().UnloadModule(TEXT("CoreModulesTestA")));
	// Registration outlives the module object: it can be loaded again.
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("CoreModulesTestA")));
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("CoreModulesTestA")), nullptr);
	EXPECT_EQ(Calls(), std::vector<std::string>({"Startup1", "Shutdown1", "Startup1"}));
}

TEST_F(ModuleManagerTest, ShutdownRunsInReverseLoadOrderAfterAllPreUnloads)
{
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestA"));
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestC"));
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestPinned"));
	// D loads B during its start-up, so B is shut down after D.
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestD"));
	// Clearing after the loads leaves only the calls made during shut-down.
	Calls().clear();

	FModuleManager::Get().UnloadModulesAtShutdown();

	// Loads finish in the order A, C, Pinned, B, D; reversed that is D, B, Pinned, C, A, and
	// dropping Pinned gives 4, 2, 3, 1.
	EXPECT_EQ(Calls(),
		std::vector<std::string>({"PreUnload4", "PreUnload2", "PreUnload3", "PreUnload1", "Shutdown4", "Shutdown2",
			"Shutdown3", "Shutdown1"}));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestA")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestB")));
	// A module that opts out of automatic shut-down stays.
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesTestPinned")));
}

TEST_F(ModuleManagerTest, ChangesAreBroadcastAfterStartupAndShutdown)
{
	TArray<FString> Events;
	const FDelegateHandle Handle =
		FModuleManager::Get().OnModulesChanged().AddLambda([&Events](FName Name, EModuleChangeReason Reason) {
			Events.Add(
				Name.ToString() + (Reason == EModuleChangeReason::ModuleLoaded ? TEXT(" loaded") : TEXT(" unloaded")));
			// The module is ready when its load is announced.
			EXPECT_EQ(FModuleManager::Get().IsModuleLoaded(Name), Reason == EModuleChangeReason::ModuleLoaded);
		});
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestD"));
	// D is already loaded, so no second event is sent.
	FModuleManager::Get().LoadModule(TEXT("CoreModulesTestD"));
	FModuleManager::Get().UnloadModule(TEXT("CoreModulesTestD"));
	FModuleManager::Get().OnModulesChanged().Remove(Handle);

	// B is announced first because its load finishes inside D's start-up.
	EXPECT_EQ(Events,
		TArray<FString>(
			{TEXT("CoreModulesTestB loaded"), TEXT("CoreModulesTestD loaded"), TEXT("CoreModulesTestD unloaded")}));
}

TEST_F(ModuleManagerTest, UnknownModulesAreNotLoaded)
{
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("CoreModulesTestMissing")));
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("CoreModulesTestMissing")), nullptr);
	// Starting from Success proves the call wrote the reason.
	EModuleLoadResult Reason = EModuleLoadResult::Success;
	EXPECT_EQ(FModuleManager::Get().LoadModuleWithFailureReason(TEXT("CoreModulesTestMissing"), Reason), nullptr);
	EXPECT_EQ(Reason, EModuleLoadResult::FileNotFound);
	EXPECT_EQ(FModuleManager::LoadModulePtr<IModuleInterface>(TEXT("CoreModulesTestMissing")), nullptr);
	EXPECT_EQ(FModuleManager::GetModulePtr<IModuleInterface>(TEXT("CoreModulesTestMissing")), nullptr);
}

using ModuleManagerDeathTest = ModuleManagerTest;

// Suites whose names end in DeathTest are run by googletest before the others.
TEST_F(ModuleManagerDeathTest, LoadModuleCheckedOfAMissingModuleStopsWithItsName)
{
	EXPECT_DEATH(FModuleManager::LoadModuleChecked<IModuleInterface>(TEXT("CoreModulesTestMissing")),
		"Unable to load module 'CoreModulesTestMissing'");
}

TEST_F(ModuleManagerDeathTest, GetModuleCheckedOfAnUnloadedModuleStopsWithItsName)
{
	// C is registered but never loaded in this test.
	EXPECT_DEATH(FModuleManager::GetModuleChecked<IModuleInterface>(TEXT("CoreModulesTestC")),
		"unloaded module: 'CoreModulesTestC'");
}

TEST(ModuleManagerLibraryTest, AModuleWhoseLibraryIsNotLoadedIsFoundInTheBinariesFolder)
{
	const FName Name(TEXT("CoreModulesTestDynamic"));
	// The module is known by name before its library has been loaded.
	EXPECT_TRUE(FModuleManager::Get().ModuleExists(TEXT("CoreModulesTestDynamic")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Name));

	ITestDynamicModule* Module = FModuleManager::LoadModulePtr<ITestDynamicModule>(Name);
	ASSERT_NE(Module, nullptr);
	// Exactly one start-up ran when the library was loaded.
	EXPECT_EQ(Module->GetStartupCount(), 1);
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(Name));
	EXPECT_EQ(FModuleManager::Get().GetModule(Name), Module);
	// This test has no fixture, so it unloads the module itself.
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(Name));
}
}
