/*
 * Tests plug-in discovery, module loading by phase and descriptor parsing. Seven module names are
 * registered with IMPLEMENT_MODULE, each bound to its own TPluginTestModule<Id>. Each module's
 * startup appends 'Module<Id>' to a shared list, so a test can see which modules a load started
 * and in what order. One suite checks the ZEVWefta plug-in staged by the build. A fixture writes
 * descriptors into a temporary folder once per suite and adds that folder as a search path. The
 * remaining tests read descriptor text directly through FPluginDescriptor.
 */
#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PluginDescriptor.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A function-local static is built on first call, so the list exists whenever a module's
// StartupModule runs, whatever the order of static initialisation.
std::vector<std::string>& StartedPluginModules()
{
	static std::vector<std::string> Started;
	return Started;
}

// The Id only makes each registered module a distinct class with its own label.
template <int Id>
class TPluginTestModule : public IModuleInterface
{
public:
	virtual void StartupModule() override { StartedPluginModules().push_back("Module" + std::to_string(Id)); }
};
}

// The Ids match the descriptors below: First is 1 and Second is 2, which is why loading
// PostEngineInit records 'Module1' then 'Module2'. The other five are registered so their
// descriptors resolve, and their labels appear only if a load starts them.
IMPLEMENT_MODULE(TPluginTestModule<1>, CoreModulesPluginFirst)
IMPLEMENT_MODULE(TPluginTestModule<2>, CoreModulesPluginSecond)
IMPLEMENT_MODULE(TPluginTestModule<3>, CoreModulesPluginProgram)
IMPLEMENT_MODULE(TPluginTestModule<4>, CoreModulesPluginLater)
IMPLEMENT_MODULE(TPluginTestModule<5>, CoreModulesPluginByName)
IMPLEMENT_MODULE(TPluginTestModule<6>, CoreModulesPluginDisabledModule)
IMPLEMENT_MODULE(TPluginTestModule<7>, CoreModulesPluginWindowsOnly)

namespace
{
// Makes the path full, then strips any trailing slash, giving the form that GetBaseDir is compared
// in.
FString NormalizedDirectory(const FString& Path)
{
	FString Result = FPaths::ConvertRelativePathToFull(Path);
	FPaths::NormalizeDirectoryName(Result);
	return Result;
}

// The build stages the plug-in in its own Plugins folder, which the plug-in
// manager searches by default.
TEST(PluginManagerTest, FindsTheZEVWeftaPluginInItsFolder)
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("ZEVWefta"));
	// ASSERT ends the test here, so nothing below dereferences a null plug-in.
	ASSERT_TRUE(Plugin.IsValid());
	EXPECT_EQ(Plugin->GetName(), TEXT("ZEVWefta"));
	EXPECT_EQ(Plugin->GetBaseDir(), NormalizedDirectory(TEXT(ZEV_PLUGIN_DIR)));
	// Staged in the build folder with the middleware's libraries, never in the checkout.
	EXPECT_TRUE(Plugin->GetBaseDir().StartsWith(NormalizedDirectory(TEXT(ZEV_BUILD_DIR)) + TEXT("/")));
	EXPECT_TRUE(FPaths::FileExists(
		FPaths::Combine(Plugin->GetBaseDir(), TEXT("Source/Thirdparty/eCAL/lib/Linux/Release/libecal_core.so"))));
	// The descriptor file is named after the plug-in and sits directly in its base folder.
	EXPECT_EQ(Plugin->GetDescriptorFileName(), FPaths::Combine(Plugin->GetBaseDir(), TEXT("ZEVWefta.uplugin")));
	EXPECT_TRUE(FPaths::FileExists(Plugin->GetDescriptorFileName()));
	// Combine yields the content folder without a trailing slash, whereas the mounted asset path
	// is '/<Name>/' with both slashes.
	EXPECT_EQ(Plugin->GetContentDir(), FPaths::Combine(Plugin->GetBaseDir(), TEXT("Content")));
	EXPECT_EQ(Plugin->GetMountedAssetPath(), TEXT("/ZEVWefta/"));
	EXPECT_TRUE(Plugin->IsEnabled());
	EXPECT_TRUE(Plugin->CanContainContent());

	struct FExpectedModule
	{
		const TCHAR* Name;
		EHostType::Type Type;
		ELoadingPhase::Type Phase;
	};
	// The editor loads the core, the runtime module and the editor module with
	// itself; the Substance bridge is loaded by name only. All are editor
	// modules: a game build leaves the plug-in out instead of failing on the
	// runtime module's dependency on the core.
	const FExpectedModule Expected[] = {
		{TEXT("ZEVWeftaCore"), EHostType::Editor, ELoadingPhase::Default},
		{TEXT("ZEVWeftaRuntime"), EHostType::Editor, ELoadingPhase::Default},
		{TEXT("ZEVWeftaEditor"), EHostType::Editor, ELoadingPhase::Default},
		{TEXT("ZEVWeftaMisc"), EHostType::Editor, ELoadingPhase::None},
	};
	const TArray<FModuleDescriptor>& Modules = Plugin->GetDescriptor().Modules;
	// Stops before the loop if the counts differ, so Expected is never indexed past its end. The
	// entries are then compared in descriptor order.
	ASSERT_EQ(Modules.Num(), (int32)UE_ARRAY_COUNT(Expected));
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		EXPECT_EQ(Modules[Index].Name, FName(Expected[Index].Name));
		EXPECT_EQ(Modules[Index].Type, Expected[Index].Type);
		EXPECT_EQ(Modules[Index].LoadingPhase, Expected[Index].Phase);
		// The staged descriptor adds this build's platform to the engine build's.
		EXPECT_TRUE(Modules[Index].PlatformAllowList.Contains(TEXT("Win64")));
		EXPECT_TRUE(Modules[Index].IsLoadedInCurrentConfiguration());
	}
	// The enabled list holds shared references, so the plug-in is matched by name.
	EXPECT_TRUE(IPluginManager::Get().GetEnabledPlugins().ContainsByPredicate([](const TSharedRef<IPlugin>& Found) {
		return Found->GetName() == TEXT("ZEVWefta");
	}));
}

