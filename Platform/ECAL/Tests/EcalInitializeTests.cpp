// Initialisation: result codes, the initialisation count, configuration overrides, components,
// and creation of endpoints outside an initialised middleware.

#include "../Import/CoreLoader.h"
#include "Support/TestEnvironment.h"

#include <ecal/ecal.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ZevEcalTest::FScopedRuntimeDirectory;

// Reads a key straight from the loaded core's configuration into a 256-byte buffer and builds the
// string from exactly the returned length, so no terminator is needed. A negative length gives
// std::nullopt, which the cases below expect for every key that must not be set.
std::optional<std::string> ConfigValue(const std::string& Key)
{
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("test");
	char Buffer[256];
	const int64_t Length = Table->GetConfigValue(Key.c_str(), Buffer, sizeof(Buffer));
	if (Length < 0)
	{
		return std::nullopt;
	}
	return std::string(Buffer, static_cast<size_t>(Length));
}

// Builds argv from pointers into the caller's strings, so Arguments must outlive the call; argc
// alone carries the count, since no trailing null pointer is added. For example, {"eCAL", SetKey,
// "a/b:1"} passes argc 3 with a null unit name.
int InitializeWith(const std::vector<std::string>& Arguments, unsigned int Components = eCAL::Init::Default)
{
	std::vector<char*> Argv;
	for (const std::string& Argument : Arguments)
	{
		Argv.push_back(const_cast<char*>(Argument.c_str()));
	}
	return eCAL::Initialize(static_cast<int>(Argv.size()), Argv.data(), nullptr, Components);
}

class EcalInitializeTest : public ::testing::Test
{
protected:
	// Finalize returns 0 while it ends an initialisation and 1 once none is left, as the steps
	// table below shows, so this loop drains however many Initialize calls a test left open.
	void TearDown() override
	{
		// Whatever a test left initialised ends here.
		while (eCAL::Finalize() == 0)
		{
		}
	}

	FScopedRuntimeDirectory RuntimeDirectory;
};

TEST_F(EcalInitializeTest, ResultCodesFollowTheInitialisationCount)
{
	enum class EStep
	{
		Initialize,
		Finalize,
	};
	struct FStep
	{
		EStep Step;
		int ExpectedResult;
		bool bInitializedAfter;
	};
	// Trace: Finalize with nothing open gives 1. The first Initialize gives 0, the second 1 and
	// raises the count to two. The next Finalize gives 0 but the middleware stays initialised, and
	// only the second one turns IsInitialized false. A third Finalize gives 1 again.
	const std::vector<FStep> Steps = {
		{EStep::Finalize, 1, false},
		{EStep::Initialize, 0, true},
		{EStep::Initialize, 1, true},
		{EStep::Finalize, 0, true},
		{EStep::Finalize, 0, false},
		{EStep::Finalize, 1, false},
		{EStep::Initialize, 0, true},
		{EStep::Finalize, 0, false},
	};
	for (size_t Index = 0; Index < Steps.size(); ++Index)
	{
		const FStep& Step = Steps[Index];
		const int Result = Step.Step == EStep::Initialize ? eCAL::Initialize(0, nullptr, "test") : eCAL::Finalize();
		EXPECT_EQ(Result, Step.ExpectedResult) << "step " << Index;
		EXPECT_EQ(eCAL::IsInitialized(), Step.bInitializedAfter) << "step " << Index;
	}
}

struct FOverrideCase
{
	const char* Name;
	std::vector<std::string> Arguments;
	// Each key paired with the value it must read back after initialisation; std::nullopt means
	// the key must not be set at all.
	std::vector<std::pair<std::string, std::optional<std::string>>> Expected;
};

