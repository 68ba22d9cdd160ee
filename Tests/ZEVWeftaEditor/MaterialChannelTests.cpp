// Copyright ZEV. All Rights Reserved.

// The channels of a received material become parameters of its instance: what each channel sets
// with and without its map, and what stays at the template's value.

#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"

#include "MaterialTestUtils.h"

#include <ostream>

#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Material;
using ZevWeftaCore::MaterialChannel;
using ZevWeftaCore::MaterialChannelData;

// The test adds a texture under MapKey and registers NullMapKey with a null texture; AbsentKey is
// never added.
constexpr int32 MapKey = 5;
constexpr int32 NullMapKey = 6;
constexpr int32 AbsentKey = 9;

// Channel is a plain int so a case can name 7, which no channel uses. Expected maps each parameter
// name to its text as ReadOverrides gives it.
struct FChannelCase
{
	std::string Label;
	int32 Channel;
	MaterialChannelData Data;
	TMap<FString, FString> Expected;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FChannelCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

// Every case shares this UV transform, so TextureBlock can predict the UV parameters for any
// channel.
MaterialChannelData MakeData(int32 ImageKey, std::map<int32_t, float> Values)
{
	MaterialChannelData Data;
	Data.ImageKey = ImageKey;
	Data.Values = std::move(Values);
	// Yaw 90 degrees is a quarter turn.
	Data.UVTransform = MakeUVTransform(0.1f, 0.2f, 2.0f, 3.0f, 90.0f);
	return Data;
}

/** The map of channel Prefix as MakeData lays it, with the texture the key names. */
TMap<FString, FString> TextureBlock(const FString& Prefix, const TCHAR* Texture = TEXT("Texture T_Test_5"))
{
	// Angle is the 90 degree yaw as a fraction of a full turn: 90 / 360 = 0.25.
	return {
		{Prefix + TEXT("_HasMap"), TEXT("Switch true")},
		{Prefix + TEXT("_Texture"), Texture},
		{Prefix + TEXT("_Angle"), DescribeScalar(0.25f)},
		{Prefix + TEXT("_UAmount"), DescribeScalar(2.0f)},
		{Prefix + TEXT("_VAmount"), DescribeScalar(3.0f)},
		{Prefix + TEXT("_UOffset"), DescribeScalar(0.1f)},
		{Prefix + TEXT("_VOffset"), DescribeScalar(0.2f)},
	};
}

// Entries from More replace any Base entry with the same key.
TMap<FString, FString> Merge(TMap<FString, FString> Base, const TMap<FString, FString>& More)
{
	Base.Append(More);
	return Base;
}

// Value key 0 becomes <Channel>_Intensity and key 1 the channel's own parameter: for example,
// Roughness {0: 0.3, 1: 0.6} gives Roughness 0.6 and Roughness_Intensity 0.3. Roughness needs key
// 3 as well before its map is applied, and Opacity switches AlphaMode on when key 0 is 1.0.
std::vector<FChannelCase> MakeChannelCases()
{
	std::vector<FChannelCase> Cases;
	{
		MaterialChannelData Data = MakeData(MapKey, {});
		Data.Colors[0] = {0.2f, 0.4f, 0.6f, 0.8f};
		Cases.push_back({"BaseColorWithColourAndMap", 0, Data,
			Merge(TextureBlock(TEXT("BaseColor")),
				{{TEXT("BaseColor"), DescribeVector(FLinearColor(0.2f, 0.4f, 0.6f, 0.8f))},
					{TEXT("BaseColor_Intensity"), DescribeScalar(1.0f)}})});
	}
	// With no texture and no colour, only the base colour is set, to white.
	Cases.push_back({"BaseColorWithoutColourAndWithAnImageKeyNotInTheSet", 0, MakeData(AbsentKey, {}),
		{{TEXT("BaseColor"), DescribeVector(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))}}});
	Cases.push_back({"NormalWithMapAndIntensity", 1, MakeData(MapKey, {{0, 0.7f}}),
		Merge(TextureBlock(TEXT("Normal")), {{TEXT("Normal_Intensity"), DescribeScalar(0.7f)}})});
	// A normal map with no value key 0 still sets Normal_Intensity, to 0.
	Cases.push_back({"NormalWithMapWithoutIntensity", 1, MakeData(MapKey, {}),
		Merge(TextureBlock(TEXT("Normal")), {{TEXT("Normal_Intensity"), DescribeScalar(0.0f)}})});
	// Without its map, the normal channel sets nothing, even with an intensity.
	Cases.push_back({"NormalWithoutMap", 1, MakeData(AbsentKey, {{0, 0.7f}}), {}});
	Cases.push_back({"RoughnessWithMapButWithoutKey3", 3, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}}),
		{{TEXT("Roughness"), DescribeScalar(0.6f)}}});
	Cases.push_back({"RoughnessWithMapAndKey3", 3, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}, {3, 1.0f}}),
		Merge(TextureBlock(TEXT("Roughness")),
			{{TEXT("Roughness"), DescribeScalar(0.6f)}, {TEXT("Roughness_Intensity"), DescribeScalar(0.3f)}})});
	Cases.push_back({"MetallicWithMap", 4, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}}),
		Merge(TextureBlock(TEXT("Metallic")),
			{{TEXT("Metallic"), DescribeScalar(0.6f)}, {TEXT("Metallic_Intensity"), DescribeScalar(0.3f)}})});
	Cases.push_back({"SpecularWithMap", 5, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}}),
		Merge(TextureBlock(TEXT("Specular")),
			{{TEXT("Specular"), DescribeScalar(0.6f)}, {TEXT("Specular_Intensity"), DescribeScalar(0.3f)}})});
	// Without a map, specular sets only its base value from key 1.
	Cases.push_back({"SpecularWithoutMap", 5, MakeData(AbsentKey, {{0, 0.3f}, {1, 0.6f}}),
		{{TEXT("Specular"), DescribeScalar(0.6f)}}});
	Cases.push_back({"OpacityWithMapInAlphaMode", 6, MakeData(MapKey, {{0, 1.0f}, {1, 0.4f}}),
		Merge(TextureBlock(TEXT("Opacity")),
			{{TEXT("Opacity"), DescribeScalar(0.4f)}, {TEXT("Opacity_AlphaMode"), TEXT("Switch true")}})});
	Cases.push_back({"OpacityWithMapOutOfAlphaMode", 6, MakeData(MapKey, {{0, 0.5f}, {1, 0.4f}}),
		Merge(TextureBlock(TEXT("Opacity")),
			{{TEXT("Opacity"), DescribeScalar(0.4f)}, {TEXT("Opacity_AlphaMode"), TEXT("Switch false")}})});
	// A record without the values the sender always fills leaves those parameters alone.
	Cases.push_back({"MetallicWithMapButNoValues", 4, MakeData(MapKey, {}), TextureBlock(TEXT("Metallic"))});
	Cases.push_back({"RoughnessWithMapAndOnlyKey3", 3, MakeData(MapKey, {{3, 1.0f}}), TextureBlock(TEXT("Roughness"))});
	Cases.push_back({"OpacityWithMapButNoValues", 6, MakeData(MapKey, {}), TextureBlock(TEXT("Opacity"))});
	// With neither a map nor key 1, nothing is set.
	Cases.push_back({"SpecularWithoutMapAndWithoutBaseValue", 5, MakeData(AbsentKey, {{0, 0.3f}}), {}});
	// A key registered with a null texture still counts as a map, and the texture parameter reads
	// "Texture null".
	Cases.push_back({"AKeyWithANullTextureStillCountsAsAMap", 4, MakeData(NullMapKey, {{0, 0.3f}, {1, 0.6f}}),
		Merge(TextureBlock(TEXT("Metallic"), TEXT("Texture null")),
			{{TEXT("Metallic"), DescribeScalar(0.6f)}, {TEXT("Metallic_Intensity"), DescribeScalar(0.3f)}})});
	// Channel 2 and channel 7 set nothing, even with a map and values.
	Cases.push_back({"ChannelTwoIsNotApplied", 2, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}}), {}});
	Cases.push_back({"AChannelAboveSixIsNotApplied", 7, MakeData(MapKey, {{0, 0.3f}, {1, 0.6f}}), {}});
	return Cases;
}