TEST(PluginManagerTest, AnUnknownPluginIsNull)
{
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("NoSuchPlugin")).IsValid());
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("")).IsValid());
}

// Plug-ins in a temporary folder, added as a search path for the whole suite.
class PluginSearchPathTest : public ::testing::Test
{
protected:
	// Runs once, before the suite's first test. The folder is static so that the search path stays
	// valid for every test in the suite. The test plug-in lies one level deeper, under Group, to
	// show that the search descends through ordinary folders.
	static void SetUpTestSuite()
	{
		Directory = new FTestDirectory();
		// Descriptor order matters to the load test: First comes before Second even though Second
		// is a Runtime module. Of the six entries, only First and Second are Editor or Runtime
		// modules in PostEngineInit with no platform list that excludes this platform.
		Directory->WriteFile(TEXT("Plugins/Group/CoreModulesTestPlugin/CoreModulesTestPlugin.uplugin"), TEXT(R"({
	"FileVersion": 3,
	"FriendlyName": "Test \u00e9 plug-in",
	"CanContainContent": true,
	"Modules": [
		{ "Name": "CoreModulesPluginFirst", "Type": "Editor", "LoadingPhase": "PostEngineInit" },
		{ "Name": "CoreModulesPluginProgram", "Type": "Program", "LoadingPhase": "PostEngineInit" },
		{ "Name": "CoreModulesPluginLater", "Type": "Editor" },
		{ "Name": "CoreModulesPluginSecond", "Type": "Runtime", "LoadingPhase": "PostEngineInit" },
		{ "Name": "CoreModulesPluginWindowsOnly", "Type": "Editor", "LoadingPhase": "PostEngineInit",
			"PlatformAllowList": [ "Win64" ] },
		{ "Name": "CoreModulesPluginByName", "Type": "Editor", "LoadingPhase": "None" }
	],
	"Plugins": [ { "Name": "Other", "Enabled": true } ]
})"));
		// Folders below a plug-in's folder are not searched.
		Directory->WriteFile(TEXT("Plugins/Group/CoreModulesTestPlugin/Inner/CoreModulesInnerPlugin.uplugin"),
			TEXT(R"({ "FileVersion": 3 })"));
		// This plug-in is found but never enabled, so its PostEngineInit module must not start.
		Directory->WriteFile(TEXT("Plugins/CoreModulesDisabledPlugin/CoreModulesDisabledPlugin.uplugin"), TEXT(R"({
	"FileVersion": 3,
	"EnabledByDefault": false,
	"Modules": [ { "Name": "CoreModulesPluginDisabledModule", "Type": "Editor", "LoadingPhase": "PostEngineInit" } ]
})"));
		// Truncated JSON, which must yield no plug-in.
		Directory->WriteFile(TEXT("Plugins/CoreModulesBrokenPlugin/CoreModulesBrokenPlugin.uplugin"),
			TEXT(R"({ "FileVersion": 3, "Modules": [ )"));
		// Names a module that is never registered, in a phase of its own, so only a PostDefault
		// load trips on it.
		Directory->WriteFile(
			TEXT("Plugins/CoreModulesMissingModulePlugin/CoreModulesMissingModulePlugin.uplugin"), TEXT(R"({
	"FileVersion": 3,
	"Modules": [ { "Name": "CoreModulesPluginNotThere", "Type": "Editor", "LoadingPhase": "PostDefault" } ]
})"));
		// Added once here; a second add of the same folder is refused, as the first test shows.
		bAdded = IPluginManager::Get().AddPluginSearchPath(FPaths::Combine(Directory->GetPath(), TEXT("Plugins")));
	}

