// Copyright ZEV. All Rights Reserved.

// The editor module reaches the bridge only by the module's name and its interface.

#include "SubstanceBridgeFixture.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace ZEVWeftaMiscTests
{
namespace
{
// Resets the substance status after every test in this suite, because each test here switches it
// on.
class FSubstanceEditorCallTest : public FSubstanceBridgeTest
{
protected:
	void TearDown() override
	{
		// Switched off before the base TearDown, which clears RF_Standalone everywhere and
		// collects garbage, so the next test starts with the status off.
		ZEVEditorUtils::UpdateSubstanceStatus(false, false);
		FSubstanceBridgeTest::TearDown();
	}
};

TEST_F(FSubstanceEditorCallTest, TheEditorModuleGetsTheBridgesMaterialThroughTheModuleName)
{
	// Both flags are on before the call; these tests check the bridge only with the status on.
	ZEVEditorUtils::UpdateSubstanceStatus(true, true);
	TWeakObjectPtr<UMaterialInstance> Made;
	ASSERT_TRUE(ZEVEditorUtils::CreateSubstanceMaterial(
		WriteArchive(OneGraphArchive), FString(), FTransform3f::Identity, ProjectPath, TEXT("Ds_Shirt_1"), Made));
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaMisc")));
	ASSERT_TRUE(Made.IsValid());
	// The editor call hands back the asset named Name + "_MAT" under ProjectPath, the same object
	// the module would make directly.
	EXPECT_EQ(Made.Get(), Find<UMaterialInstance>(ProjectPath + TEXT("/Ds_Shirt_1_MAT"), TEXT("Ds_Shirt_1_MAT")));
}

TEST_F(FSubstanceEditorCallTest, TheBridgesFailureReachesTheEditorModule)
{
	ZEVEditorUtils::UpdateSubstanceStatus(true, true);
	TWeakObjectPtr<UMaterialInstance> Made;
	// An archive holding only its header line has no graph, so the bridge returns false and Made
	// stays empty.
	EXPECT_FALSE(ZEVEditorUtils::CreateSubstanceMaterial(
		WriteArchive("sbsar-zev 1\n"), FString(), FTransform3f::Identity, ProjectPath, TEXT("Ds_Shirt_1"), Made));
	EXPECT_FALSE(Made.IsValid());
}
} // namespace
} // namespace ZEVWeftaMiscTests
