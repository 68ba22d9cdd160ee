// Copyright ZEV. All Rights Reserved.

// The template materials the plug-in ships: each loads from the staged plug-in folder by its
// object path and exposes exactly the parameters the material code sets, with their kinds; and a
// received material takes a template loaded from there as its parent.

#include "EditorAssetLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Misc/PackageName.h"
#include "Templates/Casts.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include "MaterialTestUtils.h"

#include <ostream>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
// A parameter kind's label is the entry at the parameter type's integer value.
const TCHAR* const KindNames[] = {TEXT("scalar"), TEXT("vector"), TEXT("texture"), TEXT("static switch")};

// This builds text such as "Roughness (scalar, group None)". A parameter matching by name but not
// by kind or group is then reported as both missing and unexpected.
FString DescribeParameter(const FString& Name, EMaterialParameterType Type, FName Group)
{
	return FString::Printf(TEXT("%s (%s, group %s)"), *Name, KindNames[static_cast<int32>(Type)], *Group.ToString());
}

/** The plug-in's content mounted from the staged plug-in folder, and nothing of it in memory. */
class FTemplateContentTest : public testing::TestWithParam<FString>
{
protected:
	void SetUp() override
	{
		// The content is mounted before garbage collection, and collection clears anything loaded
		// earlier, so the test's first check can require the package to be absent.
		FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), ContentFolder);
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	void TearDown() override
	{
		// Templates are released and collected before unmounting, so no loaded object still refers
		// to the mount being removed.
		ReleaseTemplateMaterials();
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), ContentFolder);
	}

	// The folder comes from a compile-time define pointing at the staged plug-in content.
	const FString ContentFolder = UTF8_TO_TCHAR(ZEV_PLUGIN_CONTENT_DIR);
};

TEST_P(FTemplateContentTest, TheTemplateLoadsByItsObjectPathAndExposesItsParametersWithTheirKinds)
{
	const FString& AssetName = GetParam();
	const FString Path = FString::Format(TEXT("/ZEVWefta/Material/UE/{0}.{0}"), {AssetName});
	// The package must not already be in memory, or the load below would not prove it reads from
	// the staged folder.
	ASSERT_EQ(FindPackage(nullptr, *FPackageName::ObjectPathToPackageName(Path)), nullptr);
	EXPECT_TRUE(UEditorAssetLibrary::DoesAssetExist(Path));

	const UMaterial* Template = LoadObject<UMaterial>(GetTransientPackage(), *Path, nullptr, LOAD_None);
	ASSERT_NE(Template, nullptr);

	TSet<FString> Exposed;
	// Every parameter kind up to Num is queried, so a parameter of an unlisted kind still shows as
	// unexpected.
	for (int32 Kind = 0; Kind < static_cast<int32>(EMaterialParameterType::Num); ++Kind)
	{
		TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Parameters;
		Template->GetAllParametersOfType(static_cast<EMaterialParameterType>(Kind), Parameters);
		for (const TPair<FMaterialParameterInfo, FMaterialParameterMetadata>& Pair : Parameters)
		{
			Exposed.Add(DescribeParameter(
				Pair.Key.Name.ToString(), static_cast<EMaterialParameterType>(Kind), Pair.Value.Group));
		}
	}
	TSet<FString> Expected;
	for (const FTemplateParameterSpec& Spec : GetTemplateParameters(AssetName))
	{
		Expected.Add(DescribeParameter(Spec.Name, Spec.Type, Spec.Group));
	}
	// The comparison runs both ways: every expected parameter must be exposed, and nothing else
	// may be.
	for (const FString& Parameter : Expected)
	{
		EXPECT_TRUE(Exposed.Contains(Parameter)) << "missing " << ToUtf8(Parameter);
	}
	for (const FString& Parameter : Exposed)
	{
		EXPECT_TRUE(Expected.Contains(Parameter)) << "unexpected " << ToUtf8(Parameter);
	}

	EXPECT_EQ(Template->GetBlendMode(), BLEND_Opaque);
	// The hair template must support hair strands. Every other template must support skeletal
	// meshes and geometry caches.
	if (AssetName == TEXT("M_ZEV_Hair"))
	{
		EXPECT_TRUE(Template->CheckMaterialUsage_Concurrent(MATUSAGE_HairStrands));
	}
	else
	{
		EXPECT_TRUE(Template->CheckMaterialUsage_Concurrent(MATUSAGE_SkeletalMesh));
		EXPECT_TRUE(Template->CheckMaterialUsage_Concurrent(MATUSAGE_GeometryCache));
	}
}

std::vector<FString> ListTemplateAssetNames()
{
	// The names are copied into a std::vector because that is what testing::ValuesIn is given
	// here.
	const TArray<FString> Names = GetTemplateAssetNames();
	return std::vector<FString>(Names.begin(), Names.end());
}

INSTANTIATE_TEST_SUITE_P(Shipped, FTemplateContentTest, testing::ValuesIn(ListTemplateAssetNames()),
	[](const testing::TestParamInfo<FString>& Info) {
	return ToUtf8(Info.param);
});

/** The material session of the other tests, with the shipped content in place of the in-memory templates. */
class FShippedTemplateTest : public FMaterialTest
{
protected:
	void SetUp() override
	{
		FMaterialTest::SetUp();
		// The in-memory templates are released and collected before mounting, so creating a
		// material must load the shipped asset, which the RF_WasLoaded check confirms.
		ReleaseTemplateMaterials();
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), UTF8_TO_TCHAR(ZEV_PLUGIN_CONTENT_DIR));
	}

	void TearDown() override
	{
		// Teardown unmounts before the base fixture's teardown, the reverse of SetUp.
		FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), UTF8_TO_TCHAR(ZEV_PLUGIN_CONTENT_DIR));
		FMaterialTest::TearDown();
	}
};

TEST_F(FShippedTemplateTest, AReceivedMaterialTakesTheShippedTemplateOfItsTypeAsItsParent)
{
	ZevWeftaCore::Material Mat;
	Mat.Id = 2;
	Mat.Name = "Lens";
	Mat.Type = ZevWeftaCore::MaterialType::Glass;
	// A Glass type picks M_ZEV_Glass, and 1.33 must reach its RefractionIntensity. Roughness is
	// expected at 0.5 though the material sets none.
	Mat.GlassRefractionIntensity = 1.33f;

	const UMaterialInstance* Instance = Cast<UMaterialInstance>(CreateMaterial(Mat));
	ASSERT_NE(Instance, nullptr);
	ASSERT_NE(Instance->Parent, nullptr);
	EXPECT_EQ(ToUtf8(Instance->Parent->GetPathName()), "/ZEVWefta/Material/UE/M_ZEV_Glass.M_ZEV_Glass");
	EXPECT_TRUE(Instance->Parent->HasAnyFlags(RF_WasLoaded));
	float Refraction = 0.0f;
	EXPECT_TRUE(Instance->GetScalarParameterValue(FMaterialParameterInfo(TEXT("RefractionIntensity")), Refraction));
	EXPECT_FLOAT_EQ(Refraction, 1.33f);
	float Roughness = 0.0f;
	EXPECT_TRUE(Instance->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Roughness));
	EXPECT_FLOAT_EQ(Roughness, 0.5f);
}
} // namespace
} // namespace ZEVWeftaEditorTests
