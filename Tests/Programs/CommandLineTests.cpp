// Copyright ZEV. All Rights Reserved.

// The three programs' command lines, through the real programs: the same help with defaults, the
// same refusal of a missing or malformed value with exit status 2, and fractions of seconds.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ChildProcess.h"

namespace ZevWeftaProgramTests
{
namespace
{
using ZevTestSupport::FChildProcess;
using namespace std::chrono_literals;

// One run of one program: the arguments it is given, the exit status it must end with, and the
// texts its combined output must hold, in order.
struct FCommandLineCase
{
	const char* Name;
	const char* Program;
	std::vector<std::string> Arguments;
	int ExitCode;
	/** Lines or parts of lines the program must write, in this order. */
	std::vector<std::string> Expected;
};

// The part after the last '/', e.g. "/opt/bin/WeftaPeer" gives "WeftaPeer"; with no '/',
// find_last_of returns npos, npos + 1 wraps to 0, and the whole string comes back.
std::string ProgramName(const std::string& Path)
{
	return Path.substr(Path.find_last_of('/') + 1);
}

// Builds the refusals all three programs share first, then the time-out checks of the two programs
// that wait, then each program's own options, so that every program meets the same rules for topic
// and unknown options.
std::vector<FCommandLineCase> UsageCases()
{
	std::vector<FCommandLineCase> Cases;
	for (const char* Program : {WEFTA_PEER_PATH, WEFTA_UPDATE_CLIENT_PATH, WEFTA_EDITOR_HOST_PATH})
	{
		const std::string Name = ProgramName(Program);
		const std::string Hint = "Run '" + Name + " --help' for the options.\n";
		// Every refusal expects exit status 2 and exactly one message: the program's name, the
		// reason, then the hint to run --help.
		const auto Refused = [&](const char* CaseName, std::vector<std::string> Arguments, const std::string& Reason) {
			Cases.push_back({CaseName, Program, std::move(Arguments), 2, {Name + ": " + Reason + "\n" + Hint}});
		};
		Refused("UnknownOption", {"--colour"}, "unexpected argument --colour");
		// Compared as strings because Program is a pointer; the editor host leaves this loop here,
		// so it gets neither the topic cases nor the shared Help case, and its help is checked by
		// HelpOfTheHost below.
		if (std::string(Program) == WEFTA_EDITOR_HOST_PATH)
		{
			// The editor's end of the link is the window's, on the window's own topic.
			Refused("NoTopicOfItsOwn", {"--topic"}, "unexpected argument --topic");
			continue;
		}
		Refused("MissingTopic", {"--topic"}, "--topic needs a value (NAME)");
		Refused("EmptyTopic", {"--topic", ""}, "--topic: must not be empty");
		Refused("RepeatedTopic", {"--topic", "A", "--topic", "B"}, "--topic is given more than once");
		Cases.push_back({"Help", Program, {"--help"}, 0,
			{"Usage: " + Name + " [OPTIONS]\n", "  -h,--help ", "  --topic NAME ",
				"base topic of the link (default: Wefta)\n"}});
	}
	for (const char* Program : {WEFTA_UPDATE_CLIENT_PATH, WEFTA_EDITOR_HOST_PATH})
	{
		const std::string Name = ProgramName(Program);
		const std::string Hint = "Run '" + Name + " --help' for the options.\n";
		// Each value fails the one rule "a number of seconds greater than 0": "0" and "-1" by
		// size, "2.5s" by its unit, "inf" and "nan" by not being finite.
		for (const auto& [CaseName, Value] :
			std::vector<std::pair<const char*, std::string>>{{"ZeroTimeout", "0"}, {"NegativeTimeout", "-1"},
				{"TimeoutWithUnit", "2.5s"}, {"EndlessTimeout", "inf"}, {"TimeoutNotANumber", "nan"}})
		{
			Cases.push_back({CaseName, Program, {"--timeout", Value}, 2,
				{Name + ": --timeout: '" + Value + "' is not a number of seconds greater than 0\n" + Hint}});
		}
		// Only the message itself is pinned here, so the hint after it may follow or not.
		Cases.push_back(
			{"MissingTimeout", Program, {"--timeout"}, 2, {Name + ": --timeout needs a value (SECONDS)\n"}});
	}
	Cases.push_back({"HelpOfTheUpdateClient", WEFTA_UPDATE_CLIENT_PATH, {"--help"}, 0,
		{"  --weld ", "  --unified-material ", "  --timeout SECONDS ", "(default: "}});
	const std::string Peer = ProgramName(WEFTA_PEER_PATH);
	// The upper bound of --scale is left open in the text, so only what comes before it is pinned.
	Cases.push_back({"ZeroScale", WEFTA_PEER_PATH, {"--scale", "0"}, 2,
		{Peer + ": --scale: '0' is not a whole number from 1 to "}});
	Cases.push_back(
		{"FractionalScale", WEFTA_PEER_PATH, {"--scale", "2.5"}, 2, {Peer + ": --scale: '2.5' is not a whole number"}});
	Cases.push_back({"ScaleBeyondThirtyTwoBits", WEFTA_PEER_PATH, {"--scale", "2147483647"}, 2,
		{Peer + ": --scale: '2147483647' is not a whole number from 1 to "}});
	// Three parts with gaps between them: the sizes in terabytes and the memory available differ
	// from machine to machine and fall into the gaps.
	Cases.push_back({"ScaleTooLargeForMemory", WEFTA_PEER_PATH, {"--scale", "1000000"}, 2,
		{Peer +
				": --scale 1000000 is too large for this machine: its largest answer, the garment mesh animation, "
				"takes about ",
			" TB, and serving it needs about ", " of memory is available\n"}});
	// 9223372036854775807 is the largest signed 64-bit value, the top of the range --max-requests
	// accepts.
	Cases.push_back({"ZeroRequests", WEFTA_PEER_PATH, {"--max-requests", "0"}, 2,
		{Peer + ": --max-requests: '0' is not a whole number from 1 to 9223372036854775807\n"}});
	Cases.push_back({"HelpOfThePeer", WEFTA_PEER_PATH, {"-h"}, 0,
		{"  --scale N ",
			"subdivide every surface of the scene N times as finely along its length: the garment then has ",
			" x (N - 1) vertices", "(default: 1)\n", "  --max-requests N ", "(default: no limit)\n", "  --quiet "}});
	const std::string Host = ProgramName(WEFTA_EDITOR_HOST_PATH);
	Cases.push_back(
		{"EmptyProject", WEFTA_EDITOR_HOST_PATH, {"--project", ""}, 2, {Host + ": --project: must not be empty\n"}});
	Cases.push_back({"HelpOfTheHost", WEFTA_EDITOR_HOST_PATH, {"--help"}, 0,
		{"Actions of --script (NAME or NAME=ARGUMENT, separated by commas):\n",
			"  select=garment|avatar: click the object's row in the tree", "  --project DIR ",
			"(default: a fresh temporary folder, removed after the run)\n", "  --keep-project ", "  --script ACTIONS ",
			"(default: open,print,update,", "  --timeout SECONDS ", "(default: 20)\n"}});
	// A script is read whole before the editor starts: a wrong step costs no run.
	for (const auto& [CaseName, Script, Reason] : std::vector<std::tuple<const char*, std::string, std::string>>{
			 {"UnknownAction", "open,dance", "'dance' is no action of the script"},
			 {"ActionWithoutItsArgument", "open,select", "select needs an argument (select=garment|avatar)"},
			 {"ArgumentOfAnActionWithoutOne", "open=now", "open takes no argument"},
			 {"RefusedArgument", "select=hat", "select: the argument is garment or avatar"},
			 {"EmptyStep", "open,,close", "an action is missing between two commas"},
			 {"ExportOfNoPackage", "open,export=Walk",
				 "export: the argument is an animation sequence's package, then + and each further preview mesh's"}})
	{
		// Each script is refused with status 2 and a reason of its own, with no hint line expected
		// after it.
		Cases.push_back(
			{CaseName, WEFTA_EDITOR_HOST_PATH, {"--script", Script}, 2, {Host + ": --script: " + Reason + "\n"}});
	}
	return Cases;
}

// Shown in the test list instead of the case's bytes.
void PrintTo(const FCommandLineCase& Case, std::ostream* Out)
{
	*Out << ProgramName(Case.Program);
	// Each argument is quoted, so an empty one shows as '' in the test list.
	for (const std::string& Argument : Case.Arguments)
	{
		*Out << " '" << Argument << "'";
	}
}

class ProgramCommandLine : public ::testing::TestWithParam<FCommandLineCase>
{
};

TEST_P(ProgramCommandLine, AnswersWithItsExitStatusAndMessage)
{
	const FCommandLineCase& Case = GetParam();
	FChildProcess Program(Case.Program, Case.Arguments);
	// WaitForExit waits at most 60 s; a program still running then gives no value, which equals no
	// exit code, so the case fails and prints what it wrote.
	ASSERT_EQ(Program.WaitForExit(60s), Case.ExitCode) << Program.GetOutput();
	const std::string& Output = Program.GetOutput();
	// Each part is searched for from the end of the one before, which enforces the order: for
	// parts "a" then "b" in the output "b a", "a" is found at 2 and "b" is not found from 3.
	std::size_t From = 0;
	for (const std::string& Part : Case.Expected)
	{
		const std::size_t Found = Output.find(Part, From);
		ASSERT_NE(Found, std::string::npos) << "missing, or out of order: '" << Part << "' in\n" << Output;
		From = Found + Part.size();
	}
	// A refusal may name its reason but must not print the whole help, whose first line starts
	// with "Usage:".
	if (Case.ExitCode != 0)
	{
		EXPECT_EQ(Output.find("Usage:"), std::string::npos) << "a refusal names the reason, not the whole help";
	}
}

// Names join the program's name and the case's name, so the Help case of each program still gets a
// name of its own, such as "WeftaPeer_Help".
INSTANTIATE_TEST_SUITE_P(Programs, ProgramCommandLine, ::testing::ValuesIn(UsageCases()),
	[](const ::testing::TestParamInfo<FCommandLineCase>& Info) {
	return ProgramName(Info.param.Program) + "_" + Info.param.Name;
});

// A fraction of a second is honoured, not cut to whole seconds: both clients give up after half a
// second when nobody answers, and say so.
TEST(ProgramTimeout, AFractionOfASecondIsWaitedAsGiven)
{
	// A rendezvous folder of the test's own: the host's window uses the link's usual topic.
	std::string Rendezvous = (std::filesystem::temp_directory_path() / "zevcmd-XXXXXX").string();
	// mkdtemp fills in the XXXXXX inside the string's own buffer, so Rendezvous names the new
	// folder afterwards.
	ASSERT_NE(::mkdtemp(Rendezvous.data()), nullptr);
	::setenv("ZEV_ECAL_RENDEZVOUS_DIR", Rendezvous.c_str(), 1);
	// The process id in the topic keeps two runs of this test at the same time from seeing each
	// other.
	const std::string Topic = "NobodyListens_" + std::to_string(::getpid());
	const std::vector<std::pair<const char*, std::vector<std::string>>> Runs = {
		{WEFTA_UPDATE_CLIENT_PATH, {"--topic", Topic, "--timeout", "0.5"}},
		{WEFTA_EDITOR_HOST_PATH, {"--timeout", "0.5"}}};
	// Expected[Index] belongs to Runs[Index]: the update client names the topic it was given,
	// while the host names the window's topic, Wefta.
	const std::vector<std::string> Expected = {"no design application listens on topic '" + Topic + "' after 0.5 s",
		"no design application listens on the window's topic 'Wefta' after 0.5 s"};
	for (size_t Index = 0; Index < Runs.size(); ++Index)
	{
		FChildProcess Client(Runs[Index].first, Runs[Index].second);
		// Status 1 is giving up after the wait, apart from status 2, which the command-line cases
		// expect for a refused argument.
		ASSERT_EQ(Client.WaitForExit(60s), 1) << Client.GetOutput();
		EXPECT_NE(Client.GetOutput().find(Expected[Index]), std::string::npos) << Client.GetOutput();
	}
	// A folder that cannot be removed does not fail the test; the error is dropped.
	std::error_code Ignored;
	std::filesystem::remove_all(Rendezvous, Ignored);
}
} // namespace
} // namespace ZevWeftaProgramTests