	// Deletes the folder and every descriptor written above, after the suite's last test.
	static void TearDownTestSuite()
	{
		delete Directory;
		Directory = nullptr;
	}

	static FTestDirectory* Directory;
	static bool bAdded;
};

FTestDirectory* PluginSearchPathTest::Directory = nullptr;
bool PluginSearchPathTest::bAdded = false;

TEST_F(PluginSearchPathTest, PluginsBelowAnAddedPathAreFound)
{
	EXPECT_TRUE(bAdded);
	// The same folder with a trailing slash counts as a duplicate and is refused; the list keeps
	// the form without the slash.
	EXPECT_FALSE(IPluginManager::Get().AddPluginSearchPath(FPaths::Combine(Directory->GetPath(), TEXT("Plugins/"))));
	EXPECT_TRUE(IPluginManager::Get().GetAdditionalPluginSearchPaths().Contains(
		FPaths::Combine(Directory->GetPath(), TEXT("Plugins"))));

	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("CoreModulesTestPlugin"));
	ASSERT_TRUE(Plugin.IsValid());
	const FString BaseDir = FPaths::Combine(Directory->GetPath(), TEXT("Plugins/Group/CoreModulesTestPlugin"));
	// The base folder includes Group, showing that the plug-in is found below an intermediate
	// folder.
	EXPECT_EQ(Plugin->GetBaseDir(), BaseDir);
	EXPECT_EQ(Plugin->GetContentDir(), BaseDir + TEXT("/Content"));
	EXPECT_EQ(Plugin->GetMountedAssetPath(), TEXT("/CoreModulesTestPlugin/"));
	EXPECT_TRUE(Plugin->GetFriendlyName().Equals(TEXT("Test \u00e9 plug-in"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Plugin->CanContainContent());
	ASSERT_EQ(Plugin->GetDescriptor().Plugins.Num(), 1);
	EXPECT_EQ(Plugin->GetDescriptor().Plugins[0].Name, TEXT("Other"));
	// The same object is returned again, also after a refresh.
	IPluginManager::Get().RefreshPluginsList();
	EXPECT_EQ(IPluginManager::Get().FindPlugin(TEXT("CoreModulesTestPlugin")).Get(), Plugin.Get());

	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("CoreModulesInnerPlugin")).IsValid());
	// A descriptor that fails to parse yields no plug-in, yet the search still finds the others.
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("CoreModulesBrokenPlugin")).IsValid());
}

TEST_F(PluginSearchPathTest, DisabledPluginsAreFoundButNotEnabled)
{
	const TSharedPtr<IPlugin> Disabled = IPluginManager::Get().FindPlugin(TEXT("CoreModulesDisabledPlugin"));
	ASSERT_TRUE(Disabled.IsValid());
	EXPECT_FALSE(Disabled->IsEnabled());
	auto HasName = [](const TArray<TSharedRef<IPlugin>>& Plugins, const TCHAR* Name) {
		return Plugins.ContainsByPredicate([Name](const TSharedRef<IPlugin>& Plugin) {
			return Plugin->GetName() == Name;
		});
	};
	EXPECT_FALSE(HasName(IPluginManager::Get().GetEnabledPlugins(), TEXT("CoreModulesDisabledPlugin")));
	EXPECT_TRUE(HasName(IPluginManager::Get().GetDiscoveredPlugins(), TEXT("CoreModulesDisabledPlugin")));
	EXPECT_TRUE(HasName(IPluginManager::Get().GetEnabledPlugins(), TEXT("CoreModulesTestPlugin")));
	EXPECT_TRUE(HasName(IPluginManager::Get().GetEnabledPluginsWithContent(), TEXT("CoreModulesTestPlugin")));
	// This plug-in omits CanContainContent, which defaults to false, so it is not among the
	// plug-ins with content.
	EXPECT_FALSE(HasName(IPluginManager::Get().GetEnabledPluginsWithContent(), TEXT("CoreModulesMissingModulePlugin")));
}

