// Copyright ZEV. All Rights Reserved.

// How translucent an instance is: the opacity channel's blend override under the project's
// translucency sorting, forced translucency, and the shadow of a translucent surface.

#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"

#include "MaterialTestUtils.h"

#include <ostream>

#include <optional>
#include <string>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Material;
using ZevWeftaCore::MaterialChannel;

struct FBlendCase
{
	std::string Label;
	bool bOpacityChannel;
	bool bOverrideBlendMode;
	/** The project's "r.OIT.SortedPixels"; none when the project does not name it. */
	std::optional<bool> SortedPixels;
	bool bForceTranslucent;
	/** The blend override the instance ends with; none when it stays off. */
	std::optional<EBlendMode> BlendOverride;
	bool bShadowAsMasked;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FBlendCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

const FBlendCase BlendCases[] = {
	{"OpacityOverrideUnsortedIsMasked", true, true, false, false, BLEND_Masked, false},
	{"OpacityOverrideWithoutTheSettingIsMasked", true, true, std::nullopt, false, BLEND_Masked, false},
	{"OpacityOverrideSortedIsTranslucent", true, true, true, false, BLEND_Translucent, true},
	{"OpacityOverrideUnsortedButForcedIsTranslucent", true, true, false, true, BLEND_Translucent, true},
	{"OpacityWithoutOverrideKeepsTheTemplatesBlendMode", true, false, true, false, std::nullopt, false},
	{"ForcedWithoutOpacityIsTranslucent", false, false, false, true, BLEND_Translucent, true},
	{"NeitherKeepsTheTemplatesBlendMode", false, true, true, false, std::nullopt, false},
};

class FBlendTest : public FMaterialTest, public testing::WithParamInterface<FBlendCase>
{
};

TEST_P(FBlendTest, TheInstanceEndsWithTheBlendModeAndShadowOfTheCase)
{
	const FBlendCase& Case = GetParam();
	if (Case.SortedPixels)
	{
		SetSortedPixels(*Case.SortedPixels);
	}
	AddTexture(5);
	Material Mat;
	Mat.bOverrideBlendMode = Case.bOverrideBlendMode;
	if (Case.bOpacityChannel)
	{
		ZevWeftaCore::MaterialChannelData& Opacity = Mat.Channels[MaterialChannel::Opacity];
		Opacity.ImageKey = 5;
		Opacity.Values = {{0, 1.0f}, {1, 0.5f}};
	}

	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(Mat, Case.bForceTranslucent));
	ASSERT_NE(Instance, nullptr);
	const FMaterialInstanceBasePropertyOverrides& Overrides = Instance->BasePropertyOverrides;
	EXPECT_EQ(static_cast<bool>(Overrides.bOverride_BlendMode), Case.BlendOverride.has_value());
	if (Case.BlendOverride)
	{
		EXPECT_EQ(Overrides.BlendMode, *Case.BlendOverride);
	}
	EXPECT_EQ(static_cast<bool>(Overrides.bOverride_CastDynamicShadowAsMasked), Case.bShadowAsMasked);
	EXPECT_EQ(static_cast<bool>(Overrides.bCastDynamicShadowAsMasked), Case.bShadowAsMasked);
	// What rendering sees once the instance is built (the templates are opaque).
	EXPECT_EQ(Instance->GetBlendMode(), Case.BlendOverride.value_or(BLEND_Opaque));
	EXPECT_EQ(Instance->GetCastDynamicShadowAsMasked(), Case.bShadowAsMasked);
}

INSTANTIATE_TEST_SUITE_P(Cases, FBlendTest, testing::ValuesIn(BlendCases),
	[](const testing::TestParamInfo<FBlendCase>& Info) {
	return Info.param.Label;
});

TEST_F(FMaterialTest, TheOpacityBlendOverrideComesWithTheChannelEvenWithoutAMap)
{
	Material Mat;
	Mat.bOverrideBlendMode = true;
	Mat.Channels[MaterialChannel::Opacity].ImageKey = 9;
	Mat.Channels[MaterialChannel::Opacity].Values = {{0, 1.0f}, {1, 0.5f}};

	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(Mat));
	ASSERT_NE(Instance, nullptr);
	EXPECT_TRUE(Instance->BasePropertyOverrides.bOverride_BlendMode);
	EXPECT_EQ(Instance->BasePropertyOverrides.BlendMode, BLEND_Masked);
}
} // namespace
} // namespace ZEVWeftaEditorTests
