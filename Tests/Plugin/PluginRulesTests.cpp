// Copyright ZEV. All Rights Reserved.

// The descriptor and the module rules as the engine's build reads them: every declared module has
// its rules, every module of ours that a rules file names is declared, and no module is built for
// a target or platform that leaves out a module it depends on.

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"
#include "PluginDescriptor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ZevWeftaPluginTests
{
namespace
{
namespace fs = std::filesystem;

const fs::path SourceRoot = ZEV_SOURCE_DIR;

struct FModuleRules
{
	std::string Name;
	bool bFound = false;
	std::set<std::string> Dependencies;
	std::set<std::string> DynamicallyLoaded;
};

std::string WithoutLineComments(std::istream& Stream)
{
	std::string Result;
	std::string Line;
	while (std::getline(Stream, Line))
	{
		const std::string::size_type Comment = Line.find("//");
		Result += Line.substr(0, Comment);
		Result += '\n';
	}
	return Result;
}

// The quoted names of every Add or AddRange statement on the list.
std::set<std::string> NamesAddedTo(const std::string& Rules, const std::string& ListName)
{
	std::set<std::string> Names;
	std::string::size_type Position = 0;
	while ((Position = Rules.find(ListName + ".Add", Position)) != std::string::npos)
	{
		const std::string::size_type End = Rules.find(';', Position);
		const std::string Statement = Rules.substr(Position, End - Position);
		std::string::size_type Quote = 0;
		while ((Quote = Statement.find('"', Quote)) != std::string::npos)
		{
			const std::string::size_type Closing = Statement.find('"', Quote + 1);
			Names.insert(Statement.substr(Quote + 1, Closing - Quote - 1));
			Quote = Closing + 1;
		}
		Position = End;
	}
	return Names;
}

FModuleRules ReadRules(const std::string& ModuleName)
{
	FModuleRules Rules;
	Rules.Name = ModuleName;
	std::ifstream Stream(SourceRoot / "Source" / ModuleName / (ModuleName + ".Build.cs"));
	Rules.bFound = Stream.is_open();
	const std::string Text = WithoutLineComments(Stream);
	for (const char* List : {"PublicDependencyModuleNames", "PrivateDependencyModuleNames"})
	{
		const std::set<std::string> Names = NamesAddedTo(Text, List);
		Rules.Dependencies.insert(Names.begin(), Names.end());
	}
	Rules.DynamicallyLoaded = NamesAddedTo(Text, "DynamicallyLoadedModuleNames");
	return Rules;
}

// Whether the engine builds modules of this type into a packaged game.
bool IsBuiltIntoGames(EHostType::Type Type)
{
	switch (Type)
	{
		case EHostType::Runtime:
		case EHostType::RuntimeNoCommandlet:
		case EHostType::RuntimeAndProgram:
		case EHostType::CookedOnly:
		case EHostType::ServerOnly:
		case EHostType::ClientOnly:
		case EHostType::ClientOnlyNoCommandlet:
			return true;
		default:
			return false;
	}
}

class PluginRulesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FText Reason;
		ASSERT_TRUE(Descriptor.Load(UTF8_TO_TCHAR((SourceRoot / "ZEVWefta.uplugin").string().c_str()), Reason))
			<< TCHAR_TO_UTF8(*Reason.ToString());
		ASSERT_GT(Descriptor.Modules.Num(), 0);
	}

	const FModuleDescriptor* FindDeclared(const std::string& Name) const
	{
		for (const FModuleDescriptor& Module : Descriptor.Modules)
		{
			if (Module.Name == FName(UTF8_TO_TCHAR(Name.c_str())))
			{
				return &Module;
			}
		}
		return nullptr;
	}

	static bool IsOurs(const std::string& Name) { return Name.starts_with("ZEVWefta"); }

	FPluginDescriptor Descriptor;
};

TEST_F(PluginRulesTest, EveryDeclaredModuleHasItsRules)
{
	for (const FModuleDescriptor& Module : Descriptor.Modules)
	{
		const FModuleRules Rules = ReadRules(TCHAR_TO_UTF8(*Module.Name.ToString()));
		EXPECT_TRUE(Rules.bFound) << Rules.Name << " is declared without Source/" << Rules.Name << "/" << Rules.Name
								  << ".Build.cs";
	}
}

TEST_F(PluginRulesTest, EveryModuleOfOursThatRulesNameIsDeclared)
{
	for (const FModuleDescriptor& Module : Descriptor.Modules)
	{
		const FModuleRules Rules = ReadRules(TCHAR_TO_UTF8(*Module.Name.ToString()));
		std::set<std::string> Named = Rules.Dependencies;
		Named.insert(Rules.DynamicallyLoaded.begin(), Rules.DynamicallyLoaded.end());
		for (const std::string& Name : Named)
		{
			if (IsOurs(Name))
			{
				EXPECT_NE(FindDeclared(Name), nullptr) << Rules.Name << " names the undeclared module " << Name;
				EXPECT_TRUE(ReadRules(Name).bFound) << Rules.Name << " names " << Name << ", which has no rules";
			}
		}
	}
}

TEST_F(PluginRulesTest, NoModuleIsBuiltIntoAGameWithoutTheModulesItLinks)
{
	for (const FModuleDescriptor& Module : Descriptor.Modules)
	{
		const FModuleRules Rules = ReadRules(TCHAR_TO_UTF8(*Module.Name.ToString()));
		for (const std::string& Name : Rules.Dependencies)
		{
			const FModuleDescriptor* Dependency = IsOurs(Name) ? FindDeclared(Name) : nullptr;
			if (Dependency && IsBuiltIntoGames(Module.Type))
			{
				EXPECT_TRUE(IsBuiltIntoGames(Dependency->Type))
					<< Rules.Name << " (" << TCHAR_TO_UTF8(EHostType::ToString(Module.Type)) << ") links " << Name
					<< " (" << TCHAR_TO_UTF8(EHostType::ToString(Dependency->Type)) << ")";
			}
		}
	}
}
// The middleware's libraries are provided for Win64 alone, so the core's rules link them there
// only; every module says where it builds, and none builds where a module it links does not.
TEST_F(PluginRulesTest, EveryModuleIsAllowedOnWin64AndNowhereItsDependenciesAreNot)
{
	for (const FModuleDescriptor& Module : Descriptor.Modules)
	{
		const FModuleRules Rules = ReadRules(TCHAR_TO_UTF8(*Module.Name.ToString()));
		EXPECT_EQ(Module.PlatformAllowList, TArray<FString>({TEXT("Win64")})) << Rules.Name;
		for (const std::string& Name : Rules.Dependencies)
		{
			const FModuleDescriptor* Dependency = IsOurs(Name) ? FindDeclared(Name) : nullptr;
			for (const FString& Platform : Dependency ? Module.PlatformAllowList : TArray<FString>())
			{
				EXPECT_TRUE(Dependency->PlatformAllowList.Contains(Platform))
					<< Rules.Name << " builds on " << TCHAR_TO_UTF8(*Platform) << " without " << Name;
			}
		}
	}
}
} // namespace
} // namespace ZevWeftaPluginTests