// The case's name stands for it in test names.
void PrintTo(const FOverrideCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Inherits the draining TearDown, so each case finalises fully and the next starts from a fresh
// configuration.
class EcalConfigOverrideTest : public EcalInitializeTest, public ::testing::WithParamInterface<FOverrideCase>
{
};

TEST_P(EcalConfigOverrideTest, KeysAreReadFromTheCommandLine)
{
	const FOverrideCase& Case = GetParam();
	ASSERT_EQ(InitializeWith(Case.Arguments), 0);
	for (const auto& [Key, Value] : Case.Expected)
	{
		EXPECT_EQ(ConfigValue(Key), Value) << Key;
	}
}

TEST_P(EcalConfigOverrideTest, StringVectorFormReadsTheSameKeys)
{
	const FOverrideCase& Case = GetParam();
	// The vector overload gets the same argument lists, including the program name in front, and
	// must read the same keys.
	ASSERT_EQ(eCAL::Initialize(Case.Arguments, nullptr, eCAL::Init::Default), 0);
	for (const auto& [Key, Value] : Case.Expected)
	{
		EXPECT_EQ(ConfigValue(Key), Value) << Key;
	}
}

// Each override is the argument after this option, written as section/key:value.
const std::string SetKey = "--ecal-set-config-key";

// What the cases pin down: the key ends at the first colon ("network/host:::1" gives "::1"), the
// value may be empty, and a key needs exactly one slash with a part on each side ("a/b/c", "/key"
// and "section/" are skipped). A later override of a key replaces an earlier one, and a trailing
// option with no value is ignored. Argument 0 is never read as an option, so in the last case
// "section/key:1" stays unset.
INSTANTIATE_TEST_SUITE_P(Overrides, EcalConfigOverrideTest,
	::testing::Values(
		FOverrideCase{"TheCoresFixedOverrides",
			{"eCAL", SetKey, "network/network_enabled:false", SetKey, "network/multicast_group:127.0.0.1", SetKey,
				"publisher/use_shm:2", SetKey, "publisher/memfile_ack_timeout:5000"},
			{{"network/network_enabled", "false"}, {"network/multicast_group", "127.0.0.1"}, {"publisher/use_shm", "2"},
				{"publisher/memfile_ack_timeout", "5000"}, {"network/shm_rec_enabled", std::nullopt}}},
		FOverrideCase{"UnknownKeysAreKept", {"eCAL", SetKey, "experimental/not_a_real_key:yes"},
			{{"experimental/not_a_real_key", "yes"}}},
		FOverrideCase{"ValueMayHoldColons", {"eCAL", SetKey, "network/host:::1"}, {{"network/host", "::1"}}},
		FOverrideCase{"ValueMayBeEmpty", {"eCAL", SetKey, "network/host:"}, {{"network/host", ""}}},
		FOverrideCase{"LaterOverrideWins", {"eCAL", SetKey, "publisher/use_shm:0", SetKey, "publisher/use_shm:1"},
			{{"publisher/use_shm", "1"}}},
		FOverrideCase{"MalformedOverridesAreSkipped",
			{"eCAL", SetKey, "no_colon_at_all", SetKey, "no_section:1", SetKey, "/key:1", SetKey, "section/:1", SetKey,
				"a/b/c:1", SetKey, "good/key:1"},
			{{"no_section", std::nullopt}, {"/key", std::nullopt}, {"section/", std::nullopt}, {"a/b/c", std::nullopt},
				{"good/key", "1"}}},
		FOverrideCase{"OptionWithoutValueAtTheEnd", {"eCAL", SetKey, "good/key:1", SetKey}, {{"good/key", "1"}}},
		FOverrideCase{"OtherArgumentsAreIgnored",
			{"eCAL", "--ecal-ini-file", "x.ini", "section/key:1", SetKey, "good/key:2"},
			{{"section/key", std::nullopt}, {"good/key", "2"}}},
		FOverrideCase{"TheProgramNameIsNotAnOption", {SetKey, "section/key:1"}, {{"section/key", std::nullopt}}}),
	[](const ::testing::TestParamInfo<FOverrideCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(EcalInitializeTest, RepeatedInitializeKeepsTheFirstConfiguration)
{
	// The second Initialize only raises the count to two, so it returns 1 and its override is not
	// applied; two Finalize calls are then needed before a fresh start.
	ASSERT_EQ(InitializeWith({"eCAL", SetKey, "section/key:first"}), 0);
	EXPECT_EQ(InitializeWith({"eCAL", SetKey, "section/key:second"}), 1);
	EXPECT_EQ(ConfigValue("section/key"), "first");
	EXPECT_EQ(eCAL::Finalize(), 0);
	ASSERT_EQ(eCAL::Finalize(), 0);
	// A fresh initialisation starts from a fresh configuration.
	ASSERT_EQ(InitializeWith({"eCAL", SetKey, "section/key:third"}), 0);
	EXPECT_EQ(ConfigValue("section/key"), "third");
}

TEST_F(EcalInitializeTest, EndpointsCannotBeCreatedOutsideAnInitialisedMiddleware)
{
	const auto ExpectNothingCreatable = [](const char* When) {
		// The endpoints are local to the lambda, so each call checks new objects that were never
		// created.
		eCAL::CPublisher Publisher;
		eCAL::CSubscriber Subscriber;
		EXPECT_FALSE(Publisher.Create("Topic")) << When;
		EXPECT_FALSE(Subscriber.Create("Topic")) << When;
		EXPECT_FALSE(Publisher.IsCreated()) << When;
		EXPECT_FALSE(Subscriber.IsCreated()) << When;
		EXPECT_EQ(Publisher.Send("x", 1), 0u) << When;
		EXPECT_FALSE(Subscriber.AddReceiveCallback([](const char*, const eCAL::SReceiveCallbackData*) {})) << When;
	};
	ExpectNothingCreatable("before Initialize");
	ASSERT_EQ(eCAL::Initialize(), 0);
	ASSERT_EQ(eCAL::Finalize(), 0);
	ExpectNothingCreatable("after Finalize");
}

TEST_F(EcalInitializeTest, EndpointsEndWithTheLastFinalize)
{
	ASSERT_EQ(eCAL::Initialize(), 0);
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	ASSERT_TRUE(Publisher.Create("Topic"));
	ASSERT_TRUE(Subscriber.Create("Topic"));
	// The count goes from one to zero here, so endpoints created before it stop working without
	// being destroyed.
	ASSERT_EQ(eCAL::Finalize(), 0);

	EXPECT_FALSE(Publisher.IsCreated());
	EXPECT_FALSE(Subscriber.IsCreated());
	EXPECT_FALSE(Publisher.IsSubscribed());
	EXPECT_EQ(Publisher.Send("x", 1), 0u);
	EXPECT_FALSE(Publisher.SetLayerMode(eCAL::TLayer::tlayer_shm, eCAL::TLayer::smode_on));
	EXPECT_FALSE(Subscriber.AddReceiveCallback([](const char*, const eCAL::SReceiveCallbackData*) {}));

	// The same objects can be created again once the middleware is back.
	ASSERT_EQ(eCAL::Initialize(), 0);
	EXPECT_TRUE(Publisher.Create("Topic"));
	EXPECT_TRUE(Subscriber.Create("Topic"));
}

TEST_F(EcalInitializeTest, ComponentsDecideWhatCanBeCreated)
{
	// Only the subscriber component is asked for, so creating a publisher fails.
	ASSERT_EQ(eCAL::Initialize(0, nullptr, nullptr, eCAL::Init::Subscriber), 0);
	eCAL::CPublisher Publisher;
	eCAL::CSubscriber Subscriber;
	EXPECT_FALSE(Publisher.Create("Topic"));
	EXPECT_TRUE(Subscriber.Create("Topic"));

	// A later Initialize adds its components.
	EXPECT_EQ(eCAL::Initialize(0, nullptr, nullptr, eCAL::Init::Publisher), 1);
	EXPECT_TRUE(Publisher.Create("Topic"));
}
} // namespace
