// Copyright ZEV. All Rights Reserved.

// The Substance road with a bridge module: what the editor hands the bridge, the bridge's instance
// as the result, its blend mode when it takes its opacity from a map, and the default-material copy
// when the bridge fails. The bridge here is a stand-in registered under the bridge's module name.

#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "ZEVSubstanceMaterialBridge.h"

#include "MaterialTestUtils.h"

#include <ostream>
#include "SubstanceTestUtils.h"

#include <optional>
#include <string>

namespace ZEVWeftaEditorTests
{
namespace
{
// The arguments of one bridge call, kept so tests can check what the editor passed.
struct FBridgeCall
{
	FString SbsarFilePath;
	FString PresetXml;
	FTransform3f UVTransform;
	FString PackagePath;
	FString MaterialName;
};

/** Records each call and answers as the test says. */
class FRecordingSubstanceBridge : public IZEVSubstanceMaterialBridge
{
public:
	// Static so that the module object the module manager creates and the test body share the same
	// records; SetUp resets them before every test.
	static inline TArray<FBridgeCall> Calls;
	static inline bool bAnswer = false;
	static inline TWeakObjectPtr<UMaterialInstance> Made;

	virtual bool CreateSubstanceMaterial(FString SbsarFilePath, FString PresetXml, FTransform3f UVTransform,
		FString PackagePath, FString MaterialName, TWeakObjectPtr<UMaterialInstance>& OutMaterial) override
	{
		Calls.Add({SbsarFilePath, PresetXml, UVTransform, PackagePath, MaterialName});
		// Made is handed back whatever the answer, so a test can pair a failure with an instance,
		// or a success with none.
		OutMaterial = Made;
		return bAnswer;
	}
};

class FSubstanceBridgeTest : public FMaterialTest
{
protected:
	void SetUp() override
	{
		FMaterialTest::SetUp();
		// The function-local static runs the registration once per process. The registration lasts
		// across tests, and each load builds a fresh bridge from the factory.
		static const bool bRegistered = [] {
			FModuleManager::Get().RegisterStaticallyLinkedModule(IZEVSubstanceMaterialBridge::ModuleName, [] {
				return static_cast<IModuleInterface*>(new FRecordingSubstanceBridge());
			});
			return true;
		}();
		(void)bRegistered;
		FRecordingSubstanceBridge::Calls.Empty();
		FRecordingSubstanceBridge::bAnswer = false;
		FRecordingSubstanceBridge::Made = nullptr;
		// Called in every SetUp, so each test starts from the same Substance status.
		ZEVEditorUtils::UpdateSubstanceStatus(true, true);
	}

