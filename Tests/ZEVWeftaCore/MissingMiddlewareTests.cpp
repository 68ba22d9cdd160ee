// Copyright ZEV. All Rights Reserved.

// Alone in its program: the middleware's core library must not have been loaded by anything
// before. Without it in the plug-in folder, the start-up logs its path and goes on, and the
// first middleware call fails with the middleware's own message instead of crashing.

#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ecal/ecal.h>

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

#include "CoreModuleTestUtils.h"
#include "LibraryLoadRecorder.h"
#include "LogCapture.h"
#include "WeftaClient.h"

namespace ZevWeftaCoreTests
{
namespace
{
const TCHAR* const CoreModuleName = TEXT("ZEVWeftaCore");

TEST(MissingMiddleware, TheFirstMiddlewareCallFailsClearlyAndALaterStartupFindsTheLibrary)
{
	const std::string LibraryFolder = GetMiddlewareLibraryFolder();
	const std::string CorePath = LibraryFolder + "libecal_core.so";
	ASSERT_EQ(::dlopen(CorePath.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library must not be loaded yet";

	LibraryLoadRecorder::MakeMissing("libecal_core.so");
	{
		FLogCapture Log(LogTemp.GetCategoryName());
		testing::internal::CaptureStderr();
		ASSERT_NE(FModuleManager::Get().LoadModule(CoreModuleName), nullptr);
		const std::string StartupErrors = testing::internal::GetCapturedStderr();
		EXPECT_NE(StartupErrors.find("eCAL::Initialize failed: libecal_core.so could not be loaded"), std::string::npos)
			<< StartupErrors;

		const TArray<FLogCapture::FLine> Lines = Log.GetLines();
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_TRUE(Lines[0].Text.Contains(UTF8_TO_TCHAR(CorePath.c_str()))) << TCHAR_TO_UTF8(*Lines[0].Text);
	}

	testing::internal::CaptureStderr();
	EXPECT_FALSE(eCAL::IsInitialized());
	ZevWeftaCore::WeftaClient Client;
	EXPECT_FALSE(Client.Create(MakeModuleTestTopic()));
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(CoreModuleName));
	testing::internal::GetCapturedStderr();

	// With the library back, the next start-up loads it and the middleware comes up.
	LibraryLoadRecorder::Reset();
	ASSERT_NE(FModuleManager::Get().LoadModule(CoreModuleName), nullptr);
	EXPECT_NE(::dlopen(CorePath.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
	EXPECT_TRUE(eCAL::IsInitialized());
	EXPECT_TRUE(Client.Create(MakeModuleTestTopic()));
	Client.Destroy();
	EXPECT_TRUE(FModuleManager::Get().UnloadModule(CoreModuleName));
	EXPECT_FALSE(eCAL::IsInitialized());
}
} // namespace
} // namespace ZevWeftaCoreTests
