// Copyright ZEV. All Rights Reserved.

// A Substance material becomes a copy of the engine's default surface material when Substance
// cannot be used, and when the bridge module cannot be loaded (without stopping the editor). This
// program has no bridge module.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpression.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include "MaterialTestUtils.h"

#include <ostream>
#include "SubstanceTestUtils.h"

#include <string>

namespace ZEVWeftaEditorTests
{
namespace
{
struct FStatusCase
{
	std::string Label;
	bool bInstalled;
	bool bEnabled;
	/** Whether the attempt reaches for the bridge (and so logs that it is missing). */
	bool bLooksForTheBridge;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FStatusCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

const FStatusCase StatusCases[] = {
	{"NotInstalled", false, false, false},
	{"InstalledButDisabled", true, false, false},
	{"EnabledButNotInstalled", false, true, false},
	{"UsableButTheBridgeIsMissing", true, true, true},
};

class FSubstanceFallbackTest : public FMaterialTest, public testing::WithParamInterface<FStatusCase>
{
};

TEST_P(FSubstanceFallbackTest, TheMaterialIsALaidOutCopyOfTheDefaultSurfaceMaterial)
{
	const FStatusCase& Case = GetParam();
	// The status is set before the material is created, because the fallback reads it at creation
	// time.
	ZEVEditorUtils::UpdateSubstanceStatus(Case.bInstalled, Case.bEnabled);
	// The dirty flag is cleared first, so the IsDirty check in ExpectDefaultMaterialCopy shows
	// that creating the copy dirtied the package. Without this, a package left dirty by the
	// fixture would hide a missing mark.
	Package->SetDirtyFlag(false);

	// The id passed here appears in the expected name: id 3 gives "TempMaterial3", and id 4 gives
	// "TempMaterial4" further down.
	UMaterialInterface* Result = CreateMaterial(MakeSubstanceMaterial(3));

	ExpectDefaultMaterialCopy(Result, Package, TEXT("TempMaterial3"));
	// No case may leave the bridge module loaded, not even the one where Substance is usable and
	// the load is attempted.
	EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("ZEVWeftaMisc")));
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	// Only the installed-and-enabled case reaches for the bridge. It must log exactly one line
	// naming both the module and "Ds_DynamicMesh_3". The three other cases must stay silent.
	if (Case.bLooksForTheBridge)
	{
		ASSERT_EQ(Lines.Num(), 1);
		EXPECT_TRUE(Lines[0].Text.Contains(TEXT("ZEVWeftaMisc"))) << ToUtf8(Lines[0].Text);
		EXPECT_TRUE(Lines[0].Text.Contains(TEXT("Ds_DynamicMesh_3"))) << ToUtf8(Lines[0].Text);
	}
	else
	{
		EXPECT_TRUE(Lines.IsEmpty());
	}
}

INSTANTIATE_TEST_SUITE_P(SubstanceStatus, FSubstanceFallbackTest, testing::ValuesIn(StatusCases),
	[](const testing::TestParamInfo<FStatusCase>& Info) {
	// The case label becomes the test name suffix, so each status shows up separately in the
	// results.
	return Info.param.Label;
});

// Two calls with opposite pairs show that each flag is stored on its own and neither call
// overwrites the other with the same value.
TEST_F(FMaterialTest, UpdateSubstanceStatusKeepsBothValues)
{
	ZEVEditorUtils::UpdateSubstanceStatus(true, false);
	EXPECT_TRUE(ZEVEditorUtils::SubstanceInstalled);
	EXPECT_FALSE(ZEVEditorUtils::SubstanceEnabled);
	ZEVEditorUtils::UpdateSubstanceStatus(false, true);
	EXPECT_FALSE(ZEVEditorUtils::SubstanceInstalled);
	EXPECT_TRUE(ZEVEditorUtils::SubstanceEnabled);
}

TEST_F(FMaterialTest, CreateSubstanceMaterialRefusesWithoutUsableSubstanceAndLeavesTheResultAlone)
{
	// These are the three combinations that leave Substance unusable, the same ones as the
	// parameterized cases above that do not look for the bridge.
	for (const auto& [bInstalled, bEnabled] : {std::pair{false, false}, {true, false}, {false, true}})
	{
		ZEVEditorUtils::UpdateSubstanceStatus(bInstalled, bEnabled);
		TWeakObjectPtr<UMaterialInstance> Out;
		EXPECT_FALSE(ZEVEditorUtils::CreateSubstanceMaterial(TEXT("/tmp/a.sbsar"), FString(), FTransform3f::Identity,
			TEXT("/Game/ZEVMaterials"), TEXT("Ds_DynamicMesh_3"), Out));
		// A refusal must not write into Out, so the weak pointer stays empty.
		EXPECT_FALSE(Out.IsValid());
	}
	// Refusing logs nothing, unlike the usable case, which logs the missing bridge.
	EXPECT_TRUE(Log.GetLines().IsEmpty());
}

// A Skin type, a base colour and the true second argument must all be ignored on the Substance
// path. The result is still the plain default-material copy, with the default material's blend
// mode.
TEST_F(FMaterialTest, TheSubstanceRoadIgnoresForcedTranslucencyChannelsAndTypeValues)
{
	ZevWeftaCore::Material Mat = MakeSubstanceMaterial(4);
	Mat.Type = ZevWeftaCore::MaterialType::Skin;
	Mat.Channels[ZevWeftaCore::MaterialChannel::BaseColor].Colors[0] = {0.1f, 0.2f, 0.3f, 1.0f};

	UMaterialInterface* Result = CreateMaterial(Mat, true);

	ExpectDefaultMaterialCopy(Result, Package, TEXT("TempMaterial4"));
	EXPECT_EQ(Result->GetBlendMode(), UMaterial::GetDefaultMaterial(MD_Surface)->GetBlendMode());
}
} // namespace
} // namespace ZEVWeftaEditorTests
