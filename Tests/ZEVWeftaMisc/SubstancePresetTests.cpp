// Copyright ZEV. All Rights Reserved.

// The bridge applies the first preset of the material's preset text and keeps the inputs it does
// not name, the output size among them; the outputs are rendered again only when it set an input.

#include "SubstanceBridgeFixture.h"
#include "ZEVSubstancePreset.h"

namespace ZEVWeftaMiscTests
{
namespace
{
// The preset moves Roughness from the archive's 0.5 to 0.875.
const TCHAR* RoughPreset = TEXT("<sbspresets><sbspreset label=\"Rough\"><presetinput identifier=\"Roughness\" "
								"value=\"0.875\"/></sbspreset></sbspresets>");

class FSubstanceBridgePresetTest : public FSubstanceBridgeTest
{
protected:
	// Uses EXPECT rather than ASSERT because ASSERT only works in void functions. Returns the
	// first graph's instance, or null.
	USubstanceGraphInstance* CreateWithPreset(const FString& Preset)
	{
		EXPECT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"), Preset));
		return Find<USubstanceGraphInstance>(ProjectPath + TEXT("/Ds_Shirt_1_INST"), TEXT("Ds_Shirt_1_INST"));
	}
};

TEST_F(FSubstanceBridgePresetTest, APresetSetsItsInputsKeepsTheOthersAndRendersAgain)
{
	USubstanceGraphInstance* Instance = CreateWithPreset(RoughPreset);
	ASSERT_NE(Instance, nullptr);
	const SubstanceAir::FGraphInstance& Graph = *Instance->Instance;
	EXPECT_EQ(*Graph.GetInputValue(TEXT("Roughness")), TArray<float>({0.875f}));
	EXPECT_EQ(*Graph.GetInputValue(TEXT("$outputsize")), TArray<float>({4.0f, 3.0f}))
		<< "the output size the preset does not name stays at the settings' values";
	// Two renders: the first when the instance is made, the second after the preset set an input.
	EXPECT_EQ(Graph.GetRenderCount(), 2);
	const UTexture2D* Texture = Instance->OutputTextures[0];
	EXPECT_EQ(Texture->Source.GetSizeX(), 16);
	TArray<uint8> Pixels;
	// 16 x 8 pixels at four bytes each. Matching the graph's current render shows the textures
	// were updated after the preset.
	Pixels.Append(const_cast<UTexture2D*>(Texture)->Source.LockMipReadOnly(0, 0, 0), 16 * 8 * 4);
	const_cast<UTexture2D*>(Texture)->Source.UnlockMip(0, 0, 0);
	EXPECT_EQ(Pixels, Graph.RenderOutputPixels(TEXT("baseColor"))) << "the textures show the preset's inputs";
}

TEST_F(FSubstanceBridgePresetTest, APresetThatSetsNothingRendersOnce)
{
	// None of these sets an input: "Shine" is not one of the graph's inputs, the second text holds
	// no preset, and the third is not preset text.
	const TCHAR* Texts[] = {
		TEXT("<sbspresets><sbspreset label=\"Other\"><presetinput identifier=\"Shine\" "
			 "value=\"1\"/></sbspreset></sbspresets>"),
		TEXT("<sbspresets/>"),
		TEXT("not a preset"),
	};
	for (const TCHAR* Text : Texts)
	{
		USubstanceGraphInstance* Instance = CreateWithPreset(Text);
		ASSERT_NE(Instance, nullptr) << TCHAR_TO_UTF8(Text);
		EXPECT_EQ(Instance->Instance->GetRenderCount(), 1) << TCHAR_TO_UTF8(Text);
		EXPECT_EQ(*Instance->Instance->GetInputValue(TEXT("Roughness")), TArray<float>({0.5f}));
		// A fresh fixture for each text. Otherwise the next call would name its instance
		// "_INST_1", and the lookup would find the old one.
		TearDown();
		SetUp();
	}
}

TEST(SubstancePresetText, CharactersFromCode128OnBecomeQuestionMarks)
{
	// Each character from code 128 on becomes one '?', whatever its length in UTF-8.
	EXPECT_EQ(UE::ZEVWeftaMisc::ToPresetText(TEXT("<a label=\"W\u00f6ll \u6728\"/>")), "<a label=\"W?ll ?\"/>");
}
} // namespace
} // namespace ZEVWeftaMiscTests
