// Copyright ZEV. All Rights Reserved.

// Presets are read from an "sbspresets" document; applying one sets the inputs it names, and
// either resets the others (mode 0) or leaves them (mode 1).

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "SubstanceAir/SubstanceAirPreset.h"

#include <gtest/gtest.h>

#include "SubstanceTestArchives.h"

namespace SubstanceTests
{
namespace
{
using SubstanceAir::FGraphInstance;
using SubstanceAir::FPreset;
using SubstanceAir::FPresets;

// Tests the preset reader and FPreset::Apply against the Fabric graph. The fixture builds a graph
// instance from FabricArchive and moves Pattern from its default 3 to 7. A test can then tell
// whether an input that a preset does not name was left alone or reset. WornPresets holds two
// presets for one package: the first names Roughness and an input the graph lacks, the second sets
// both components of "$outputsize".
const char* WornPresets = R"(<?xml version="1.0" encoding="UTF-8"?>
<sbspresets formatversion="1.1" count="2">
	<sbspreset pkgurl="pkg://Fabric" label="Worn">
		<presetinput identifier="Roughness" value="0.9"/>
		<presetinput identifier="Unknown" value="1"/>
	</sbspreset>
	<sbspreset pkgurl="pkg://Fabric" label="Big">
		<presetinput identifier="$outputsize" value="10,9"/>
	</sbspreset>
</sbspresets>)";

class FPresetTest : public testing::Test
{
protected:
	void SetUp() override
	{
		const TArray<uint8> Bytes = ToArchiveBytes(FabricArchive);
		// Graphs[0] is Fabric, the only graph the archive holds.
		Instance = MakeUnique<FGraphInstance>(SubstanceAir::ReadPackage(Bytes.GetData(), Bytes.Num())->Graphs[0]);
		// Pattern's default is 3, so the value 7 shows whether an apply reset Pattern or kept it.
		ASSERT_TRUE(Instance->SetInputValue(TEXT("Pattern"), {7.0f}));
	}

	// Dereferences the lookup without a check, so only identifiers the graph has may be passed.
	float Input(const TCHAR* Identifier) const { return (*Instance->GetInputValue(Identifier))[0]; }

	TUniquePtr<FGraphInstance> Instance;
};

TEST_F(FPresetTest, PresetsAreReadInDocumentOrderWithTheirInputs)
{
	FPresets Presets;
	ASSERT_TRUE(SubstanceAir::ParsePresets(Presets, WornPresets));
	ASSERT_EQ(Presets.Num(), 2);
	EXPECT_EQ(Presets[0].Label, TEXT("Worn"));
	EXPECT_EQ(Presets[0].PackageUrl, TEXT("pkg://Fabric"));
	ASSERT_EQ(Presets[0].Inputs.Num(), 2);
	EXPECT_EQ(Presets[0].Inputs[0].Identifier, TEXT("Roughness"));
	EXPECT_FLOAT_EQ(Presets[0].Inputs[0].Value[0], 0.9f);
	// The comma-separated value "10,9" becomes two components, in the order written.
	EXPECT_EQ(Presets[1].Inputs[0].Value, TArray<float>({10.0f, 9.0f}));
}

TEST_F(FPresetTest, MergeModeKeepsTheInputsThePresetDoesNotName)
{
	FPresets Presets;
	ASSERT_TRUE(SubstanceAir::ParsePresets(Presets, WornPresets));
	// The preset also names "Unknown", which the graph lacks, yet Apply still returns true because
	// Roughness matched.
	EXPECT_TRUE(Presets[0].Apply(*Instance, FPreset::EApplyMode::Merge));
	EXPECT_FLOAT_EQ(Input(TEXT("Roughness")), 0.9f);
	EXPECT_FLOAT_EQ(Input(TEXT("Pattern")), 7.0f);
}

TEST_F(FPresetTest, ResetModePutsTheOtherInputsBackToTheirDefaults)
{
	FPresets Presets;
	ASSERT_TRUE(SubstanceAir::ParsePresets(Presets, WornPresets));
	EXPECT_TRUE(Presets[0].Apply(*Instance, FPreset::EApplyMode::Reset));
	EXPECT_FLOAT_EQ(Input(TEXT("Roughness")), 0.9f);
	// Pattern goes back from 7 to its archive default 3.
	EXPECT_FLOAT_EQ(Input(TEXT("Pattern")), 3.0f);
}

TEST_F(FPresetTest, APresetThatNamesNoInputOfTheGraphSetsNothing)
{
	FPresets Presets;
	ASSERT_TRUE(SubstanceAir::ParsePresets(Presets,
		"<sbspresets><sbspreset label=\"Other\"><presetinput identifier=\"Shine\" value=\"1\"/>"
		"<presetinput identifier=\"Roughness\" value=\"1,2\"/></sbspreset></sbspresets>"));
	ASSERT_EQ(Presets.Num(), 1);
	// Shine is not in the graph, and Roughness gets two components where it takes one. Nothing is
	// set, so Apply returns false.
	EXPECT_FALSE(Presets[0].Apply(*Instance, FPreset::EApplyMode::Merge));
	EXPECT_FLOAT_EQ(Input(TEXT("Roughness")), 0.5f) << "a value with the wrong component count is not taken";
}

TEST_F(FPresetTest, TextsThatAreNotPresetDocumentsGiveNoPresets)
{
	// Empty text, an unclosed preset and a wrong root element are each refused, and the list stays
	// empty.
	for (const char* Text : {"", "<sbspresets><sbspreset>", "<presets><sbspreset/></presets>"})
	{
		FPresets Presets;
		EXPECT_FALSE(SubstanceAir::ParsePresets(Presets, Text)) << Text;
		EXPECT_EQ(Presets.Num(), 0) << Text;
	}
	FPresets Empty;
	// A well-formed document that holds no presets is accepted, unlike the texts above.
	EXPECT_TRUE(SubstanceAir::ParsePresets(Empty, "<sbspresets/>"));
	EXPECT_EQ(Empty.Num(), 0);
}
} // namespace
} // namespace SubstanceTests