	/**
	 * An instance as the Substance plug-in makes it: in a package of its own, of a template whose
	 * texture parameters include "opacity", with that parameter overridden by OpacityMap when given.
	 */
	UMaterialInstanceConstant* MakeBridgeInstance(std::optional<UTexture*> OpacityMap)
	{
		// The template gets a texture parameter expression named "opacity", the parameter the
		// opacity cases override.
		UPackage* TemplatePackage = CreatePackage(TEXT("/Game/ZEVMaterials/Substance/Template"));
		UMaterial* Template = NewObject<UMaterial>(TemplatePackage, TEXT("Template"), RF_Public | RF_Standalone);
		UMaterialExpressionTextureSampleParameter2D* Opacity =
			Cast<UMaterialExpressionTextureSampleParameter2D>(UMaterialEditingLibrary::CreateMaterialExpression(
				Template, UMaterialExpressionTextureSampleParameter2D::StaticClass()));
		Opacity->ParameterName = TEXT("opacity");

		// The instance lives in its own package, so GetOutermost() is that package and its dirty
		// flag reflects only edits made to this instance.
		UPackage* InstancePackage = CreatePackage(TEXT("/Game/ZEVMaterials/Garments/Ds_DynamicMesh_3_MAT"));
		UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(
			InstancePackage, TEXT("Ds_DynamicMesh_3_MAT"), RF_Public | RF_Standalone);
		Instance->SetParentEditorOnly(Template);
		if (OpacityMap)
		{
			Instance->SetTextureParameterValueEditorOnly(FMaterialParameterInfo(TEXT("opacity")), *OpacityMap);
		}
		// The package is marked clean after setup, so any later IsDirty comes from CreateMaterial
		// alone.
		InstancePackage->SetDirtyFlag(false);
		return Instance;
	}
};

// Everything the bridge receives is derived from MakeSubstanceMaterial(3): the archive, preset, UV
// tiling, folder and the name Ds_DynamicMesh_3. Its instance is returned unchanged.
TEST_F(FSubstanceBridgeTest, TheBridgeGetsTheArchivePresetTilingPackagePathAndNameAndItsInstanceIsTheResult)
{
	UMaterialInstanceConstant* Instance = MakeBridgeInstance(std::nullopt);
	FRecordingSubstanceBridge::Made = Instance;
	FRecordingSubstanceBridge::bAnswer = true;

	UMaterialInterface* Result = CreateMaterial(MakeSubstanceMaterial(3), true);

	EXPECT_EQ(Result, Instance);
	ASSERT_EQ(FRecordingSubstanceBridge::Calls.Num(), 1);
	const FBridgeCall& Call = FRecordingSubstanceBridge::Calls[0];
	EXPECT_EQ(ToUtf8(Call.SbsarFilePath), "/tmp/Fabrics/Denim.sbsar");
	EXPECT_EQ(ToUtf8(Call.PresetXml), "<sbspresets><sbspreset label=\"Washed\"/></sbspresets>");
	EXPECT_EQ(ToUtf8(Call.PackagePath), "/Game/ZEVMaterials/Garments");
	EXPECT_EQ(ToUtf8(Call.MaterialName), "Ds_DynamicMesh_3");
	EXPECT_NEAR(Call.UVTransform.GetTranslation().X, 0.25f, 1e-6f);
	EXPECT_NEAR(Call.UVTransform.GetTranslation().Y, 0.5f, 1e-6f);
	EXPECT_NEAR(Call.UVTransform.GetScale3D().X, 4.0f, 1e-6f);
	EXPECT_NEAR(Call.UVTransform.GetScale3D().Y, 2.0f, 1e-6f);
	// The rotation is read back as a Z Euler angle in degrees.
	EXPECT_NEAR(Call.UVTransform.GetRotation().Euler().Z, 45.0f, 1e-3f);
	// Forced translucency is not the Substance road's business, and without an opacity map the
	// instance keeps its blend mode.
	EXPECT_FALSE(Instance->BasePropertyOverrides.bOverride_BlendMode);
	EXPECT_FALSE(Instance->GetOutermost()->IsDirty());
	EXPECT_TRUE(Log.GetLines().IsEmpty());
}

// A false answer still means the bridge was called exactly once, and the result is the
// default-material copy TempMaterial3 in Package.
TEST_F(FSubstanceBridgeTest, AFailingBridgeGivesTheDefaultMaterialCopy)
{
	FRecordingSubstanceBridge::bAnswer = false;
	Package->SetDirtyFlag(false);

	UMaterialInterface* Result = CreateMaterial(MakeSubstanceMaterial(3));

	EXPECT_EQ(FRecordingSubstanceBridge::Calls.Num(), 1);
	ExpectDefaultMaterialCopy(Result, Package, TEXT("TempMaterial3"));
}

// A true answer with an empty Made counts as a failure: the result is the copy, and one log line
// names the material.
TEST_F(FSubstanceBridgeTest, ABridgeThatSucceedsWithoutAnInstanceGivesTheDefaultMaterialCopyAndALogLine)
{
	FRecordingSubstanceBridge::bAnswer = true;
	Package->SetDirtyFlag(false);

	UMaterialInterface* Result = CreateMaterial(MakeSubstanceMaterial(3));

	ExpectDefaultMaterialCopy(Result, Package, TEXT("TempMaterial3"));
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Text.Contains(TEXT("Ds_DynamicMesh_3"))) << ToUtf8(Lines[0].Text);
}

// CreateSubstanceMaterial passes on both the bridge's boolean and its out instance unchanged, for
// true and for false alike.
TEST_F(FSubstanceBridgeTest, CreateSubstanceMaterialPassesTheBridgesAnswerOn)
{
	UMaterialInstanceConstant* Instance = MakeBridgeInstance(std::nullopt);
	for (const bool bAnswer : {true, false})
	{
		FRecordingSubstanceBridge::bAnswer = bAnswer;
		FRecordingSubstanceBridge::Made = Instance;
		TWeakObjectPtr<UMaterialInstance> Out;
		EXPECT_EQ(ZEVEditorUtils::CreateSubstanceMaterial(
					  TEXT("a.sbsar"), TEXT("<x/>"), FTransform3f::Identity, TEXT("/Game/A"), TEXT("Ds_A_1"), Out),
			bAnswer);
		EXPECT_EQ(Out.Get(), Instance);
	}
	// Calling through the utility leaves the bridge module loaded.
	EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(IZEVSubstanceMaterialBridge::ModuleName));
}

