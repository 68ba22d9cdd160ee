// Copyright ZEV. All Rights Reserved.

// The values of a material's own type become parameters of its instance; a skin gets a subsurface
// profile of its own; and whatever the record holds, the instance only names parameters that its
// template exposes with that kind.

#include "Engine/SubsurfaceProfile.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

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
using ZevWeftaCore::MaterialType;
using ZevWeftaCore::Vec3;

/** A material whose every type-specific field has a value of its own. */
Material MakeFullMaterial(int32 Type)
{
	// Every type-specific field gets a value no other field shares, so a parameter's value shows
	// which field it came from. Glass and Gem both fill RefractionIntensity and Absorption, but
	// with 1.5/0.1 against 2.4/0.3.
	Material Mat;
	Mat.Id = 7;
	Mat.Name = "Wool";
	// The int is cast straight to the enum, so values past the named types, such as 15, can be
	// tried.
	Mat.Type = static_cast<MaterialType>(Type);
	Mat.GemRefractionIntensity = 2.4f;
	Mat.GemAbsorption = 0.3f;
	Mat.GemAbbe = 55.0f;
	Mat.GlassRefractionIntensity = 1.5f;
	Mat.GlassAbsorption = 0.1f;
	Mat.FlakesColor = {0.9f, 0.8f, 0.1f};
	Mat.FlakesNum = 300.0f;
	Mat.FlakesSaturationVar = 0.2f;
	Mat.IridescenceColor1 = {1.0f, 0.0f, 0.0f};
	Mat.IridescenceColor2 = {0.0f, 1.0f, 0.0f};
	Mat.IridescenceColor3 = {0.0f, 0.0f, 1.0f};
	Mat.IridescenceColor4 = {0.5f, 0.5f, 0.0f};
	Mat.IridescenceColor5 = {0.0f, 0.5f, 0.5f};
	Mat.IridescenceRoughness = 0.35f;
	Mat.IridescenceHueshift = 0.15f;
	Mat.IridescenceWeight = 0.75f;
	Mat.SSSMix = 0.4f;
	Mat.SSSDensityScale = 0.05f;
	Mat.SSSColor1 = {0.8f, 0.5f, 0.4f};
	Mat.SSSColor2 = {0.9f, 0.2f, 0.1f};
	Mat.SSSColor3 = {1.0f, 0.9f, 0.9f};
	Mat.SSSWeight1 = 0.5f;
	Mat.SSSWeight2 = 0.3f;
	Mat.SSSWeight3 = 0.2f;
	Mat.SSSRadius1 = 1.1f;
	Mat.SSSRadius2 = 2.2f;
	Mat.SSSRadius3 = 3.3f;
	Mat.ColorMult = 4.0f;
	return Mat;
}

FString Colour(float R, float G, float B)
{
	// Expected vectors carry alpha 1, since the record's colours have only three components.
	return DescribeVector(FLinearColor(R, G, B, 1.0f));
}

