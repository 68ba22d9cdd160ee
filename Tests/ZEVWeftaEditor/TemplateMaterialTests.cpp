// Copyright ZEV. All Rights Reserved.

// The template road: an instance of the type's template material named after the material, with
// the parent, flags and bookkeeping of a new asset.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include "MaterialTestUtils.h"

#include <ostream>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Material;
using ZevWeftaCore::MaterialType;

// The defaults "Wool" and Id 7 give instance names such as "MI_Wool_Matte_7". Type is cast without
// a range check, so out-of-range integers reach the code under test.
Material MakeMaterial(int32 Type, const char* Name = "Wool", int32 Id = 7)
{
	Material Mat;
	Mat.Id = Id;
	Mat.Name = Name;
	Mat.Type = static_cast<MaterialType>(Type);
	return Mat;
}

// Yields the parent's path, or "(none)" when the result is not an instance or has no parent, so a
// missing parent fails as a readable string compare.
FString ParentPathOf(const UMaterialInterface* Result)
{
	const UMaterialInstance* Instance = Cast<UMaterialInstance>(Result);
	return Instance && Instance->Parent ? Instance->Parent->GetPathName() : FString(TEXT("(none)"));
}

// Pairs a MaterialType value with the name expected in both the instance name and the template
// path.
struct FTypeCase
{
	int32 Type;
	const TCHAR* TypeName;
};

/** Failures name the case, not its bytes. */
void PrintTo(const FTypeCase& Case, std::ostream* Os)
{
	*Os << TCHAR_TO_UTF8(Case.TypeName);
}

class FTemplateTypeTest : public FMaterialTest, public testing::WithParamInterface<FTypeCase>
{
};

// The expected name follows "MI_<material name>_<type name>_<id>".
TEST_P(FTemplateTypeTest, TheTypesTemplateIsTheParentOfAnInstanceNamedAfterTheMaterial)
{
	const FTypeCase& Case = GetParam();
	UMaterialInterface* Result = CreateMaterial(MakeMaterial(Case.Type));

	UMaterialInstanceConstant* Instance = Cast<UMaterialInstanceConstant>(Result);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->GetName(), FString::Printf(TEXT("MI_Wool_%s_7"), Case.TypeName));
	EXPECT_EQ(Instance->GetOuter(), Package);
	// The parent path is the package path, then ".", then the object name.
	EXPECT_EQ(ParentPathOf(Instance),
		FString::Printf(TEXT("/ZEVWefta/Material/UE/M_ZEV_%s.M_ZEV_%s"), Case.TypeName, Case.TypeName));
}

// The values 0 to 14 in the same order as TypeNames in TemplateMaterialSpecs.cpp.
const FTypeCase TypeCases[] = {{0, TEXT("Matte")}, {1, TEXT("Shiny")}, {2, TEXT("Metal")}, {3, TEXT("Plastic")},
	{4, TEXT("Leather")}, {5, TEXT("Silk")}, {6, TEXT("Velvet")}, {7, TEXT("Glass")}, {8, TEXT("Fur")},
	{9, TEXT("Light")}, {10, TEXT("Glitter")}, {11, TEXT("Gem")}, {12, TEXT("Skin")}, {13, TEXT("Iridescence")},
	{14, TEXT("KnitWear")}};

// Each test is named after its type, e.g. ".../Glass", instead of a bare index.
INSTANTIATE_TEST_SUITE_P(EveryType, FTemplateTypeTest, testing::ValuesIn(TypeCases),
	[](const testing::TestParamInfo<FTypeCase>& Info) {
	return std::string(TCHAR_TO_ANSI(Info.param.TypeName));
});

TEST_F(FMaterialTest, ATypeOutsideTheKnownOnesGetsTheDefaultTemplateAndAnEmptyTypePart)
{
	// The value 15 is one past the last type, -1 is below the first and 1000 is far above. All
	// three leave the type part empty, hence the double underscore in "MI_Wool__7".
	for (const int32 Type : {15, -1, 1000})
	{
		UMaterialInterface* Result = CreateMaterial(MakeMaterial(Type));
		ASSERT_NE(Result, nullptr) << Type;
		EXPECT_EQ(Result->GetName(), TEXT("MI_Wool__7")) << Type;
		EXPECT_EQ(ParentPathOf(Result), TEXT("/ZEVWefta/Material/UE/M_ZEV_Default.M_ZEV_Default")) << Type;
	}
}

TEST_F(FMaterialTest, AMissingTemplateFallsBackToTheDefaultTemplate)
{
	UMaterial* Glass =
		FindObject<UMaterial>(FindPackage(nullptr, TEXT("/ZEVWefta/Material/UE/M_ZEV_Glass")), TEXT("M_ZEV_Glass"));
	ASSERT_NE(Glass, nullptr);
	// Renaming the template's object makes the lookup of "M_ZEV_Glass" fail, while the type name
	// "Glass" still appears in the instance name.
	Glass->Rename(TEXT("M_ZEV_GlassGone"));

	UMaterialInterface* Result = CreateMaterial(MakeMaterial(7));
	ASSERT_NE(Result, nullptr);
	EXPECT_EQ(Result->GetName(), TEXT("MI_Wool_Glass_7"));
	EXPECT_EQ(ParentPathOf(Result), TEXT("/ZEVWefta/Material/UE/M_ZEV_Default.M_ZEV_Default"));
}

