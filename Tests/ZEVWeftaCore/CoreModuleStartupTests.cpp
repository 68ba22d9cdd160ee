// Copyright ZEV. All Rights Reserved.

// The core module as the engine runs it: loaded by name, it loads the middleware's libraries from
// the plug-in folder and initialises the middleware; unloaded, it finalises the middleware.

#include <string>
#include <vector>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ecal/ecal.h>

#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "Modules/ModuleManager.h"

#include "CoreModuleTestUtils.h"
#include "LibraryLoadRecorder.h"
#include "LogCapture.h"
#include "WeftaClient.h"
#include "ZEVWeftaCoreModule.h"

namespace ZevWeftaCoreTests
{
namespace
{
// Tests the core module as the engine's module manager drives it. SetUp resets the library-load
// recorder, finds the plug-in's library folder and requires the module to be unloaded. Each test
// then loads the module by name and checks which middleware libraries were requested, whether the
// middleware is initialised, and what was logged. TearDown unloads the module if a test left it
// loaded, so the next test sees a fresh start-up.
const TCHAR* const CoreModuleName = TEXT("ZEVWeftaCore");

class FCoreModuleTest : public testing::Test
{
protected:
	void SetUp() override
	{
		LibraryLoadRecorder::Reset();
		LibraryFolder = GetMiddlewareLibraryFolder();
		// Every expected path is built from this folder, so without the plug-in no test can run.
		// The next assertion requires that no earlier test left the module loaded.
		ASSERT_FALSE(LibraryFolder.empty()) << "the ZEVWefta plug-in is not found";
		ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(CoreModuleName));
	}

	// A failed assertion can end a test with the module still loaded; unloading here keeps the
	// following tests independent.
	void TearDown() override
	{
		if (FModuleManager::Get().IsModuleLoaded(CoreModuleName))
		{
			FModuleManager::Get().UnloadModule(CoreModuleName);
		}
		LibraryLoadRecorder::Reset();
	}

	// Each expected path is the folder, which already ends in '/', followed by a file name. The
	// paths are kept in the order of MiddlewareLibraryFileNames, which is the required load order.
	std::vector<std::string> GetExpectedLibraryPaths() const
	{
		std::vector<std::string> Paths;
		for (const std::string& FileName : MiddlewareLibraryFileNames)
		{
			Paths.push_back(LibraryFolder + FileName);
		}
		return Paths;
	}

	std::string LibraryFolder;
};

TEST_F(FCoreModuleTest, LoadsTheMiddlewareLibrariesFromThePluginFolderInOrder)
{
	FLogCapture Log(LogTemp.GetCategoryName());
	IModuleInterface* Module = FModuleManager::Get().LoadModule(CoreModuleName);
	ASSERT_NE(dynamic_cast<FZEVWeftaCoreModule*>(Module), nullptr);

	const std::vector<std::string> Expected = GetExpectedLibraryPaths();
	// Only requests lying directly in the library folder are compared, so loads from anywhere else
	// do not disturb the order check.
	EXPECT_EQ(GetRequestsIn(LibraryLoadRecorder::GetRequests(), LibraryFolder), Expected);
	for (const std::string& Path : Expected)
	{
		// With RTLD_NOLOAD, dlopen returns a handle only if the library is already loaded. This
		// checks the start-up without loading anything here.
		EXPECT_NE(::dlopen(Path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << Path << " is not loaded";
	}
	// The library folder is searched only while the start-up loads them.
	EXPECT_EQ(FPlatformProcess::GetDllDirectories().Num(), 0);
	EXPECT_EQ(Log.GetLines().Num(), 0);
}

TEST_F(FCoreModuleTest, StartupInitialisesTheMiddlewareAndUnloadFinalisesIt)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(CoreModuleName), nullptr);
	EXPECT_TRUE(eCAL::IsInitialized());
	{
		// Endpoints live between the start-up and the shut-down.
		ZevWeftaCore::WeftaClient Client;
		// Creating a client needs an initialised middleware. The topic is unique to this process
		// and call.
		EXPECT_TRUE(Client.Create(MakeModuleTestTopic()));
		Client.Destroy();
	}

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(CoreModuleName));
	EXPECT_FALSE(eCAL::IsInitialized());
	ZevWeftaCore::WeftaClient LateClient;
	// Once the module is unloaded the middleware is finalised, so creating an endpoint must fail.
	EXPECT_FALSE(LateClient.Create(MakeModuleTestTopic()));
}

TEST_F(FCoreModuleTest, EngineExitFinalisesTheMiddleware)
{
	ASSERT_NE(FModuleManager::Get().LoadModule(CoreModuleName), nullptr);
	ASSERT_TRUE(eCAL::IsInitialized());

	// This is the engine's exit path, so finalising must also happen without an explicit
	// UnloadModule.
	FModuleManager::Get().UnloadModulesAtShutdown();
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(CoreModuleName));
	EXPECT_FALSE(eCAL::IsInitialized());
}

TEST_F(FCoreModuleTest, AMissingLibraryIsLoggedWithItsPathAndTheOthersStillLoad)
{
	const std::vector<std::string> Expected = GetExpectedLibraryPaths();
	// Each library is made missing in turn. The module must still load, log exactly one warning
	// naming that path, and request all four paths in order.
	for (const std::string& MissingFileName : MiddlewareLibraryFileNames)
	{
		SCOPED_TRACE(MissingFileName);
		// Resetting each round keeps only this round's requests and the one missing file.
		LibraryLoadRecorder::Reset();
		LibraryLoadRecorder::MakeMissing(MissingFileName);
		const std::string MissingPath = LibraryFolder + MissingFileName;

		FLogCapture Log(LogTemp.GetCategoryName());
		ASSERT_NE(FModuleManager::Get().LoadModule(CoreModuleName), nullptr);

		const TArray<FLogCapture::FLine> Lines = Log.GetLines();
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
		EXPECT_TRUE(Lines[0].Text.Contains(UTF8_TO_TCHAR(MissingPath.c_str()))) << TCHAR_TO_UTF8(*Lines[0].Text);
		EXPECT_EQ(GetRequestsIn(LibraryLoadRecorder::GetRequests(), LibraryFolder), Expected);

		// Unloading ends each round so the next round loads the module afresh.
		EXPECT_TRUE(FModuleManager::Get().UnloadModule(CoreModuleName));
	}
}
} // namespace
} // namespace ZevWeftaCoreTests