// One parameterised case: Label names the generated test, Type is the raw type number, and
// Expected lists every override the instance may hold.
struct FTypeCase
{
	std::string Label;
	int32 Type;
	TMap<FString, FString> Expected;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FTypeCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

std::vector<FTypeCase> MakeTypeCases()
{
	// Types 0, 8, 14 and 15 expect no overrides at all: with no channel data, the full record sets
	// nothing for them.
	return {
		{"Glass", 7, {{TEXT("RefractionIntensity"), DescribeScalar(1.5f)}, {TEXT("Absorption"), DescribeScalar(0.1f)}}},
		{"Light", 9, {{TEXT("ColorMult"), DescribeScalar(4.0f)}}},
		{"Glitter", 10,
			{{TEXT("FlakesColor"), Colour(0.9f, 0.8f, 0.1f)}, {TEXT("FlakesNum"), DescribeScalar(300.0f)},
				{TEXT("FlakesSaturationVar"), DescribeScalar(0.2f)}}},
		{"Gem", 11,
			{{TEXT("RefractionIntensity"), DescribeScalar(2.4f)}, {TEXT("Absorption"), DescribeScalar(0.3f)},
				{TEXT("Abbe"), DescribeScalar(55.0f)}}},
		{"Skin", 12,
			{{TEXT("SSSMix"), DescribeScalar(0.4f)}, {TEXT("SSSDensityScale"), DescribeScalar(0.05f)},
				{TEXT("SSSColor1"), Colour(0.8f, 0.5f, 0.4f)}, {TEXT("SSSColor2"), Colour(0.9f, 0.2f, 0.1f)},
				{TEXT("SSSColor3"), Colour(1.0f, 0.9f, 0.9f)}, {TEXT("SSSWeight1"), DescribeScalar(0.5f)},
				{TEXT("SSSWeight2"), DescribeScalar(0.3f)}, {TEXT("SSSWeight3"), DescribeScalar(0.2f)},
				{TEXT("SSSRadius1"), DescribeScalar(1.1f)}, {TEXT("SSSRadius2"), DescribeScalar(2.2f)},
				{TEXT("SSSRadius3"), DescribeScalar(3.3f)}}},
		{"Iridescence", 13,
			{{TEXT("IridescenceColor1"), Colour(1.0f, 0.0f, 0.0f)},
				{TEXT("IridescenceColor2"), Colour(0.0f, 1.0f, 0.0f)},
				{TEXT("IridescenceColor3"), Colour(0.0f, 0.0f, 1.0f)},
				{TEXT("IridescenceColor4"), Colour(0.5f, 0.5f, 0.0f)},
				{TEXT("IridescenceColor5"), Colour(0.0f, 0.5f, 0.5f)},
				{TEXT("IridescenceRoughness"), DescribeScalar(0.35f)},
				{TEXT("IridescenceHueshift"), DescribeScalar(0.15f)},
				{TEXT("IridescenceWeight"), DescribeScalar(0.75f)}}},
		{"Matte", 0, {}},
		{"Fur", 8, {}},
		{"KnitWear", 14, {}},
		{"OutsideTheTypes", 15, {}},
	};
}

class FTypeParameterTest : public FMaterialTest, public testing::WithParamInterface<FTypeCase>
{
};

TEST_P(FTypeParameterTest, TheTypeSetsTheParametersOfItsOwnFieldsOnly)
{
	const FTypeCase& Case = GetParam();
	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(MakeFullMaterial(Case.Type)));
	ASSERT_NE(Instance, nullptr);

	const TMap<FString, FString> Overrides = ReadOverrides(*Instance);
	for (const TPair<FString, FString>& Pair : Case.Expected)
	{
		const FString* Actual = Overrides.Find(Pair.Key);
		// A missing name prints as "(not set)", so the failure shows it beside the expected
		// description.
		EXPECT_EQ(Actual ? ToUtf8(*Actual) : std::string("(not set)"), ToUtf8(Pair.Value)) << ToUtf8(Pair.Key);
	}
	// Every expected entry has been checked by value; the count check then rules out any extra
	// override, so a field that leaks into another type fails here.
	EXPECT_EQ(Overrides.Num(), Case.Expected.Num());
}

// The case labels become test names, so each must be a valid identifier and unique in the list.
INSTANTIATE_TEST_SUITE_P(Types, FTypeParameterTest, testing::ValuesIn(MakeTypeCases()),
	[](const testing::TestParamInfo<FTypeCase>& Info) {
	return Info.param.Label;
});

TEST_F(FMaterialTest, ASkinGetsAProfileOfItsOwnFromItsScatteringValues)
{
	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(MakeFullMaterial(12)));
	ASSERT_NE(Instance, nullptr);

	// The instance overrides the template's profile with one created in the transient package,
	// reachable through both the getter and the field.
	EXPECT_TRUE(Instance->bOverrideSubsurfaceProfile);
	USubsurfaceProfile* Profile = Instance->GetSubsurfaceProfile_Internal();
	ASSERT_NE(Profile, nullptr);
	EXPECT_EQ(Profile, Instance->SubsurfaceProfile);
	EXPECT_EQ(Profile->GetOuter(), GetTransientPackage());
	const FSubsurfaceProfileStruct& Settings = Profile->Settings;
	// SSSColor1, SSSColor2 and SSSColor3 map to albedo, mean free path colour and tint;
	// SSSRadius1, SSSDensityScale and SSSMix map to the distance, world unit scale and lobe mix.
	EXPECT_EQ(Settings.SurfaceAlbedo, FLinearColor(0.8f, 0.5f, 0.4f, 1.0f));
	EXPECT_EQ(Settings.MeanFreePathColor, FLinearColor(0.9f, 0.2f, 0.1f, 1.0f));
	EXPECT_EQ(Settings.Tint, FLinearColor(1.0f, 0.9f, 0.9f, 1.0f));
	EXPECT_TRUE(Settings.bEnableBurley);
	EXPECT_TRUE(Settings.bEnableMeanFreePath);
	EXPECT_FLOAT_EQ(Settings.MeanFreePathDistance, 1.1f);
	EXPECT_FLOAT_EQ(Settings.WorldUnitScale, 0.05f);
	EXPECT_FLOAT_EQ(Settings.LobeMix, 0.4f);

	// Each skin has its own profile.
	Material Other = MakeFullMaterial(12);
	// Only the Id differs, yet the second skin must get a separate profile object.
	Other.Id = 8;
	const UMaterialInstance* OtherInstance = Cast<UMaterialInstance>(CreateMaterial(Other));
	ASSERT_NE(OtherInstance, nullptr);
	EXPECT_NE(OtherInstance->GetSubsurfaceProfile_Internal(), Profile);
}