TEST_F(FMaterialTest, WithoutAnyTemplateTheInstanceHasNoParentAndTheLogSaysWhy)
{
	// Once RF_Standalone is cleared, the collection may free the templates; the test then expects
	// the default one is gone too.
	ReleaseTemplateMaterials();
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);

	UMaterialInterface* Result = CreateMaterial(MakeMaterial(0));
	ASSERT_NE(Result, nullptr);
	EXPECT_EQ(ParentPathOf(Result), TEXT("(none)"));
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	// Exactly one line is expected, and it must name the default template the code looked for
	// last.
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Text.Contains(TEXT("M_ZEV_Default"))) << TCHAR_TO_UTF8(*Lines[0].Text);
}

TEST_F(FMaterialTest, TheInstanceNameIsAnIdentifierMadeOfTheMaterialsNameTypeAndIdAlone)
{
	// Every character outside letters, digits and underscore becomes "_". For example, "Cotton
	// (100%)" gives "Cotton__100__", and the caller's "_" then joins the type part. The non-ASCII
	// "é" is dropped rather than replaced, giving "Mrinos". An empty name leaves "MI__Matte_3".
	const struct
	{
		const char* Name;
		const TCHAR* Expected;
	} Cases[] = {
		{"Wool", TEXT("MI_Wool_Matte_3")},
		{"Wool Blend.2", TEXT("MI_Wool_Blend_2_Matte_3")},
		{"Fleece/Inner:Lining", TEXT("MI_Fleece_Inner_Lining_Matte_3")},
		{"Cotton (100%)", TEXT("MI_Cotton__100___Matte_3")},
		{"Laine Mérinos", TEXT("MI_Laine_Mrinos_Matte_3")},
		{"", TEXT("MI__Matte_3")},
	};
	for (const auto& Case : Cases)
	{
		UMaterialInterface* Result = CreateMaterial(MakeMaterial(0, Case.Name, 3));
		ASSERT_NE(Result, nullptr) << Case.Name;
		// The names are compared as UTF-8 so that failures print readable text.
		EXPECT_EQ(ToUtf8(Result->GetName()), ToUtf8(Case.Expected)) << Case.Name;
	}
}

TEST_F(FMaterialTest, TheSameMaterialInTwoMeshesGetsTheSameNameInEachMeshsOuter)
{
	UMaterialInterface* First = CreateMaterial(MakeMaterial(0), false, TEXT("DynamicMesh"));
	UPackage* OtherPackage = CreatePackage(TEXT("/Game/ZEVMaterials/Garments/SkeletalMesh"));
	UMaterialInterface* Second = nullptr;
	const Material Mat = MakeMaterial(0);
	// The second copy is made directly in another package with no flags. This shows the name
	// depends only on the material, not on the mesh name or the flags.
	FZEVEditorUtilsTestAccess::CreateMaterialFromZEVMaterial(
		OtherPackage, TEXT("SkeletalMesh"), RF_NoFlags, Textures, &Mat, Second, false);

	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	// The two objects are distinct yet share a name, which is possible only because their outers
	// differ.
	EXPECT_NE(First, Second);
	EXPECT_EQ(First->GetName(), TEXT("MI_Wool_Matte_7"));
	EXPECT_EQ(Second->GetName(), TEXT("MI_Wool_Matte_7"));
	EXPECT_EQ(Second->GetOuter(), OtherPackage);
}

TEST_F(FMaterialTest, TheInstanceIsAKeptAssetWithADirtyPackageThatTheRegistryKnows)
{
	// Cleared first, so IsDirty below proves that creating the instance marked the package.
	Package->SetDirtyFlag(false);
	UMaterialInterface* Result = CreateMaterial(MakeMaterial(0));

	ASSERT_NE(Result, nullptr);
	EXPECT_TRUE(Result->HasAllFlags(RF_Standalone | RF_Public));
	EXPECT_FALSE(Result->HasAnyFlags(RF_Transient));
	EXPECT_TRUE(Package->IsDirty());
	const FAssetData Data = IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Result));
	ASSERT_TRUE(Data.IsValid());
	EXPECT_EQ(Data.GetAsset(), Result);
	// Kept through a collection although nothing refers to it.
	const FString Path = Result->GetPathName();
	// With nothing referring to the instance, only RF_Standalone can keep it through this
	// collection.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_NE(FindObject<UMaterialInstanceConstant>(Package, TEXT("MI_Wool_Matte_7")), nullptr) << TCHAR_TO_UTF8(*Path);
}

TEST_F(FMaterialTest, TheTemplatesRenderOnSkeletalMeshesAndGeometryCaches)
{
	UMaterialInterface* Result = CreateMaterial(MakeMaterial(0));
	ASSERT_NE(Result, nullptr);
	// Both usages come from the template and are reported by the instance made from it.
	EXPECT_TRUE(Result->CheckMaterialUsage_Concurrent(MATUSAGE_SkeletalMesh));
	EXPECT_TRUE(Result->CheckMaterialUsage_Concurrent(MATUSAGE_GeometryCache));
}
} // namespace
} // namespace ZEVWeftaEditorTests
