// The libraries beside libecal_core.so in the plug-in folder: the C interface and the two
// time providers, loaded by path as the plug-in's start-up loads them.

#include "Support/TestEnvironment.h"

#include <ecal/ecal.h>
#include <ecal/ecalc.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <string>

namespace
{
class FLibrary
{
public:
	// The path is built from ZEV_ECAL_LIBRARY_DIR, so the plug-in folder's copy is loaded rather
	// than one found by the search path. The handle is never closed.
	explicit FLibrary(const std::string& FileName)
		: Handle(::dlopen((std::string(ZEV_ECAL_LIBRARY_DIR) + "/" + FileName).c_str(), RTLD_NOW))
	{
	}

	bool IsLoaded() const { return Handle != nullptr; }

	template <typename TFunction>
	TFunction* Find(const char* Name) const
	{
		// Casts the symbol's address to the given function type; callers check the result for null
		// before use.
		return reinterpret_cast<TFunction*>(::dlsym(Handle, Name));
	}

private:
	void* Handle;
};

// System-clock time in nanoseconds since the epoch, the scale the time providers report.
long long NowNanoseconds()
{
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
		.count();
}

TEST(EcalCoreCTest, InitialisesTheSameMiddlewareAsTheCppInterface)
{
	ZevEcalTest::FScopedRuntimeDirectory RuntimeDirectory;
	const FLibrary Library("libecal_core_c.so");
	ASSERT_TRUE(Library.IsLoaded()) << ::dlerror();
	const auto Initialize = Library.Find<decltype(eCAL_Initialize)>("eCAL_Initialize");
	const auto Finalize = Library.Find<decltype(eCAL_Finalize)>("eCAL_Finalize");
	const auto IsInitialized = Library.Find<decltype(eCAL_IsInitialized)>("eCAL_IsInitialized");
	const auto GetVersion = Library.Find<decltype(eCAL_GetVersion)>("eCAL_GetVersion");
	const auto GetVersionString = Library.Find<decltype(eCAL_GetVersionString)>("eCAL_GetVersionString");
	ASSERT_TRUE(Initialize && Finalize && IsInitialized && GetVersion && GetVersionString);

	ASSERT_EQ(Initialize(0, nullptr, "EcalCoreCTest", eCAL::Init::Default), 0);
	EXPECT_EQ(IsInitialized(), 1);
	EXPECT_TRUE(eCAL::IsInitialized());
	// A second Initialize, made through the C++ interface, returns 1, which shows both interfaces
	// reach one middleware state. The two Finalize calls then balance the two Initialize calls,
	// and a third Finalize returns 1 because nothing is left to finalise.
	EXPECT_EQ(eCAL::Initialize(), 1);
	EXPECT_EQ(eCAL::Finalize(), 0);
	EXPECT_EQ(Finalize(eCAL::Init::Default), 0);
	EXPECT_EQ(IsInitialized(), 0);
	EXPECT_EQ(Finalize(eCAL::Init::Default), 1);

	int Major = 0;
	int Minor = 0;
	int Patch = 0;
	EXPECT_EQ(GetVersion(&Major, &Minor, &Patch), 0);
	EXPECT_EQ(Major, 5);
	// Only the major version is pinned. The string must be "v" followed by the three numbers; for
	// example, 5, 12 and 1 give "v5.12.1".
	EXPECT_EQ(std::string(GetVersionString()),
		"v" + std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch));
}

struct FTimeProvider
{
	// Each pointer is null when its symbol is missing; IsComplete checks them all before a test
	// calls any.
	explicit FTimeProvider(const char* FileName)
		: Library(FileName)
		, Initialize(Library.Find<int()>("etime_initialize"))
		, Finalize(Library.Find<int()>("etime_finalize"))
		, GetNanoseconds(Library.Find<long long()>("etime_get_nanoseconds"))
		, SetNanoseconds(Library.Find<int(long long)>("etime_set_nanoseconds"))
		, IsSynchronized(Library.Find<int()>("etime_is_synchronized"))
		, IsMaster(Library.Find<int()>("etime_is_master"))
		, SleepForNanoseconds(Library.Find<void(long long)>("etime_sleep_for_nanoseconds"))
		, GetStatus(Library.Find<void(int*, char*, int)>("etime_get_status"))
	{
	}

	bool IsComplete() const
	{
		return Library.IsLoaded() && Initialize && Finalize && GetNanoseconds && SetNanoseconds && IsSynchronized &&
			IsMaster && SleepForNanoseconds && GetStatus;
	}

	// Declared first so that it is initialised before the function pointers that look up symbols
	// in it.
	FLibrary Library;
	int (*Initialize)();
	int (*Finalize)();
	long long (*GetNanoseconds)();
	int (*SetNanoseconds)(long long);
	int (*IsSynchronized)();
	int (*IsMaster)();
	void (*SleepForNanoseconds)(long long);
	void (*GetStatus)(int*, char*, int);
};

TEST(EcalTimeProviderTest, LocalTimeIsTheSystemClock)
{
	const FTimeProvider Provider("libecaltime-localtime.so");
	ASSERT_TRUE(Provider.IsComplete()) << ::dlerror();
	ASSERT_EQ(Provider.Initialize(), 0);
	// Reading the provider between two system-clock reads shows it returns the system clock.
	const long long Before = NowNanoseconds();
	const long long Time = Provider.GetNanoseconds();
	const long long After = NowNanoseconds();
	EXPECT_GE(Time, Before);
	EXPECT_LE(Time, After);
	EXPECT_EQ(Provider.IsSynchronized(), 1);
	// The local time cannot be set, so setting it returns -1.
	EXPECT_EQ(Provider.SetNanoseconds(0), -1);
	int Error = -1;
	char Message[64] = {};
	Provider.GetStatus(&Error, Message, sizeof(Message));
	EXPECT_EQ(Error, 0);
	EXPECT_GT(std::string(Message).size(), 0u);
	EXPECT_EQ(Provider.Finalize(), 0);
}

TEST(EcalTimeProviderTest, SimulationTimeRunsFromTheLastSetting)
{
	const FTimeProvider Provider("libecaltime-simtime.so");
	ASSERT_TRUE(Provider.IsComplete()) << ::dlerror();
	ASSERT_EQ(Provider.Initialize(), 0);
	EXPECT_EQ(Provider.IsSynchronized(), 0);
	int Error = 0;
	// An eight-byte buffer checks that the status message is cut to fit, terminator included,
	// while no time has been set yet.
	char Message[8] = {};
	Provider.GetStatus(&Error, Message, sizeof(Message));
	EXPECT_NE(Error, 0);
	EXPECT_LT(std::string(Message).size(), sizeof(Message));

	const long long SimulationStart = 1'000'000'000;
	// Setting a time makes the provider synchronised, and time then runs on from that value.
	ASSERT_EQ(Provider.SetNanoseconds(SimulationStart), 0);
	EXPECT_EQ(Provider.IsSynchronized(), 1);
	const long long First = Provider.GetNanoseconds();
	// A 2 ms sleep must advance the simulation time by at least 2,000,000 ns.
	Provider.SleepForNanoseconds(2'000'000);
	const long long Second = Provider.GetNanoseconds();
	EXPECT_GE(First, SimulationStart);
	EXPECT_GE(Second - First, 2'000'000);

	ASSERT_EQ(Provider.Finalize(), 0);
	// After Finalize the provider is unsynchronised again.
	EXPECT_EQ(Provider.IsSynchronized(), 0);
}
} // namespace