/** Whether the instance gives the parameter the value its template gives it. */
bool HasTemplateValue(const UMaterialInstance& Instance, const FTemplateParameterSpec& Spec)
{
	// Looks the parameter up on both the instance and its parent, and compares every value field
	// whatever the type. A failed lookup on either side counts as a mismatch.
	const FMaterialParameterInfo Info(*Spec.Name);
	FMaterialParameterMetadata Own;
	FMaterialParameterMetadata Template;
	if (!Instance.GetParameterValue(Spec.Type, Info, Own) ||
		!Instance.Parent->GetParameterValue(Spec.Type, Info, Template))
	{
		return false;
	}
	return Own.Value.Float == Template.Value.Float && Own.Value.Color == Template.Value.Color &&
		Own.Value.Texture == Template.Value.Texture && Own.Value.bStaticSwitch == Template.Value.bStaticSwitch;
}

class FChannelTest : public FMaterialTest, public testing::WithParamInterface<FChannelCase>
{
};

TEST_P(FChannelTest, TheChannelSetsExactlyItsParametersAndLeavesTheRestAtTheTemplatesValues)
{
	const FChannelCase& Case = GetParam();
	// Registers MapKey with a real texture and NullMapKey with a null one.
	AddTexture(MapKey);
	AddTexture(NullMapKey, true);
	Material Mat;
	Mat.Id = 7;
	Mat.Name = "Wool";
	// The cast lets a case store to channel 7.
	Mat.Channels[static_cast<MaterialChannel>(Case.Channel)] = Case.Data;

	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(Mat));
	ASSERT_NE(Instance, nullptr);
	// Three checks follow: each expected override has its value, no override is unexpected, and
	// every other template parameter keeps the template's value.
	const TMap<FString, FString> Overrides = ReadOverrides(*Instance);
	for (const TPair<FString, FString>& Pair : Case.Expected)
	{
		const FString* Actual = Overrides.Find(Pair.Key);
		EXPECT_EQ(Actual ? ToUtf8(*Actual) : std::string("(not set)"), ToUtf8(Pair.Value)) << ToUtf8(Pair.Key);
	}
	for (const TPair<FString, FString>& Pair : Overrides)
	{
		EXPECT_TRUE(Case.Expected.Contains(Pair.Key))
			<< "unexpected " << ToUtf8(Pair.Key) << " = " << ToUtf8(Pair.Value);
	}
	// The parameters declared by the M_ZEV_Matte template.
	for (const FTemplateParameterSpec& Spec : GetTemplateParameters(TEXT("M_ZEV_Matte")))
	{
		if (!Case.Expected.Contains(Spec.Name))
		{
			EXPECT_TRUE(HasTemplateValue(*Instance, Spec)) << ToUtf8(Spec.Name);
		}
	}
}

// Each instantiated test is named by its case label.
INSTANTIATE_TEST_SUITE_P(Channels, FChannelTest, testing::ValuesIn(MakeChannelCases()),
	[](const testing::TestParamInfo<FChannelCase>& Info) {
	return Info.param.Label;
});

} // namespace
} // namespace ZEVWeftaEditorTests
