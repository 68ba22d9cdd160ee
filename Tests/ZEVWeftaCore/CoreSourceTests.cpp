// Copyright ZEV. All Rights Reserved.

// The transport core builds on every platform the plug-in targets from the standard library,
// cereal and the middleware's API alone. Its build already refuses engine headers (it has no engine
// include folder); what it cannot refuse is an operating-system header, which every compiler finds.
// So every header included with angle brackets must come from one of those three, except in the
// core's platform files: the file operations (one file per platform) and the memory hints.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;

const std::set<std::string> StandardHeaders = {"algorithm", "any", "array", "atomic", "bit", "bitset", "cassert",
	"cctype", "cerrno", "cfloat", "charconv", "chrono", "cinttypes", "climits", "cmath", "compare", "concepts",
	"condition_variable", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cwchar", "deque", "exception",
	"filesystem", "fstream", "functional", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream",
	"iterator", "limits", "list", "map", "memory", "mutex", "new", "numeric", "optional", "ostream", "queue", "ratio",
	"set", "shared_mutex", "span", "sstream", "stdexcept", "streambuf", "string", "string_view", "system_error",
	"thread", "tuple", "type_traits", "typeinfo", "unordered_map", "unordered_set", "utility", "variant", "vector"};

const std::set<std::string> PlatformFiles = {
	"WeftaPlatformFilePosix.cpp", "WeftaPlatformFileWindows.cpp", "WeftaPlatformMemory.cpp"};

std::vector<fs::path> CoreSourceFiles()
{
	const fs::path Root = ZEV_CORE_SOURCE_DIR;
	std::vector<fs::path> Files;
	for (const char* Folder : {"Public", "Private"})
	{
		for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Root / Folder))
		{
			const fs::path& File = Entry.path();
			if (File.extension() == ".h" || File.extension() == ".cpp")
			{
				Files.push_back(File);
			}
		}
	}
	return Files;
}

TEST(CoreSources, IncludeOnlyTheStandardLibraryCerealAndTheMiddlewareFromOutside)
{
	const std::vector<fs::path> Files = CoreSourceFiles();
	ASSERT_GT(Files.size(), 10u);

	const std::regex Include(R"(^\s*#\s*include\s*<([^>]+)>)");
	for (const fs::path& File : Files)
	{
		std::ifstream Stream(File);
		std::string Line;
		while (std::getline(Stream, Line))
		{
			std::smatch Match;
			if (std::regex_search(Line, Match, Include))
			{
				const std::string Header = Match[1];
				EXPECT_TRUE(StandardHeaders.contains(Header) || Header.starts_with("cereal/") ||
					Header.starts_with("ecal/") || PlatformFiles.contains(File.filename().string()))
					<< File.filename().string() << " includes " << Header;
			}
		}
	}
}

// The engine builds modules without RTTI by default; the core asks for none.
TEST(CoreSources, UseNoRuntimeTypeInformation)
{
	const std::vector<fs::path> Files = CoreSourceFiles();
	ASSERT_GT(Files.size(), 10u);
	const std::regex TypeQuery(R"(\b(dynamic_cast|typeid)\b)");
	for (const fs::path& File : Files)
	{
		std::ifstream Stream(File);
		std::string Line;
		for (int Number = 1; std::getline(Stream, Line); ++Number)
		{
			EXPECT_FALSE(std::regex_search(Line, TypeQuery))
				<< File.filename().string() << ":" << Number << ": " << Line;
		}
	}
	std::ifstream Rules(fs::path(ZEV_CORE_SOURCE_DIR) / "ZEVWeftaCore.Build.cs");
	const std::string Text{std::istreambuf_iterator<char>(Rules), std::istreambuf_iterator<char>()};
	ASSERT_FALSE(Text.empty());
	EXPECT_EQ(Text.find("bUseRTTI"), std::string::npos);
}
} // namespace
} // namespace ZevWeftaCoreTests