TEST_F(PluginSearchPathTest, LoadsTheModulesOfAPhaseInDescriptorOrder)
{
	// Clears the labels of anything started earlier, so the comparison below sees only this load.
	StartedPluginModules().clear();
	// Succeeds because every module this phase asks for is registered.
	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostEngineInit));
	// Not the program module, not the module of another platform, not the
	// later phase, not the by-name module, not the disabled plug-in's module.
	EXPECT_EQ(StartedPluginModules(), std::vector<std::string>({"Module1", "Module2"}));
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesPluginFirst")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesPluginProgram")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesPluginWindowsOnly")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesPluginByName")));
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("CoreModulesPluginDisabledModule")));

	// Loading again starts nothing twice.
	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostEngineInit));
	EXPECT_EQ(StartedPluginModules().size(), 2u);
	// Phase None starts nothing, so the by-name module stays unstarted.
	EXPECT_TRUE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::None));
	EXPECT_EQ(StartedPluginModules().size(), 2u);

	// A plug-in whose module cannot be found makes the phase fail.
	EXPECT_FALSE(IPluginManager::Get().LoadModulesForEnabledPlugins(ELoadingPhase::PostDefault));

	// Unloads the two modules this test started; the label list is left as it is.
	FModuleManager::Get().UnloadModule(TEXT("CoreModulesPluginFirst"));
	FModuleManager::Get().UnloadModule(TEXT("CoreModulesPluginSecond"));
}

TEST(PluginDescriptorTest, ReadsDefaultsAndRejectsBrokenDescriptors)
{
	FPluginDescriptor Minimal;
	// The Description value in the raw string holds JSON escapes. The parser turns them into a
	// real newline and real quotes, matching the C++ literal compared below.
	ASSERT_TRUE(Minimal.Read(TEXT(
		R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "UncookedOnly"}], "Description": "a\nb \"q\""})")));
	ASSERT_EQ(Minimal.Modules.Num(), 1);
	// A module with no LoadingPhase gets Default, and the descriptor fields left out keep their
	// defaults.
	EXPECT_EQ(Minimal.Modules[0].LoadingPhase, ELoadingPhase::Default);
	EXPECT_EQ(Minimal.Modules[0].Type, EHostType::UncookedOnly);
	EXPECT_EQ(Minimal.EnabledByDefault, EPluginEnabledByDefault::Unspecified);
	EXPECT_FALSE(Minimal.bCanContainContent);
	EXPECT_TRUE(Minimal.Description.Equals(TEXT("a\nb \"q\""), ESearchCase::CaseSensitive));

	// Field names ignore case; of repeated names the last counts.
	FPluginDescriptor Repeated;
	// So false then true gives true, and 'a' then 'b' gives 'b'.
	ASSERT_TRUE(Repeated.Read(TEXT(
		R"({"fileversion": 3, "canContainContent": false, "CanContainContent": true, "Category": "a", "Category": "b"})")));
	EXPECT_TRUE(Repeated.bCanContainContent);
	EXPECT_EQ(Repeated.Category, TEXT("b"));

	struct FBrokenCase
	{
		const TCHAR* Text;
		const TCHAR* ReasonContains;
	};
	// Each row pairs bad text with a fragment of the expected reason. In the third row, the
	// missing comma sits on the third line of the text, and the reason must name that line. A
	// trailing comma in an object makes the parser expect another key.
	const FBrokenCase Cases[] = {
		{TEXT(R"({"Version": 1})"), TEXT("FileVersion")},
		{TEXT(R"({"FileVersion": 9})"), TEXT("not supported")},
		{TEXT("{\n\"FileVersion\": 3,\n\"Modules\": [ {\"Name\": \"M\" \"Type\": \"Editor\"} ]\n}"), TEXT("line 3")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "Gadget"}]})"),
			TEXT("unknown 'Type' of 'Gadget'")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "Editor", "LoadingPhase": "Soon"}]})"),
			TEXT("unknown 'LoadingPhase' of 'Soon'")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Type": "Editor"}]})"), TEXT("no 'Name'")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M"}]})"), TEXT("no 'Type'")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "Editor", "PlatformAllowList": "Win64"}]})"),
			TEXT("platform list")},
		{TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "Editor", "PlatformDenyList": [1]}]})"),
			TEXT("platform list")},
		{TEXT(R"({"FileVersion": 3,})"), TEXT("object key")},
		{TEXT(R"([1, 2])"), TEXT("not a JSON object")},
		{TEXT(R"({"FileVersion": 3} trailing)"), TEXT("expected end of input")},
	};
	for (const FBrokenCase& Case : Cases)
	{
		FPluginDescriptor Descriptor;
		FText Reason;
		EXPECT_FALSE(Descriptor.Read(Case.Text, Reason)) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_TRUE(Reason.ToString().Contains(Case.ReasonContains)) << TCHAR_TO_UTF8(*Reason.ToString());
	}
}