struct FOpacityCase
{
	std::string Label;
	// If nullopt, the sorted-pixels setting is left as it was.
	std::optional<bool> SortedPixels;
	bool bMap;
	// If nullopt, no blend-mode override is expected.
	std::optional<EBlendMode> Expected;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FOpacityCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

const FOpacityCase OpacityCases[] = {
	{"MapUnsortedIsMasked", false, true, BLEND_Masked},
	{"MapWithoutTheSettingIsMasked", std::nullopt, true, BLEND_Masked},
	{"MapSortedIsTranslucent", true, true, BLEND_Translucent},
	{"AnOverrideWithoutATextureChangesNothing", true, false, std::nullopt},
};

class FSubstanceOpacityTest : public FSubstanceBridgeTest, public testing::WithParamInterface<FOpacityCase>
{
};

TEST_P(FSubstanceOpacityTest, AnOpacityMapSwitchesTheBlendModeAndTheChangeReachesRendering)
{
	const FOpacityCase& Case = GetParam();
	if (Case.SortedPixels)
	{
		SetSortedPixels(*Case.SortedPixels);
	}
	UMaterialInstanceConstant* Instance =
		MakeBridgeInstance(Case.bMap ? std::optional<UTexture*>(AddTexture(5)) : std::optional<UTexture*>(nullptr));
	FRecordingSubstanceBridge::Made = Instance;
	FRecordingSubstanceBridge::bAnswer = true;

	UMaterialInterface* Result = CreateMaterial(MakeSubstanceMaterial(3));

	ASSERT_EQ(Result, Instance);
	// The blend-mode override is set, and the package dirtied, exactly when a blend mode is
	// expected.
	EXPECT_EQ(static_cast<bool>(Instance->BasePropertyOverrides.bOverride_BlendMode), Case.Expected.has_value());
	// Without an override, the instance reports the template's blend mode, which is opaque for a
	// fresh UMaterial.
	EXPECT_EQ(Instance->GetBlendMode(), Case.Expected.value_or(BLEND_Opaque));
	EXPECT_EQ(Instance->GetOutermost()->IsDirty(), Case.Expected.has_value());
	EXPECT_FALSE(Instance->BasePropertyOverrides.bOverride_CastDynamicShadowAsMasked);
}

INSTANTIATE_TEST_SUITE_P(Cases, FSubstanceOpacityTest, testing::ValuesIn(OpacityCases),
	[](const testing::TestParamInfo<FOpacityCase>& Info) {
	return Info.param.Label;
});
} // namespace
} // namespace ZEVWeftaEditorTests
