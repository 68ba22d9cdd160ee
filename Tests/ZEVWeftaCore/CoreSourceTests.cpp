// Copyright ZEV. All Rights Reserved.

// The transport core, its engine module class aside, builds on every platform the plug-in targets
// from the standard library, cereal and the middleware's API alone: no engine header and no
// operating-system header.

#include <filesystem>
#include <fstream>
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

bool IsModuleClassFile(const fs::path& File)
{
	return File.stem() == "ZEVWeftaCoreModule";
}

TEST(CoreSources, IncludeOnlyTheStandardLibraryCerealTheMiddlewareAndThemselves)
{
	const fs::path Root = ZEV_CORE_SOURCE_DIR;
	std::set<std::string> OwnHeaders;
	std::vector<fs::path> Files;
	for (const char* Folder : {"Public", "Private"})
	{
		for (const fs::directory_entry& Entry : fs::directory_iterator(Root / Folder))
		{
			const fs::path& File = Entry.path();
			if (File.extension() == ".h" || File.extension() == ".cpp")
			{
				Files.push_back(File);
				if (File.extension() == ".h")
				{
					OwnHeaders.insert(File.filename().string());
				}
			}
		}
	}
	ASSERT_GT(Files.size(), 10u);

	const std::regex Include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
	for (const fs::path& File : Files)
	{
		if (IsModuleClassFile(File))
		{
			continue;
		}
		std::ifstream Stream(File);
		std::string Line;
		while (std::getline(Stream, Line))
		{
			std::smatch Match;
			if (!std::regex_search(Line, Match, Include))
			{
				continue;
			}
			const std::string Header = Match[2];
			const bool bAllowed = Match[1] == "\""
				? OwnHeaders.contains(Header) && !IsModuleClassFile(Header)
				: StandardHeaders.contains(Header) || Header.starts_with("cereal/") || Header.starts_with("ecal/");
			EXPECT_TRUE(bAllowed) << File.filename().string() << " includes " << Header;
		}
	}
}
} // namespace
} // namespace ZevWeftaCoreTests