TEST(PluginDescriptorTest, HostTypeAndLoadingPhaseNames)
{
	// Every value below Max must survive ToString followed by FromString. Max itself is the answer
	// for an unknown name.
	for (int32 Value = 0; Value < EHostType::Max; ++Value)
	{
		EXPECT_EQ(EHostType::FromString(EHostType::ToString((EHostType::Type)Value)), Value);
	}
	for (int32 Value = 0; Value < ELoadingPhase::Max; ++Value)
	{
		EXPECT_EQ(ELoadingPhase::FromString(ELoadingPhase::ToString((ELoadingPhase::Type)Value)), Value);
	}
	EXPECT_TRUE(FString(ELoadingPhase::ToString(ELoadingPhase::PostEngineInit))
					.Equals(TEXT("PostEngineInit"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FString(EHostType::ToString(EHostType::EditorNoCommandlet))
					.Equals(TEXT("EditorNoCommandlet"), ESearchCase::CaseSensitive));
	EXPECT_EQ(EHostType::FromString(TEXT("Gadget")), EHostType::Max);
	EXPECT_EQ(ELoadingPhase::FromString(TEXT("Soon")), ELoadingPhase::Max);

	// Editor, Runtime and DeveloperTool modules load in this test process; Program and CookedOnly
	// modules do not.
	EXPECT_TRUE(FModuleDescriptor(TEXT("M"), EHostType::Editor).IsLoadedInCurrentConfiguration());
	EXPECT_TRUE(FModuleDescriptor(TEXT("M"), EHostType::Runtime).IsLoadedInCurrentConfiguration());
	EXPECT_TRUE(FModuleDescriptor(TEXT("M"), EHostType::DeveloperTool).IsLoadedInCurrentConfiguration());
	EXPECT_FALSE(FModuleDescriptor(TEXT("M"), EHostType::Program).IsLoadedInCurrentConfiguration());
	EXPECT_FALSE(FModuleDescriptor(TEXT("M"), EHostType::CookedOnly).IsLoadedInCurrentConfiguration());
}

TEST(PluginDescriptorTest, PlatformListsDecideWhetherThisPlatformLoadsAModule)
{
	struct FPlatformCase
	{
		const TCHAR* Lists;
		bool bLoaded;
	};
	// An empty allow list restricts nothing. ['Win64'] alone excludes this process, while adding
	// 'Linux' admits it, so this platform's name is Linux. The deny list wins when a name is on
	// both lists.
	const FPlatformCase Cases[] = {
		{TEXT(""), true},
		{TEXT(R"(, "PlatformAllowList": [])"), true},
		{TEXT(R"(, "PlatformAllowList": ["Win64"])"), false},
		{TEXT(R"(, "PlatformAllowList": ["Win64", "Linux"])"), true},
		{TEXT(R"(, "PlatformDenyList": ["Linux"])"), false},
		{TEXT(R"(, "PlatformDenyList": ["Win64"])"), true},
		{TEXT(R"(, "PlatformAllowList": ["Linux"], "PlatformDenyList": ["Linux"])"), false},
	};
	for (const FPlatformCase& Case : Cases)
	{
		FPluginDescriptor Descriptor;
		// The list fragment is spliced in after the Type field, so the empty case gives a module
		// with no lists at all.
		const FString Text =
			FString::Printf(TEXT(R"({"FileVersion": 3, "Modules": [{"Name": "M", "Type": "Editor"%s}]})"), Case.Lists);
		ASSERT_TRUE(Descriptor.Read(Text)) << TCHAR_TO_UTF8(*Text);
		ASSERT_EQ(Descriptor.Modules.Num(), 1);
		EXPECT_EQ(Descriptor.Modules[0].IsLoadedInCurrentConfiguration(), Case.bLoaded) << TCHAR_TO_UTF8(*Text);
	}
}
}
