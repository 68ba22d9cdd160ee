// Copyright ZEV. All Rights Reserved.

// An editor installed without the Substance plug-in: this program's plug-in manager searches a
// folder that holds only the ZEVWefta plug-in.

#include "Editor/ZEVWeftaEditor.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/ModalResponder.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaWindowTestFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

using namespace ZEVWeftaEditorTests;

namespace
{
// Made before main, so before the engine's plug-in manager reads the environment.
struct FPluginsWithoutSubstance
{
	FPluginsWithoutSubstance()
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "zev-plugins-XXXXXX").string();
		if (::mkdtemp(Pattern.data()) == nullptr)
		{
			return;
		}
		Folder = Pattern;
		std::error_code Error;
		std::filesystem::create_directory_symlink(ZEV_PLUGIN_DIR, Folder / "ZEVWefta", Error);
		::setenv("ZEV_PLUGINS_DIR", Folder.c_str(), 1);
	}
	~FPluginsWithoutSubstance()
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	std::filesystem::path Folder;
} PluginsWithoutSubstance;
} // namespace

TEST_F(WeftaWindowTest, AMissingSubstanceAsksToBeInstalled)
{
	ASSERT_FALSE(IPluginManager::Get().FindPlugin(TEXT("Substance")).IsValid());
	ASSERT_TRUE(IPluginManager::Get().FindPlugin(TEXT("ZEVWefta")).IsValid());
	FModalResponder::ClearHistory();
	ChooseOpenCommand();
	EXPECT_EQ(TakeDialogs(),
		"MessageDialog|Substance Required|Please install 'Substance 3D for Unreal Engine' plugin to use Substance "
		"materials applied to ZEV garments, otherwise default materials will be applied to garments.\n");
	EXPECT_FALSE(ZEVEditorUtils::SubstanceInstalled);
	EXPECT_FALSE(ZEVEditorUtils::SubstanceEnabled);
}