TEST_F(FMaterialTest, OtherTypesKeepTheTemplatesSubsurfaceProfile)
{
	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(MakeFullMaterial(0)));
	ASSERT_NE(Instance, nullptr);
	// Matte, type 0, neither sets the override flag nor resolves any profile.
	EXPECT_FALSE(Instance->bOverrideSubsurfaceProfile);
	EXPECT_EQ(Instance->GetSubsurfaceProfile_Internal(), nullptr);
}

TEST_F(FMaterialTest, EveryParameterTheCodeSetsIsExposedByTheTemplateWithTheSameKind)
{
	// Every channel below points at key 5, so texture parameters receive a real object.
	AddTexture(5);
	const EMaterialParameterType Kinds[] = {EMaterialParameterType::Scalar, EMaterialParameterType::Vector,
		EMaterialParameterType::Texture, EMaterialParameterType::StaticSwitch};
	// Runs over 0 to 15: the named types and one value beyond them.
	for (int32 Type = 0; Type <= 15; ++Type)
	{
		Material Mat = MakeFullMaterial(Type);
		for (const int32 Channel : {0, 1, 2, 3, 4, 5, 6})
		{
			// Channels 0 to 6 each get the same map key, values and colour, so the code emits as
			// many parameters as it can.
			ZevWeftaCore::MaterialChannelData& Data = Mat.Channels[static_cast<MaterialChannel>(Channel)];
			Data.ImageKey = 5;
			Data.Values = {{0, 1.0f}, {1, 0.5f}, {3, 1.0f}};
			Data.Colors = {{0, {0.1f, 0.2f, 0.3f, 1.0f}}};
		}
		const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(Mat));
		ASSERT_NE(Instance, nullptr) << Type;
		ASSERT_NE(Instance->Parent, nullptr) << Type;

		// Keyed by name alone: a name the template exposes under two kinds keeps the last kind in
		// Kinds.
		TMap<FString, EMaterialParameterType> Exposed;
		for (const EMaterialParameterType Kind : Kinds)
		{
			TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Parameters;
			Instance->Parent->GetAllParametersOfType(Kind, Parameters);
			for (const TPair<FMaterialParameterInfo, FMaterialParameterMetadata>& Pair : Parameters)
			{
				Exposed.Add(Pair.Key.Name.ToString(), Kind);
			}
		}
		const auto ExpectExposed = [&](const FName Name, EMaterialParameterType Kind) {
			const EMaterialParameterType* Found = Exposed.Find(Name.ToString());
			// Fails when the template lacks the name or exposes it with another kind; the message
			// names the type and the parameter.
			EXPECT_TRUE(Found && *Found == Kind) << "type " << Type << ": " << ToUtf8(Name.ToString());
		};
		for (const FScalarParameterValue& Entry : Instance->ScalarParameterValues)
		{
			ExpectExposed(Entry.ParameterInfo.Name, EMaterialParameterType::Scalar);
		}
		for (const FVectorParameterValue& Entry : Instance->VectorParameterValues)
		{
			ExpectExposed(Entry.ParameterInfo.Name, EMaterialParameterType::Vector);
		}
		for (const FTextureParameterValue& Entry : Instance->TextureParameterValues)
		{
			ExpectExposed(Entry.ParameterInfo.Name, EMaterialParameterType::Texture);
		}
		// Every static switch the instance carries is checked, whether it is overridden or not.
		for (const FStaticSwitchParameter& Entry : Instance->GetStaticParameters().StaticSwitchParameters)
		{
			ExpectExposed(Entry.ParameterInfo.Name, EMaterialParameterType::StaticSwitch);
		}
		// Six channels with maps and the type's values: far more than nothing was set.
		EXPECT_GE(Instance->ScalarParameterValues.Num(), 30) << Type;
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
