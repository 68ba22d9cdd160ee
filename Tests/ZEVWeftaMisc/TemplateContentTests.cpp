// Copyright ZEV. All Rights Reserved.

// The Substance template material the plug-in ships: the bridge loads it from the staged plug-in
// folder by its object path, and its "Tiling" parameters take the UV transform.

#include "Misc/PackageName.h"
#include "SubstanceBridgeFixture.h"
#include "TemplateMaterialTable.h"

namespace ZEVWeftaMiscTests
{
namespace
{
class FSubstanceTemplateContentTest : public FSubstanceBridgeTest
{
protected:
	void SetUp() override
	{
		FSubstanceBridgeTest::SetUp();
		// Only the shipped template: nothing of it in memory.
		Template->ClearFlags(RF_Standalone);
		Template = nullptr;
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), ContentFolder);
	}

	void TearDown() override
	{
		FSubstanceBridgeTest::TearDown();
		FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), ContentFolder);
	}

	const FString ContentFolder = UTF8_TO_TCHAR(ZEV_PLUGIN_CONTENT_DIR);
};

TEST_F(FSubstanceTemplateContentTest, TheShippedTemplateIsLoadedAndTiled)
{
	const FString TemplatePath =
		FString::Printf(TEXT("/ZEVWefta/Material/Substance/%s"), ZEVTemplateMaterials::SubstanceTemplateName);
	ASSERT_EQ(FindPackage(nullptr, *TemplatePath), nullptr);

	const FTransform3f UVTransform(FQuat4f::Identity, FVector3f(0.5f, 0.0f, 0.0f), FVector3f(2.0f, 4.0f, 1.0f));
	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"), FString(), UVTransform));
	ASSERT_TRUE(Material.IsValid());
	ASSERT_NE(Material->Parent, nullptr);
	EXPECT_EQ(Material->Parent->GetPathName(), TemplatePath + TEXT(".") + ZEVTemplateMaterials::SubstanceTemplateName);

	const std::map<std::string, std::string> Expected = {
		{"split uv", "Switch true"},
		{"u amount", "Scalar 2.0000"},
		{"v amount", "Scalar 4.0000"},
		{"u offset", "Scalar 0.5000"},
		{"v offset", "Scalar 0.0000"},
		{"uv rotation angle", "Scalar 0.0000"},
		{"basecolor", "Texture Ds_Shirt_1_INST_baseColor"},
		{"normal", "Texture Ds_Shirt_1_INST_normal"},
	};
	EXPECT_EQ(ReadOverrides(*Material), Expected);
}
} // namespace
} // namespace ZEVWeftaMiscTests
