// Copyright ZEV. All Rights Reserved.

// The hair material's parameters on a groom's material instance, each of its kind and in its order.

#include "FurGroomTestUtils.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"

using namespace ZEVFurTest;

namespace
{
using HairMaterialTest = FFurGroomTest;

// Checks that the info names Name as a global parameter with no layer index (INDEX_NONE), and puts
// Name in the failure text so a failure in the loops below says which parameter it was.
void ExpectGlobal(const FMaterialParameterInfo& Info, const TCHAR* Name)
{
	EXPECT_EQ(Info.Name, FName(Name));
	EXPECT_EQ(Info.Association, EMaterialParameterAssociation::GlobalParameter) << TCHAR_TO_UTF8(Name);
	EXPECT_EQ(Info.Index, INDEX_NONE) << TCHAR_TO_UTF8(Name);
}

// Every scalar, vector and switch is checked by position, so reordering the writes fails the test
// as surely as a wrong value does, and no texture parameter may be written.
TEST_F(HairMaterialTest, EveryParameterIsSetAsAGlobalOneOfItsKindInOrder)
{
	// Each scalar gets a value no other one has, so a value written under the wrong name fails as
	// a wrong value.
	ZevWeftaCore::FurSettings Settings;
	Settings.Melanin = 0.1f;
	Settings.Pheomelanin = 0.2f;
	Settings.Glossiness = 0.3f;
	Settings.GlossinessBoost = 0.4f;
	Settings.Softness = 0.5f;
	Settings.CompensateEnergy = true;
	// One false switch between two true ones, so a switch written true whatever its setting fails
	// on GradationColor.
	Settings.GradationColor = false;
	Settings.MidPosition = 0.6f;
	// The Vec4's four components are expected back as the colour's R, G, B and A in that order
	// (see MidColor below).
	Settings.MidColor = ZevWeftaCore::Vec4{0.9f, 0.8f, 0.7f, 0.6f};
	Settings.TipPosition = 0.7f;
	Settings.TipColor = ZevWeftaCore::Vec4{0.25f, 0.5f, 0.75f, 1.0f};
	Settings.Interpolation = true;
	UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(GetTransientPackage());

	ApplyHairMaterialParameters(Settings, Instance);

	const TPair<const TCHAR*, float> Scalars[] = {{TEXT("Melanin"), 0.1f}, {TEXT("Pheomelanin"), 0.2f},
		{TEXT("Glossiness"), 0.3f}, {TEXT("GlossinessBoost"), 0.4f}, {TEXT("Softness"), 0.5f},
		{TEXT("MidPosition"), 0.6f}, {TEXT("TipPosition"), 0.7f}};
	// ASSERT rather than EXPECT, so the loop below never indexes past the array; exactly 7 also
	// rules out extra scalars.
	ASSERT_EQ(Instance->ScalarParameterValues.Num(), 7);
	for (int32 Index = 0; Index < 7; ++Index)
	{
		ExpectGlobal(Instance->ScalarParameterValues[Index].ParameterInfo, Scalars[Index].Key);
		EXPECT_EQ(Instance->ScalarParameterValues[Index].ParameterValue, Scalars[Index].Value)
			<< TCHAR_TO_UTF8(Scalars[Index].Key);
	}

	const TPair<const TCHAR*, FLinearColor> Vectors[] = {{TEXT("MidColor"), FLinearColor(0.9f, 0.8f, 0.7f, 0.6f)},
		{TEXT("TipColor"), FLinearColor(0.25f, 0.5f, 0.75f, 1.0f)}};
	ASSERT_EQ(Instance->VectorParameterValues.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		ExpectGlobal(Instance->VectorParameterValues[Index].ParameterInfo, Vectors[Index].Key);
		EXPECT_EQ(Instance->VectorParameterValues[Index].ParameterValue, Vectors[Index].Value)
			<< TCHAR_TO_UTF8(Vectors[Index].Key);
	}

	const TPair<const TCHAR*, bool> Switches[] = {
		{TEXT("CompensateEnergy"), true}, {TEXT("GradationColor"), false}, {TEXT("Interpolation"), true}};
	// Switches are read from the instance's static parameters, not from a value array like scalars
	// and vectors, and each must also have bOverride set.
	const TArray<FStaticSwitchParameter>& SwitchValues = Instance->GetStaticParameters().StaticSwitchParameters;
	ASSERT_EQ(SwitchValues.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		ExpectGlobal(SwitchValues[Index].ParameterInfo, Switches[Index].Key);
		EXPECT_EQ(SwitchValues[Index].Value, Switches[Index].Value) << TCHAR_TO_UTF8(Switches[Index].Key);
		EXPECT_TRUE(SwitchValues[Index].bOverride) << TCHAR_TO_UTF8(Switches[Index].Key);
	}
	// The hair parameters include no textures, so the texture array stays empty.
	EXPECT_EQ(Instance->TextureParameterValues.Num(), 0);
}

// With no instance, exactly one line reaches the fixture's log, at Warning verbosity.
TEST_F(HairMaterialTest, WithoutAnInstanceNothingIsSetAndTheLogSaysSo)
{
	ApplyHairMaterialParameters(ZevWeftaCore::FurSettings(), nullptr);
	ASSERT_EQ(Log.GetLines().Num(), 1);
	EXPECT_EQ(Log.GetLines()[0].Verbosity, ELogVerbosity::Warning);
}
} // namespace
