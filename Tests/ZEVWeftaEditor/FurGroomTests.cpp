// Copyright ZEV. All Rights Reserved.

// One groom from a fabric's strand records: its strands read back as grown, and its rendering
// settings drawn from the fur settings' width and taper.

#include "FurGroomTestUtils.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"

#include <cstdlib>
#include <ostream>

using namespace ZEVFurTest;

namespace
{
/** The records of a fabric of two half-unit triangles, after seeding the generator. */
TArray<FurStrandRecord> PlaceOnTwoTriangles(const ZevWeftaCore::FurSettings& Settings)
{
	// Placement draws from std::rand, so a fixed seed gives the same records on every call. The
	// two triangles sit three units apart and together cover one unit of area.
	std::srand(7);
	const FZEVFurFabric Fabric = MakeFlatFabric({HalfUnitTriangle(0, 0), HalfUnitTriangle(3, 0)});
	return PlaceFurStrands(Fabric, MeasureFurFabric(Fabric, Settings), Settings, FImageMap());
}

using FurImportGroomTest = FFurGroomTest;

TEST_F(FurImportGroomTest, StrandsReadBackAsGrownWithTheSettingsWidth)
{
	ZevWeftaCore::FurSettings Settings = PlainSettings(0.3f, 4.0f);
	Settings.Width = 0.125f;
	const TArray<FurStrandRecord> Records = PlaceOnTwoTriangles(Settings);
	// One unit of area at density 0.3 gives 1 x 0.3 x 100 = 30 strands.
	ASSERT_EQ(Records.Num(), 30);

	UGroomAsset* Groom = ImportFurGroom(Records, Settings, GetTransientPackage(), TEXT("Groom_Read"), RF_Transient);
	ASSERT_NE(Groom, nullptr);
	const FHairStrandsDatas Strands = StrandsOf(*Groom);
	ASSERT_EQ(Strands.GetNumCurves(), Records.Num());
	// Four segments give five points a strand, stored curve after curve.
	ASSERT_EQ(Strands.GetNumPoints(), 5 * Records.Num());
	for (int32 Strand = 0; Strand < Records.Num(); ++Strand)
	{
		// Without curl, maps or bend a strand grows straight up the normal from its root.
		const FurStrandRecord& Record = Records[Strand];
		EXPECT_EQ(Strands.StrandsCurves.CurvesCount[Strand], 5);
		const int32 First = Strands.StrandsCurves.CurvesOffset[Strand];
		for (int32 Point = 0; Point < 5; ++Point)
		{
			// Point k lies k quarters of the final length above the root, so point 4 is the tip at
			// the full length.
			const FVector3f Expected = Record.RootPosition + FVector3f(0, 0, Point * 0.25f * Record.FinalLength);
			const FVector3f Actual = Strands.StrandsPoints.PointsPosition[First + Point];
			EXPECT_NEAR(Actual.X, Expected.X, 1e-5f) << Strand << " " << Point;
			EXPECT_NEAR(Actual.Y, Expected.Y, 1e-5f) << Strand << " " << Point;
			EXPECT_NEAR(Actual.Z, Expected.Z, 1e-5f) << Strand << " " << Point;
			// The strand carries twice the settings' width; the groom keeps half of that as radius.
			EXPECT_FLOAT_EQ(Strands.StrandsPoints.PointsRadius[First + Point], Settings.Width);
		}
	}

	// One hair group gives one rendering entry. Its width is overridden with the settings' 0.125,
	// and the root keeps full scale.
	ASSERT_EQ(Groom->GetHairGroupsRendering().Num(), 1);
	const FHairGeometrySettings& Geometry = Groom->GetHairGroupsRendering()[0].GeometrySettings;
	EXPECT_TRUE(Geometry.HairWidth_Override);
	EXPECT_EQ(Geometry.HairWidth, 0.125f);
	EXPECT_EQ(Geometry.HairRootScale, 1.0f);
	EXPECT_EQ(Groom->GetHairGroupsInterpolation().Num(), 1);
}

// An empty record list returns null and leaves no groom of that name behind among the loaded
// objects.
TEST_F(FurImportGroomTest, RecordsWithoutStrandsMakeNoGroom)
{
	const ZevWeftaCore::FurSettings Settings = PlainSettings(2.0f, 4.0f);
	EXPECT_EQ(ImportFurGroom({}, Settings, GetTransientPackage(), TEXT("Groom_None"), RF_Transient), nullptr);
	EXPECT_EQ(CountGroomsNamed(TEXT("Groom_None")), 0);
}

struct FTaperCase
{
	const char* Name;
	float Taper;
	float TipScale;
};

// Failure messages show the case name and its taper instead of the parameter's raw bytes.
void PrintTo(const FTaperCase& Case, std::ostream* Out)
{
	*Out << Case.Name << " (taper " << Case.Taper << ")";
}

class FurTipScaleTest : public FFurGroomTest, public testing::WithParamInterface<FTaperCase>
{
};

TEST_P(FurTipScaleTest, TheTipNarrowsByTaperAndKeepsASliver)
{
	ZevWeftaCore::FurSettings Settings = PlainSettings(0.3f, 2.0f);
	Settings.Taper = GetParam().Taper;
	UGroomAsset* Groom = ImportFurGroom(
		PlaceOnTwoTriangles(Settings), Settings, GetTransientPackage(), TEXT("Groom_Taper"), RF_Transient);
	ASSERT_NE(Groom, nullptr);
	ASSERT_EQ(Groom->GetHairGroupsRendering().Num(), 1);
	const FHairGeometrySettings& Geometry = Groom->GetHairGroupsRendering()[0].GeometrySettings;
	// The tip scale is 1 - taper, floored at 0.001 but not capped above. Taper 0.25 gives 0.75,
	// tapers 1 and 3 give 0.001, and -1 gives 2.
	EXPECT_FLOAT_EQ(Geometry.HairTipScale, GetParam().TipScale);
	EXPECT_EQ(Geometry.HairRootScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Tapers, FurTipScaleTest,
	testing::Values(FTaperCase{"NoTaper", 0.0f, 1.0f}, FTaperCase{"QuarterTaper", 0.25f, 0.75f},
		FTaperCase{"FullTaperKeepsASliver", 1.0f, 0.001f}, FTaperCase{"PastFullTaperKeepsASliver", 3.0f, 0.001f},
		FTaperCase{"NegativeTaperWidensTheTip", -1.0f, 2.0f}),
	[](const testing::TestParamInfo<FTaperCase>& Info) {
	// Each instance takes its case name as suffix, e.g.
	// Tapers/FurTipScaleTest.TheTipNarrowsByTaperAndKeepsASliver/NoTaper.
	return std::string(Info.param.Name);
});
} // namespace
