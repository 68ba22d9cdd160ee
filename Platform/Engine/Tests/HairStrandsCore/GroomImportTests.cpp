/*
 * Tests FHairStrandsImporter::ImportHair, which builds a UGroomAsset from a hair description and
 * copies the import options' interpolation settings into it. The groom takes its name, outer,
 * class and flags from an FHairImportContext. The fixture creates the options object in the
 * transient package and keeps it rooted while a test runs; TearDown unroots it and collects
 * garbage, so objects made by one test do not reach the next. The import needs one interpolation
 * setting per hair group: zero settings for one group aborts, and so does passing in an existing
 * groom. A description with no strands returns null.
 */
#include "GroomAsset.h"
#include "GroomImportOptions.h"
#include "HairDescriptionTestUtils.h"
#include "HairStrandsImporter.h"
#include "UObject/GarbageCollection.h"
#include "Materials/Material.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
using namespace HairStrandsTest;

class GroomImportTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Options = NewObject<UGroomImportOptions>(GetTransientPackage());
		Options->AddToRoot();
	}

	void TearDown() override
	{
		Options->RemoveFromRoot();
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	UGroomImportOptions* Options = nullptr;
};

TEST_F(GroomImportTest, ImportMakesAGroomWithTheContextsNameFlagsAndStrands)
{
	// The options start with no interpolation settings, so the single one set next is the one the
	// groom receives.
	EXPECT_EQ(Options->InterpolationSettings.Num(), 0);
	Options->InterpolationSettings.SetNum(1);
	Options->InterpolationSettings[0].DecimationSettings.CurveDecimation = 0.5f;
	UPackage* Outer = GetTransientPackage();
	FHairDescription Description = MakeTwoStrands();

	const FHairImportContext Context(Options, Outer, UGroomAsset::StaticClass(), TEXT("Groom_A"), RF_Transient);
	UGroomAsset* Groom = FHairStrandsImporter::ImportHair(Context, Description);
	ASSERT_NE(Groom, nullptr);
	EXPECT_EQ(Groom->GetName(), TEXT("Groom_A"));
	EXPECT_EQ(Groom->GetOuter(), Outer);
	// RF_Transient comes from the flags argument of the context.
	EXPECT_TRUE(Groom->HasAnyFlags(RF_Transient));

	EXPECT_EQ(Groom->GetNumHairGroups(), 1);
	ASSERT_EQ(Groom->GetHairGroupsInterpolation().Num(), 1);
	EXPECT_EQ(Groom->GetHairGroupsInterpolation()[0].DecimationSettings.CurveDecimation, 0.5f);
	ASSERT_EQ(Groom->GetHairGroupsRendering().Num(), 1);
	const FHairGeometrySettings Defaults;
	// Rendering settings are not taken from the options: the one group gets default geometry
	// settings.
	EXPECT_EQ(Groom->GetHairGroupsRendering()[0].GeometrySettings.HairWidth_Override, Defaults.HairWidth_Override);
	EXPECT_EQ(Groom->GetHairGroupsRendering()[0].GeometrySettings.HairWidth, Defaults.HairWidth);

	FHairDescriptionGroups Groups;
	ASSERT_TRUE(Groom->GetHairDescriptionGroups(Groups));
	ASSERT_EQ(Groups.HairGroups.Num(), 1);
	EXPECT_EQ(Groups.HairGroups[0].Strands.GetNumCurves(), 2);
	EXPECT_EQ(Groups.HairGroups[0].Strands.StrandsPoints.PointsPosition[1], FVector3f(0, 0, 1));
}

TEST_F(GroomImportTest, ADescriptionWithoutStrandsImportsNoGroom)
{
	FHairDescription Description;
	const FHairImportContext Context(Options, GetTransientPackage(), UGroomAsset::StaticClass(), TEXT("Groom_Empty"));
	EXPECT_EQ(FHairStrandsImporter::ImportHair(Context, Description), nullptr);
	// A failed import leaves no object of that name behind in the package.
	EXPECT_EQ(FindObject<UGroomAsset>(GetTransientPackage(), TEXT("Groom_Empty")), nullptr);
}

TEST_F(GroomImportTest, AGroomKeepsItsMaterialsThroughGarbageCollection)
{
	Options->InterpolationSettings.SetNum(1);
	FHairDescription Description = MakeTwoStrands();
	UGroomAsset* Groom = FHairStrandsImporter::ImportHair(
		FHairImportContext(Options, GetTransientPackage(), UGroomAsset::StaticClass(), TEXT("Groom_M")), Description);
	ASSERT_NE(Groom, nullptr);
	// Rooting keeps the groom alive, so the material is reachable only through the groom's
	// material list; a weak pointer that is still valid after collection shows the garbage
	// collector sees that list.
	Groom->AddToRoot();
	UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("Hair_M"));
	Groom->GetHairGroupsMaterials().Add(FHairGroupsMaterial{Material, TEXT("Hair")});
	const TWeakObjectPtr<UMaterial> WeakMaterial(Material);

	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_TRUE(WeakMaterial.IsValid());
	// Unrooted so that the fixture's TearDown collection can free the groom.
	Groom->RemoveFromRoot();
}

using GroomImportDeathTest = GroomImportTest;

TEST_F(GroomImportDeathTest, ImportNeedsOneInterpolationSettingPerGroup)
{
	FHairDescription Description = MakeTwoStrands();
	const FHairImportContext Context(Options, GetTransientPackage(), UGroomAsset::StaticClass(), TEXT("Groom_B"));
	EXPECT_DEATH(FHairStrandsImporter::ImportHair(Context, Description), "0 interpolation settings for 1 hair groups");
}

TEST_F(GroomImportDeathTest, ImportIntoAnExistingGroomIsNotSupported)
{
	Options->InterpolationSettings.SetNum(1);
	FHairDescription Description = MakeTwoStrands();
	UGroomAsset* Existing = NewObject<UGroomAsset>(GetTransientPackage(), TEXT("Groom_C"));
	const FHairImportContext Context(Options, GetTransientPackage(), UGroomAsset::StaticClass(), TEXT("Groom_C"));
	EXPECT_DEATH(FHairStrandsImporter::ImportHair(Context, Description, Existing), "existing groom");
}
} // namespace
