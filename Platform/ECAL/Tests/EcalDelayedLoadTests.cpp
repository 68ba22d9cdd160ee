// This program is linked without any search path to libecal_core.so, like the plug-in's core
// before its start-up has loaded the library: calls fail clearly until the library is loaded,
// and the first call after that finds it.

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace
{
size_t CountLines(const std::string& Text)
{
	return static_cast<size_t>(std::count(Text.begin(), Text.end(), '\n'));
}

TEST(EcalDelayedLoadTest, CallsFailClearlyWhileTheLibraryCannotBeFound)
{
	ASSERT_EQ(::dlopen("libecal_core.so", RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library must not be loaded yet";

	testing::internal::CaptureStderr();
	EXPECT_EQ(eCAL::Initialize(0, nullptr, "EcalDelayedLoadTest"), -1);
	const std::string InitializeError = testing::internal::GetCapturedStderr();
	EXPECT_EQ(CountLines(InitializeError), 1u) << InitializeError;
	EXPECT_NE(InitializeError.find("eCAL::Initialize"), std::string::npos) << InitializeError;
	EXPECT_NE(InitializeError.find("libecal_core.so"), std::string::npos) << InitializeError;
	// The loader's own reason is part of the line.
	EXPECT_NE(InitializeError.find("cannot open shared object file"), std::string::npos) << InitializeError;

	testing::internal::CaptureStderr();
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	EXPECT_FALSE(Publisher.Create("Topic"));
	EXPECT_FALSE(Subscriber.Create("Topic"));
	EXPECT_EQ(Publisher.Send("x", 1), 0u);
	EXPECT_FALSE(Publisher.IsSubscribed());
	EXPECT_FALSE(eCAL::IsInitialized());
	EXPECT_EQ(eCAL::Finalize(), 1);
	const std::string OtherErrors = testing::internal::GetCapturedStderr();
	// One line for each call that needed the library: the two Creates, IsInitialized, Finalize.
	EXPECT_EQ(CountLines(OtherErrors), 4u) << OtherErrors;
}

TEST(EcalDelayedLoadTest, FirstCallAfterTheLibraryIsLoadedSucceeds)
{
	// What the plug-in's start-up does: load the library from the plug-in folder by its path.
	void* Library = ::dlopen(ZEV_ECAL_LIBRARY_DIR "/libecal_core.so", RTLD_NOW);
	ASSERT_NE(Library, nullptr) << ::dlerror();

	EXPECT_EQ(eCAL::Initialize(0, nullptr, "EcalDelayedLoadTest"), 0);
	{
		eCAL::CPublisher Publisher;
		EXPECT_TRUE(Publisher.Create("Topic"));
	}
	EXPECT_EQ(eCAL::Finalize(), 0);
}
} // namespace
