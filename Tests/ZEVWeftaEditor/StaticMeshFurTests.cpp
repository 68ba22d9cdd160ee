// Copyright ZEV. All Rights Reserved.

// Fur on the preview's static mesh: each fur material's section of LOD 0 as a fabric, one groom per
// fabric named after its material index, and fabrics over the vertex limit listed in one dialog.

#include "FurGroomTestUtils.h"
#include "StaticMeshResources.h"
#include "StaticMeshTestMesh.h"
#include "Utils/ZEVWeftaEditorFurGroom.h"

#include <cstdlib>
#include <atomic>
#include <functional>
#include <ostream>

using namespace ZEVFurTest;
using StaticMeshTest::FCorner;
using StaticMeshTest::FMeshMaker;

namespace
{
using FFurSettingsMap = TMap<int32, ZevWeftaCore::FurSettings>;

// The exact header the over-limit dialog opens with. Each listed fabric follows it as
// "\n<name>\n<percent> (<count>/<limit>)\n".
const FString FurLimitHeader =
	TEXT("Total Groom Component values to create fur for the following fabrics have exceeded the limit. The ") TEXT(
		"corresponding fabrics have not been properly reconstructed as fur objects in Wefta Editor. Please modify ")
		TEXT("Segment and/or Density values in ZEV or Drapewell before using Update:\n");

/** Slots "Empty" (no triangles), "Fur" (a unit quad at X 10) and "Cloth" (a unit quad at the origin). */
UStaticMesh* MakeMeshWithAnEmptySlotBeforeTheFur()
{
	// Slot "Empty" is given no group, so material 0 has no section in LOD 0, and material indices
	// no longer match section indices.
	FMeshMaker Maker;
	for (const TCHAR* Slot : {TEXT("Empty"), TEXT("Fur"), TEXT("Cloth")})
	{
		Maker.AddMaterialSlot(Slot);
	}
	// Each group is tied to a slot by the slot's name, which makes the quad at X 10 belong to
	// material 1.
	Maker.AddQuad(Maker.AddGroup(TEXT("Fur")), FVector3f(10, 0, 0));
	Maker.AddQuad(Maker.AddGroup(TEXT("Cloth")), FVector3f(0, 0, 0));
	return Maker.CommitAndBuild();
}

/** Slots "Cloth" (a unit quad at the origin) and "Fur" (a unit quad at X 10): the fur's vertices come second. */
UStaticMesh* MakeMeshWithTheFurSecond()
{
	FMeshMaker Maker;
	Maker.AddMaterialSlot(TEXT("Cloth"));
	Maker.AddMaterialSlot(TEXT("Fur"));
	Maker.AddQuad(Maker.AddGroup(TEXT("Cloth")), FVector3f(0, 0, 0));
	Maker.AddQuad(Maker.AddGroup(TEXT("Fur")), FVector3f(10, 0, 0));
	return Maker.CommitAndBuild();
}

/** One slot per name, each a half-unit triangle of its own. */
UStaticMesh* MakeMeshOfHalfUnitTriangles(std::initializer_list<const TCHAR*> Slots)
{
	FMeshMaker Maker;
	// X moves ahead by 2 for each slot, so the triangles never overlap, and slot i is material i.
	float X = 0.0f;
	for (const TCHAR* Slot : Slots)
	{
		Maker.AddMaterialSlot(Slot);
		const FTriangleCorners Corners = HalfUnitTriangle(X, 0.0f);
		Maker.AddTriangle(Maker.AddGroup(Slot), FCorner{Corners[0]}, FCorner{Corners[1]}, FCorner{Corners[2]});
		X += 2.0f;
	}
	return Maker.CommitAndBuild();
}

// The bounds are inclusive. Z is compared exactly, because the test quads are built flat at Z 0.
bool LiesInUnitSquareAt(const FVector3f& Point, float X)
{
	return Point.X >= X && Point.X <= X + 1.0f && Point.Y >= 0.0f && Point.Y <= 1.0f && Point.Z == 0.0f;
}

/** Fur of one strand on a half-unit triangle with Points points; the strand is dropped (length 0). */
ZevWeftaCore::FurSettings OneStrandOfPoints(int32 Points)
{
	// The second argument is taken as the segment count, so Points - 1 segments give one strand of
	// Points points, which is the count the limit check sees.
	ZevWeftaCore::FurSettings Settings = PlainSettings(0.03f, (float)(Points - 1));
	Settings.Length = 0.0f;
	return Settings;
}

using StaticMeshFurTest = FFurGroomTest;

// The fabric for material 1 must be the fur quad at X 10 even though slot 0 has no triangles: 6
// indices, meaning two triangles, all lying in that square and facing +Z.
TEST_F(StaticMeshFurTest, AFabricIsTheSectionOfItsMaterialEvenAfterASlotWithoutTriangles)
{
	UStaticMesh* Mesh = MakeMeshWithAnEmptySlotBeforeTheFur();
	const FZEVFurFabric Fur = GatherStaticMeshFabric(*Mesh, 1);
	ASSERT_EQ(Fur.Indices.Num(), 6);
	ASSERT_GT(Fur.Positions.Num(), 0);
	for (const FVector3f& Position : Fur.Positions)
	{
		EXPECT_TRUE(LiesInUnitSquareAt(Position, 10.0f)) << Position.X;
	}
	for (const FVector3f& Normal : Fur.Normals)
	{
		EXPECT_EQ(Normal, FVector3f(0, 0, 1));
	}

	const FZEVFurFabric Cloth = GatherStaticMeshFabric(*Mesh, 2);
	ASSERT_EQ(Cloth.Indices.Num(), 6);
	for (const FVector3f& Position : Cloth.Positions)
	{
		EXPECT_TRUE(LiesInUnitSquareAt(Position, 0.0f)) << Position.X;
	}

	// Material 0, which has no triangles, and material 5, which lies past the last slot, both give
	// an empty fabric rather than an error.
	EXPECT_EQ(GatherStaticMeshFabric(*Mesh, 0).Indices.Num(), 0);
	EXPECT_EQ(GatherStaticMeshFabric(*Mesh, 5).Indices.Num(), 0);
}

TEST_F(StaticMeshFurTest, EachFabricGetsAGroomNamedAfterItsMaterialIndexOnItsOwnTriangles)
{
	UStaticMesh* Mesh = MakeMeshWithAnEmptySlotBeforeTheFur();
	FFurSettingsMap Settings;
	Settings.Add(1, PlainSettings(2.0f, 4.0f));
	// Seeding the C random generator fixes where roots land, so repeated runs give the same
	// strands.
	std::srand(3);
	const TArray<UGroomAsset*> Grooms = BuildStaticMeshFur(Mesh, Settings, {TEXT("Fur")}, FImageMap());

	ASSERT_EQ(Grooms.Num(), 1);
	UGroomAsset* Groom = Grooms[0];
	ASSERT_NE(Groom, nullptr);
	// The groom is named after material index 1, not after its position 0 in the result list.
	EXPECT_EQ(Groom->GetName(), TEXT("Temp_GroomAsset_1"));
	EXPECT_EQ(Groom->GetOuter(), GetTransientPackage());
	EXPECT_TRUE(Groom->HasAnyFlags(RF_Transient));
	// The groom is transient and neither public nor standalone, so it stays in the transient
	// package and is not meant to be saved.
	EXPECT_FALSE(Groom->HasAnyFlags(RF_Public | RF_Standalone));

	// Area 1 at density 2: 200 strands of 5 points, rooted on the fur's quad and growing up its normal.
	const FHairStrandsDatas Strands = StrandsOf(*Groom);
	ASSERT_EQ(Strands.GetNumCurves(), 200);
	ASSERT_EQ(Strands.GetNumPoints(), 1000);
	// CurvesOffset gives each strand's first point, so First + 4 is the fifth point and therefore
	// the tip.
	for (int32 Strand = 0; Strand < 200; ++Strand)
	{
		const int32 First = Strands.StrandsCurves.CurvesOffset[Strand];
		const FVector3f Root = Strands.StrandsPoints.PointsPosition[First];
		const FVector3f Tip = Strands.StrandsPoints.PointsPosition[First + 4];
		EXPECT_TRUE(LiesInUnitSquareAt(Root, 10.0f)) << Root.X << " " << Root.Y << " " << Root.Z;
		EXPECT_NEAR(Tip.Z, 2.0f, 1e-5f);
		EXPECT_NEAR(Tip.X, Root.X, 1e-5f);
	}
	const FHairGeometrySettings& Geometry = Groom->GetHairGroupsRendering()[0].GeometrySettings;
	EXPECT_TRUE(Geometry.HairWidth_Override);
	EXPECT_EQ(Geometry.HairWidth, 0.25f);
	// No fabric exceeds the limit, so no dialog is recorded.
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
}

// Material 0 has settings but no triangles: it gets no groom, and no object named
// Temp_GroomAsset_0 is created, while material 1 still gets its groom and no dialog appears.
TEST_F(StaticMeshFurTest, AFurMaterialWithoutTrianglesGetsNoGroomAndTheOthersStillDo)
{
	UStaticMesh* Mesh = MakeMeshWithAnEmptySlotBeforeTheFur();
	FFurSettingsMap Settings;
	Settings.Add(0, PlainSettings(2.0f, 4.0f));
	Settings.Add(1, PlainSettings(2.0f, 4.0f));
	const TArray<UGroomAsset*> Grooms = BuildStaticMeshFur(Mesh, Settings, {TEXT("Empty"), TEXT("Fur")}, FImageMap());

	ASSERT_EQ(Grooms.Num(), 1);
	EXPECT_EQ(Grooms[0]->GetName(), TEXT("Temp_GroomAsset_1"));
	EXPECT_EQ(CountGroomsNamed(TEXT("Temp_GroomAsset_0")), 0);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
}

// The fur's vertices come after the cloth's, so MinVertexIndex > 0. The fabric must rebase buffer
// indices on MinVertexIndex, not on whichever vertex the index list happens to start with.
TEST_F(StaticMeshFurTest, ATriangleListThatStartsAwayFromTheFirstVertexIsReadRelativeToIt)
{
	UStaticMesh* Mesh = MakeMeshWithTheFurSecond();
	FStaticMeshLODResources& Lod = Mesh->GetRenderData()->LODResources[0];
	ASSERT_EQ(Lod.Sections.Num(), 2);
	const FStaticMeshSection& Section = Lod.Sections[1];
	ASSERT_EQ(Section.MaterialIndex, 1);
	ASSERT_GT(Section.MinVertexIndex, 0u);

	// Turn each of the section's triangles so that its list starts at another vertex than the first.
	TArray<uint32> Indices;
	Lod.IndexBuffer.GetCopy(Indices);
	// Rotating each triangle from (a, b, c) to (b, c, a) keeps the same triangle and winding but
	// changes its first entry.
	for (uint32 Triangle = 0; Triangle < Section.NumTriangles; ++Triangle)
	{
		uint32* Corners = &Indices[Section.FirstIndex + 3 * Triangle];
		const uint32 FirstCorner = Corners[0];
		Corners[0] = Corners[1];
		Corners[1] = Corners[2];
		Corners[2] = FirstCorner;
	}
	// Guards the premise: if the first entry still equalled MinVertexIndex, the test would show
	// nothing.
	ASSERT_NE(Indices[Section.FirstIndex], Section.MinVertexIndex);
	// AutoDetect lets the index buffer choose its stride from the written values.
	Lod.IndexBuffer.SetIndices(Indices, EIndexBufferStride::AutoDetect);

	const FZEVFurFabric Fabric = GatherStaticMeshFabric(*Mesh, 1);
	ASSERT_EQ(Fabric.Indices.Num(), 6);
	// The fabric takes the section's whole vertex range, Max - Min + 1, regardless of which vertex
	// the index list starts at.
	ASSERT_EQ(Fabric.Positions.Num(), (int32)(Section.MaxVertexIndex - Section.MinVertexIndex + 1));
	for (int32 Corner = 0; Corner < 6; ++Corner)
	{
		// Each rebased corner must point at the same position that the rotated buffer index names.
		const uint32 Vertex = Indices[Section.FirstIndex + Corner];
		EXPECT_EQ(
			Fabric.Positions[Fabric.Indices[Corner]], Lod.VertexBuffers.PositionVertexBuffer.VertexPosition(Vertex))
			<< Corner;
		EXPECT_TRUE(LiesInUnitSquareAt(Fabric.Positions[Fabric.Indices[Corner]], 10.0f)) << Corner;
	}
}

// A labelled way of corrupting section 1, the fur section, after the mesh has been built.
struct FBrokenSectionCase
{
	const char* Name;
	std::function<void(FStaticMeshSection&, const FStaticMeshLODResources&)> Break;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const FBrokenSectionCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class StaticMeshFurBrokenSectionTest : public FFurGroomTest, public testing::WithParamInterface<FBrokenSectionCase>
{
};

// Whichever way the section is broken, gathering returns no indices and no positions, building
// makes no groom, and a warning naming material 1 is logged.
TEST_P(StaticMeshFurBrokenSectionTest, ASectionThatReachesPastItsBuffersGivesNoFabric)
{
	UStaticMesh* Mesh = MakeMeshWithTheFurSecond();
	FStaticMeshLODResources& Lod = Mesh->GetRenderData()->LODResources[0];
	GetParam().Break(Lod.Sections[1], Lod);

	EXPECT_EQ(GatherStaticMeshFabric(*Mesh, 1).Indices.Num(), 0);
	EXPECT_EQ(GatherStaticMeshFabric(*Mesh, 1).Positions.Num(), 0);
	FFurSettingsMap Settings;
	Settings.Add(1, PlainSettings(2.0f, 4.0f));
	EXPECT_EQ(BuildStaticMeshFur(Mesh, Settings, {TEXT("Fur")}, FImageMap()).Num(), 0);
	bool bWarned = false;
	for (const auto& Line : Log.GetLines())
	{
		bWarned |= Line.Verbosity == ELogVerbosity::Warning && Line.Text.Contains(TEXT("No fur on material 1"));
	}
	EXPECT_TRUE(bWarned);
}

INSTANTIATE_TEST_SUITE_P(Sections, StaticMeshFurBrokenSectionTest,
	testing::Values(FBrokenSectionCase{"LastVertexPastTheBuffer",
						[](FStaticMeshSection& Section, const FStaticMeshLODResources& Lod) {
	// A MaxVertexIndex equal to the vertex count is one past the last valid vertex.
	Section.MaxVertexIndex = (uint32)Lod.GetNumVertices();
									   }},
		FBrokenSectionCase{"TrianglesPastTheIndices",
			[](FStaticMeshSection& Section, const FStaticMeshLODResources&) {
	// The fur section is the last one, so one more triangle reads three indices past the end of
	// the index buffer.
	Section.NumTriangles += 1;
						   }},
	FBrokenSectionCase{"FirstVertexAfterOneItUses",
		[](FStaticMeshSection& Section, const FStaticMeshLODResources&) {
	// The lowest vertex the triangles use now lies below MinVertexIndex.
	Section.MinVertexIndex += 1;
					   }},
	FBrokenSectionCase{"FirstVertexAfterTheLast",
		[](FStaticMeshSection& Section, const FStaticMeshLODResources&) {
	// Min above Max leaves an empty, inverted range.
	Section.MinVertexIndex = Section.MaxVertexIndex + 1;
					   }}),
	[](const testing::TestParamInfo<FBrokenSectionCase>& Info) {
	return std::string(Info.param.Name);
	});

struct FNoMeshCase
{
	const char* Name;
	std::function<UStaticMesh*()> MakeMesh;
	/** A mesh that should have been there, or built, is worth a warning; a mesh without triangles is not. */
	bool bWarns;
};

void PrintTo(const FNoMeshCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class StaticMeshFurNoLodTest : public FFurGroomTest, public testing::WithParamInterface<FNoMeshCase>
{
};

// Settings exist for material 0, yet no groom, no Temp_GroomAsset_0 object and no dialog appear.
// Exactly one warning is logged when bWarns is set, and none otherwise.
TEST_P(StaticMeshFurNoLodTest, WithoutALodThereIsNoFurAndNoDialog)
{
	FFurSettingsMap Settings;
	Settings.Add(0, PlainSettings(2.0f, 4.0f));
	const TArray<UGroomAsset*> Grooms = BuildStaticMeshFur(GetParam().MakeMesh(), Settings, {TEXT("Fur")}, FImageMap());
	EXPECT_EQ(Grooms.Num(), 0);
	EXPECT_EQ(CountGroomsNamed(TEXT("Temp_GroomAsset_0")), 0);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
	int32 Warnings = 0;
	for (const auto& Line : Log.GetLines())
	{
		Warnings += Line.Verbosity == ELogVerbosity::Warning ? 1 : 0;
	}
	EXPECT_EQ(Warnings, GetParam().bWarns ? 1 : 0);
}

UStaticMesh* NoMesh()
{
	return nullptr;
}

UStaticMesh* NeverBuiltMesh()
{
	// A mesh that was never built has no render data to read.
	return NewObject<UStaticMesh>(GetTransientPackage());
}

UStaticMesh* MeshWithoutTriangles()
{
	FMeshMaker Maker;
	Maker.AddMaterialSlot(TEXT("Fur"));
	UStaticMesh* Mesh = Maker.CommitAndBuild();
	// A slot with no triangles builds no LODs at all; this precondition is checked here, inside
	// the case.
	EXPECT_EQ(Mesh->GetNumLODs(), 0);
	return Mesh;
}

INSTANTIATE_TEST_SUITE_P(Meshes, StaticMeshFurNoLodTest,
	testing::Values(FNoMeshCase{"NoMesh", &NoMesh, true}, FNoMeshCase{"NeverBuilt", &NeverBuiltMesh, true},
		FNoMeshCase{"NoTriangles", &MeshWithoutTriangles, false}),
	[](const testing::TestParamInfo<FNoMeshCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(StaticMeshFurTest, NoFurMaterialsMakeNoGroomAndNoDialog)
{
	UStaticMesh* Mesh = MakeMeshWithAnEmptySlotBeforeTheFur();
	// With no fur settings and no names, nothing is built and no dialog is shown.
	EXPECT_EQ(BuildStaticMeshFur(Mesh, FFurSettingsMap(), {}, FImageMap()).Num(), 0);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
}

// A count exactly at the limit, 16777215, is grown, while one more vertex, 16777216, is listed.
// 16777216 / 16777215 rounds to 100.00%.
TEST_F(StaticMeshFurTest, AFabricAtTheVertexLimitIsGrownAndOneVertexMoreIsListed)
{
	UStaticMesh* Mesh = MakeMeshOfHalfUnitTriangles({TEXT("Under"), TEXT("Over")});
	FFurSettingsMap Settings;
	Settings.Add(0, OneStrandOfPoints(16777215));
	Settings.Add(1, OneStrandOfPoints(16777216));
	// Checks the premise that "Under" measures exactly at the limit.
	ASSERT_EQ(MeasureFurFabric(GatherStaticMeshFabric(*Mesh, 0), Settings[0]).StrandVertexCount, 16777215);

	BuildStaticMeshFur(Mesh, Settings, {TEXT("Under"), TEXT("Over")}, FImageMap());
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message, FurLimitHeader + TEXT("\nOver\n100.00% (16777216/16777215)\n"));
}

TEST_F(StaticMeshFurTest, FabricsOverTheLimitAreListedInOneDialogAndTheRestGetGrooms)
{
	UStaticMesh* Mesh = MakeMeshOfHalfUnitTriangles({TEXT("Lining"), TEXT("Coat"), TEXT("Trim"), TEXT("Hood")});
	FFurSettingsMap Settings;
	// 256 strands of 78125 points, then one strand of 16777216 points.
	Settings.Add(1, PlainSettings(5.13f, 78124.0f));
	Settings.Add(2, PlainSettings(2.0f, 4.0f));
	// 16777215 segments give one strand of 16777216 points, one over the limit.
	Settings.Add(3, PlainSettings(0.03f, 16777215.0f));
	// 256 strands × 78125 points = 20000000 points, and 20000000 / 16777215 ≈ 1.1921, which the
	// dialog shows as 119.21%.
	ASSERT_EQ(MeasureFurFabric(GatherStaticMeshFabric(*Mesh, 1), Settings[1]).StrandVertexCount, 20000000);
	std::atomic<int32> Answered = 0;
	// The responder answers Ok to every modal request and counts how many it answers.
	FModalResponder::Set([&Answered](const FModalRequest&) {
		++Answered;
		return FModalAnswer{EAppReturnType::Ok, FString()};
	});

	const TArray<UGroomAsset*> Grooms =
		BuildStaticMeshFur(Mesh, Settings, {TEXT("Coat"), TEXT("Trim"), TEXT("Hood")}, FImageMap());
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	// The history is copied before Reset, so this responder and its records cannot carry over into
	// later tests.
	FModalResponder::Reset();

	ASSERT_EQ(Grooms.Num(), 1);
	EXPECT_EQ(Grooms[0]->GetName(), TEXT("Temp_GroomAsset_2"));
	// A half-unit triangle at the settings that gave 200 strands on a unit quad gives 100 strands.
	EXPECT_EQ(StrandsOf(*Grooms[0]).GetNumCurves(), 100);
	// Both over-limit fabrics share one dialog, so it is answered only once.
	EXPECT_EQ(Answered, 1);
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Kind, FName(TEXT("MessageDialog")));
	EXPECT_EQ(Dialogs[0].MessageType, EAppMsgType::Ok);
	EXPECT_EQ(Dialogs[0].Title, FurLimitDialogTitle);
	EXPECT_EQ(Dialogs[0].Title, TEXT("Error: fur generation failed for some fabrics"));
	EXPECT_EQ(Dialogs[0].Message,
		FurLimitHeader + TEXT("\nCoat\n119.21% (20000000/16777215)\n") + TEXT("\nHood\n100.00% (16777216/16777215)\n"));
}

// Materials 0 and 2 are named "Coat" and "COAT", which match regardless of case. The entry keeps
// the first one's place, ahead of Trim, but takes the later name and count, 16777216 rather than
// 20000000.
TEST_F(StaticMeshFurTest, AFabricNameListedAgainInAnyCaseKeepsItsPlaceWithTheLaterCount)
{
	UStaticMesh* Mesh = MakeMeshOfHalfUnitTriangles({TEXT("Coat"), TEXT("Trim"), TEXT("Collar")});
	FFurSettingsMap Settings;
	Settings.Add(0, PlainSettings(5.13f, 78124.0f));
	Settings.Add(1, PlainSettings(0.03f, 16777215.0f));
	Settings.Add(2, PlainSettings(0.03f, 16777215.0f));

	BuildStaticMeshFur(Mesh, Settings, {TEXT("Coat"), TEXT("Trim"), TEXT("COAT")}, FImageMap());
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message,
		FurLimitHeader + TEXT("\nCOAT\n100.00% (16777216/16777215)\n") + TEXT("\nTrim\n100.00% (16777216/16777215)\n"));
}

// With no names given, the over-limit fabric is listed by its material index, "1", and exactly one
// warning is logged.
TEST_F(StaticMeshFurTest, AFabricOverTheLimitWithoutANameIsListedByItsMaterialIndex)
{
	UStaticMesh* Mesh = MakeMeshOfHalfUnitTriangles({TEXT("Coat"), TEXT("Trim")});
	FFurSettingsMap Settings;
	Settings.Add(1, PlainSettings(0.03f, 16777215.0f));

	BuildStaticMeshFur(Mesh, Settings, {}, FImageMap());
	const TArray<FModalRequest> Dialogs = FModalResponder::GetHistory();
	ASSERT_EQ(Dialogs.Num(), 1);
	EXPECT_EQ(Dialogs[0].Message, FurLimitHeader + TEXT("\n1\n100.00% (16777216/16777215)\n"));
	ASSERT_EQ(Log.GetLines().Num(), 1);
	EXPECT_EQ(Log.GetLines()[0].Verbosity, ELogVerbosity::Warning);
}
} // namespace
