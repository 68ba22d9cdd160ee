// Copyright ZEV. All Rights Reserved.

// The material instance of a graph: two-sided, its "Tiling" parameters carrying the UV transform,
// the outputs in the template's texture parameters, and no override the template does not expose.
// A graph without a material leaves the caller a dynamic instance of the default material.

#include "MaterialDomain.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "SubstanceBridgeFixture.h"
#include "ZEVSubstanceParameterGroups.h"
#include "ZEVSubstanceTiling.h"

namespace ZEVWeftaMiscTests
{
namespace
{
/** A quarter turn about Z, U scaled by 3 and mirrored V scaled by 2, offset by (0.25, 0.5). */
FTransform3f MakeUVTransform(float ScaleU = 3.0f, float ScaleV = -2.0f)
{
	// FQuat4f takes radians, so PI/2 is the quarter turn the tiling parameters receive as 0.25
	// turns; the Z offset 0 and Z scale 1 play no part.
	return FTransform3f(FQuat4f(FVector3f(0.0f, 0.0f, 1.0f), UE_PI / 2.0f), FVector3f(0.25f, 0.5f, 0.0f),
		FVector3f(ScaleU, ScaleV, 1.0f));
}

TEST_F(FSubstanceBridgeTest, TheMaterialIsTwoSidedAndItsTilingCarriesTheUVTransform)
{
	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"), FString(), MakeUVTransform()));
	ASSERT_TRUE(Material.IsValid());
	EXPECT_EQ(Material->Parent, Template);
	EXPECT_TRUE(Material->BasePropertyOverrides.bOverride_TwoSided);
	EXPECT_TRUE(Material->IsTwoSided());

	// Scale (3, -2) gives the amounts, the translation gives the offsets, and 90 degrees gives
	// 0.25 turns. The texture is named after the graph instance plus "_" and the output. "normal"
	// is missing because this template has no texture parameter for it.
	const std::map<std::string, std::string> Expected = {
		{"split uv", "Switch true"},
		{"u amount", "Scalar 3.0000"},
		{"v amount", "Scalar -2.0000"},
		{"u offset", "Scalar 0.2500"},
		{"v offset", "Scalar 0.5000"},
		{"uv rotation angle", "Scalar 0.2500"},
		{"basecolor", "Texture Ds_Shirt_1_INST_baseColor"},
	};
	EXPECT_EQ(ReadOverrides(*Material), Expected)
		<< "the output without a texture parameter in the template is not kept as an override";
}

TEST_F(FSubstanceBridgeTest, TilingParametersOfAnotherKindOrOutsideTheTilingGroupAreLeftAlone)
{
	// Removes the fixture's parameters so the template holds only the ones added below.
	Template->GetExpressionCollection().Expressions.Empty();
	// Each parameter below fails one test except U Offset: U Amount is in group "Surface", V
	// Amount is a vector, and Split UV is a scalar rather than a switch.
	AddParameter<UMaterialExpressionScalarParameter>(TEXT("U Amount"), TEXT("Surface"));
	AddParameter<UMaterialExpressionVectorParameter>(TEXT("V Amount"), TEXT("Tiling"));
	AddParameter<UMaterialExpressionScalarParameter>(TEXT("Split UV"), TEXT("Tiling"));
	AddParameter<UMaterialExpressionScalarParameter>(TEXT("U Offset"), TEXT("Tiling"));

	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"), FString(), MakeUVTransform()));
	ASSERT_TRUE(Material.IsValid());
	// With the fixture's texture parameter gone, baseColor also gets no override.
	const std::map<std::string, std::string> Expected = {{"u offset", "Scalar 0.2500"}};
	EXPECT_EQ(ReadOverrides(*Material), Expected);
}

TEST_F(FSubstanceBridgeTest, WithoutATilingGroupOnlyTheOutputsAreSet)
{
	Template->GetExpressionCollection().Expressions.Empty();
	// A null group gives FName(), so this scalar is in no group and is not treated as tiling.
	AddParameter<UMaterialExpressionScalarParameter>(TEXT("U Amount"), nullptr);
	AddParameter<UMaterialExpressionTextureSampleParameter2D>(TEXT("baseColor"), TEXT("Maps"));

	ASSERT_TRUE(Create(WriteArchive(OneGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"), FString(), MakeUVTransform()));
	ASSERT_TRUE(Material.IsValid());
	const std::map<std::string, std::string> Expected = {{"basecolor", "Texture Ds_Shirt_1_INST_baseColor"}};
	EXPECT_EQ(ReadOverrides(*Material), Expected);
	// The material is made two-sided even when no tiling group exists.
	EXPECT_TRUE(Material->IsTwoSided());
}

TEST_F(FSubstanceBridgeTest, TheTilingGroupGetsSliderRangesThatHoldItsValues)
{
	// The instance is parented straight to the template, so the parameter-group helpers are tested
	// without the bridge.
	UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	Instance->SetParentEditorOnly(Template);
	TArray<UE::ZEVWeftaMisc::FZEVEditorParameterGroup> Groups = UE::ZEVWeftaMisc::GatherParameterGroups(*Instance);
	UE::ZEVWeftaMisc::FZEVEditorParameterGroup* Tiling = UE::ZEVWeftaMisc::FindParameterGroup(Groups, TEXT("Tiling"));
	ASSERT_NE(Tiling, nullptr);
	// Six parameters: Split UV, the four scalars and UV Rotation Angle from MakeTemplateMaterial.
	ASSERT_EQ(Tiling->Parameters.Num(), 6);
	ASSERT_NE(UE::ZEVWeftaMisc::FindParameterGroup(Groups, TEXT("Maps")), nullptr);

	// With scale (-2, 0.5), U Amount -2 widens its range to [-2, 1], V Amount 0.5 fits [0, 1], and
	// the quarter turn 0.25 fits [-1, 1].
	UE::ZEVWeftaMisc::SetTilingParameters(*Tiling, MakeUVTransform(-2.0f, 0.5f));
	TMap<FString, FVector2f> Ranges;
	for (const UE::ZEVWeftaMisc::FZEVEditorParameterValue& Parameter : Tiling->Parameters)
	{
		EXPECT_TRUE(Parameter.bOverride) << TCHAR_TO_UTF8(*Parameter.Info.Name.ToString());
		Ranges.Add(Parameter.Info.Name.ToString(), FVector2f(Parameter.SliderMin, Parameter.SliderMax));
	}
	EXPECT_EQ(Ranges[TEXT("U Amount")], FVector2f(-2.0f, 1.0f));
	EXPECT_EQ(Ranges[TEXT("V Amount")], FVector2f(0.0f, 1.0f));
	EXPECT_EQ(Ranges[TEXT("UV Rotation Angle")], FVector2f(-1.0f, 1.0f));
	// The fixture never sets the expressions' slider fields, so the kept template range is (0, 0).
	EXPECT_EQ(Ranges[TEXT("U Offset")], FVector2f(0.0f, 0.0f)) << "offsets keep the template's slider";
}

TEST_F(FSubstanceBridgeTest, WhenNoGraphMakesAMaterialTheCallerGetsADynamicDefaultMaterialAndTrue)
{
	// Without RF_Standalone the collection frees the in-memory template, so the bridge finds no
	// material to parent the instance to.
	Template->ClearFlags(RF_Standalone);
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	// Nulled so the test holds no pointer to the freed object.
	Template = nullptr;

	// The preset sets the output size; the render count of 1 below shows it was not applied.
	ASSERT_TRUE(Create(WriteArchive(TwoGraphArchive), ProjectPath, TEXT("Ds_Shirt_1"),
		TEXT("<sbspresets><sbspreset><presetinput identifier=\"$outputsize\" "
			 "value=\"2,2\"/></sbspreset></sbspresets>")));

	UMaterialInstanceDynamic* Dynamic = Cast<UMaterialInstanceDynamic>(Material.Get());
	ASSERT_NE(Dynamic, nullptr);
	EXPECT_EQ(Dynamic->Parent, UMaterial::GetDefaultMaterial(MD_Surface));
	// The dynamic instance lives in the transient package, so no "_MAT" asset is saved beside the
	// graph instance.
	EXPECT_EQ(Dynamic->GetOuter(), GetTransientPackage());
	EXPECT_EQ(Find<UMaterialInstance>(ProjectPath + TEXT("/Ds_Shirt_1_MAT"), TEXT("Ds_Shirt_1_MAT")), nullptr);
	USubstanceGraphInstance* Instance =
		Find<USubstanceGraphInstance>(ProjectPath + TEXT("/Ds_Shirt_1_INST"), TEXT("Ds_Shirt_1_INST"));
	ASSERT_NE(Instance, nullptr) << "the graph instances are made all the same";
	EXPECT_EQ(Instance->Instance->GetRenderCount(), 1) << "no preset is applied to a graph without a material";
}
} // namespace
} // namespace ZEVWeftaMiscTests
