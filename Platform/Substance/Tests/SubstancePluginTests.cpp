// Copyright ZEV. All Rights Reserved.

// The build stages the Substance plug-in's descriptor beside ours, so the plug-in manager reports
// Substance installed and enabled, with its module loaded by name only.

#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace SubstanceTests
{
namespace
{
TEST(SubstancePlugin, IsFoundEnabledWithItsCoreModule)
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("Substance"));
	ASSERT_TRUE(Plugin.IsValid());
	EXPECT_TRUE(Plugin->IsEnabled());
	EXPECT_TRUE(FPaths::FileExists(Plugin->GetDescriptorFileName()));
	const TArray<FModuleDescriptor>& Modules = Plugin->GetDescriptor().Modules;
	ASSERT_EQ(Modules.Num(), 1);
	EXPECT_EQ(Modules[0].Name, FName(TEXT("SubstanceCore")));
	EXPECT_EQ(Modules[0].LoadingPhase, ELoadingPhase::None);
	EXPECT_TRUE(Modules[0].IsLoadedInCurrentConfiguration());
}
} // namespace
} // namespace SubstanceTests
