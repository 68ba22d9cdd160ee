// Copyright ZEV. All Rights Reserved.

// The sections of a built skeletal mesh: one per surface group, with its material index, its
// vertices welded only within the section and the source index, the index buffer in section order,
// bounds from the vertices that triangles use, and triangles the peer sent broken left out.

#include "Materials/MaterialInterface.h"

#include "SkeletalMeshTestUtils.h"

#include <ostream>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Surface;
using ZevWeftaCore::SurfaceMesh;

// Every mesh here uses the two-joint chain Bone0 (root) and Bone1 (its child) and sets no skin
// influences.
SurfaceMesh MakeMesh(std::vector<Surface> Surfaces)
{
	SurfaceMesh Mesh;
	Mesh.Joints = MakeJointChain(2);
	Mesh.Surfaces = std::move(Surfaces);
	return Mesh;
}

TEST_F(FSkeletalMeshTest, TrianglesOfOneGroupShareTheVertexOfASharedIndex)
{
	// Two triangles sharing indices 7 and 9.
	ASSERT_TRUE(Build(MakeMesh({MakeSurface(12, {7, 8, 9, 7, 9, 10})})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	const FSkeletalMeshLODModel& LODModel = GetLODModel();
	// Source indices 7, 8, 9 and 10 become local vertices in order of first use (7→0, 8→1, 9→2,
	// 10→3), so the second triangle 7, 9, 10 reads 0, 2, 3.
	ASSERT_EQ(LODModel.Sections.Num(), 1);
	const FSkelMeshSection& Section = LODModel.Sections[0];
	EXPECT_EQ(Section.SoftVertices.Num(), 4);
	EXPECT_EQ(Section.NumVertices, 4);
	EXPECT_EQ(Section.NumTriangles, 2u);
	EXPECT_EQ(LODModel.NumVertices, 4u);
	const TArray<uint32> Expected = {0, 1, 2, 0, 2, 3};
	EXPECT_EQ(LODModel.IndexBuffer, Expected);
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());
}

TEST_F(FSkeletalMeshTest, EachSectionMakesItsOwnVertexOfAnIndex)
{
	// The second group of the same surface reuses source index 7; welding happens only within a
	// section, so index 7 gets one vertex in each section.
	Surface Body = MakeSurface(12, {7, 8, 9});
	ZevWeftaCore::SurfaceGroup Second;
	Second.Indices = {7, 10, 11};
	Body.Groups.push_back(Second);
	ASSERT_TRUE(Build(MakeMesh({Body})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	const FSkeletalMeshLODModel& LODModel = GetLODModel();
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	EXPECT_EQ(LODModel.Sections[0].SoftVertices.Num(), 3);
	EXPECT_EQ(LODModel.Sections[1].SoftVertices.Num(), 3);
	// Section 1 starts after the three vertices and three indices of section 0.
	EXPECT_EQ(LODModel.Sections[1].BaseVertexIndex, 3u);
	EXPECT_EQ(LODModel.Sections[1].BaseIndex, 3u);
	// Section 1's first vertex comes from source index 7, which the grid places at (7 % 4, 7 / 4,
	// 0) = (3, 1, 0).
	EXPECT_EQ(LODModel.Sections[1].SoftVertices[0].Position, FVector3f(3.0f, 1.0f, 0.0f));
	// Section 1's entries read 3, 4, 5, so the index buffer holds LOD-wide vertex numbers rather
	// than numbers local to each section.
	const TArray<uint32> Expected = {0, 1, 2, 3, 4, 5};
	EXPECT_EQ(LODModel.IndexBuffer, Expected);
	EXPECT_EQ(LODModel.NumVertices, 6u);
}

TEST_F(FSkeletalMeshTest, EqualVerticesOfDifferentIndicesStayApart)
{
	// Four positions with triangles {0, 1, 2} and {3, 2, 1}.
	Surface Body = MakeSurface(4, {0, 1, 2, 3, 2, 1});
	// Index 3 repeats index 0 exactly.
	Body.Positions[3] = Body.Positions[0];
	Body.UVs[3] = Body.UVs[0];
	ASSERT_TRUE(Build(MakeMesh({Body})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	// Welding goes by source index, not by value, so index 3 keeps its own vertex even though it
	// equals index 0, giving four.
	EXPECT_EQ(GetLODModel().Sections[0].SoftVertices.Num(), 4);
}

TEST_F(FSkeletalMeshTest, SectionsTakeTheMaterialIndexOfTheirGroupOr65535)
{
	// Materials 9, 2 and 5 are set up out of id order; the first group uses 5 and the added group
	// uses 4, which names no material.
	SurfaceMesh Mesh = MakeMesh({MakeSurface(3, {0, 1, 2}, 5)});
	for (const int32 Id : {9, 2, 5})
	{
		Mesh.Materials[Id].Id = Id;
		Mesh.Materials[Id].Name = "Fabric" + std::to_string(Id);
	}
	ZevWeftaCore::SurfaceGroup Unknown;
	Unknown.MaterialId = 4;
	Unknown.Indices = {0, 1, 2};
	Mesh.Surfaces[0].Groups.push_back(Unknown);
	ASSERT_TRUE(Build(Mesh));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	const FSkeletalMeshLODModel& LODModel = GetLODModel();
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	// Materials are indexed in ascending id order (2→0, 5→1, 9→2), so the group of material 5 gets
	// index 1, and id 4 matches nothing and gets 65535.
	EXPECT_EQ(LODModel.Sections[0].MaterialIndex, 1);
	EXPECT_EQ(LODModel.Sections[1].MaterialIndex, 65535);

	// One slot per material, in material index order, holding the material built for it.
	const TArray<FSkeletalMaterial>& Slots = Data.SkeletalMesh->GetMaterials();
	ASSERT_EQ(Data.Materials.Num(), 3);
	ASSERT_EQ(Slots.Num(), 3);
	const TCHAR* Names[] = {TEXT("Fabric2"), TEXT("Fabric5"), TEXT("Fabric9")};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		ASSERT_NE(Data.Materials[Index].Material, nullptr) << Index;
		EXPECT_TRUE(Data.Materials[Index].Material->GetName().Contains(Names[Index]))
			<< ToUtf8(Data.Materials[Index].Material->GetName());
		EXPECT_EQ(Slots[Index].MaterialInterface, Data.Materials[Index].Material) << Index;
		// Slots take the built material but no slot name.
		EXPECT_EQ(Slots[Index].MaterialSlotName, NAME_None) << Index;
	}
}

TEST_F(FSkeletalMeshTest, MaterialsOfATranslucentSurfaceAreTranslucentEverywhere)
{
	// Material 1 is used by an opaque and a translucent surface, material 2 only by the opaque one.
	Surface Opaque = MakeSurface(3, {0, 1, 2}, 1);
	ZevWeftaCore::SurfaceGroup Other;
	Other.MaterialId = 2;
	Other.Indices = {0, 1, 2};
	Opaque.Groups.push_back(Other);
	Surface Veil = MakeSurface(3, {0, 1, 2}, 1);
	Veil.Transparency = ZevWeftaCore::TransparencyType::Translucent;
	SurfaceMesh Mesh = MakeMesh({Opaque, Veil});
	for (const int32 Id : {1, 2})
	{
		Mesh.Materials[Id].Id = Id;
		Mesh.Materials[Id].Name = "Fabric" + std::to_string(Id);
	}
	ASSERT_TRUE(Build(Mesh));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	ASSERT_EQ(Data.Materials.Num(), 2);
	ASSERT_NE(Data.Materials[0].Material, nullptr);
	ASSERT_NE(Data.Materials[1].Material, nullptr);
	// Material 1 sorts to index 0 and is translucent because one translucent surface uses it, even
	// though an opaque surface uses it too; material 2 is used only by the opaque surface and
	// stays opaque.
	EXPECT_EQ(Data.Materials[0].Material->GetBlendMode(), BLEND_Translucent);
	EXPECT_EQ(Data.Materials[1].Material->GetBlendMode(), BLEND_Opaque);
}

TEST_F(FSkeletalMeshTest, BoundsCoverOnlyTheVerticesOfTriangles)
{
	Surface Body = MakeSurface(4, {0, 1, 2});
	// The fourth position lies far off but no triangle uses it.
	Body.Positions = {{-1.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 2.0f}, {-1.0f, 4.0f, 0.0f}, {100.0f, 100.0f, 100.0f}};
	ASSERT_TRUE(Build(MakeMesh({Body})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	const FBoxSphereBounds& Bounds = Data.SkeletalMesh->GetImportedBounds();
	// The used positions span x -1..3, y 0..4 and z 0..2, so the box centre is (1, 2, 1), the
	// extent is (2, 2, 1) and the radius is sqrt(4 + 4 + 1) = 3.
	EXPECT_EQ(Bounds.Origin, FVector(1.0, 2.0, 1.0));
	EXPECT_EQ(Bounds.BoxExtent, FVector(2.0, 2.0, 1.0));
	EXPECT_DOUBLE_EQ(Bounds.SphereRadius, 3.0);
}

TEST_F(FSkeletalMeshTest, AMeshWithoutTrianglesHasEmptyBoundsAtTheOrigin)
{
	// Two indices make no whole triangle, yet the section is still made, with zero triangles, and
	// the mesh still builds.
	ASSERT_TRUE(Build(MakeMesh({MakeSurface(4, {0, 1})})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	const FBoxSphereBounds& Bounds = Data.SkeletalMesh->GetImportedBounds();
	EXPECT_EQ(Bounds.Origin, FVector::ZeroVector);
	EXPECT_EQ(Bounds.BoxExtent, FVector::ZeroVector);
	EXPECT_EQ(Bounds.SphereRadius, 0.0);
	EXPECT_EQ(GetLODModel().Sections[0].NumTriangles, 0u);
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());
}

/** A surface the peer sent broken in one way, and which of its two triangles survive. */
struct FSurfaceCase
{
	// Used as the test name suffix and printed by PrintTo.
	const char* Name;
	// Mutates the six-position surface with triangles {0, 1, 2} and {3, 4, 5} before the build.
	void (*Break)(Surface&);
	/** Source indices of the first corner of each kept triangle, in order. */
	std::vector<int32> KeptFirstCorners;
	/** Whether every kept vertex has UV (0, 0). */
	bool bUVsAtOrigin = false;
};

void PrintTo(const FSurfaceCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Five normals for six positions leave index 5 without one, so only the second triangle loses its
// data.
void ShortenNormals(Surface& S)
{
	S.Normals.resize(5);
}

// With no normals at all, neither triangle has normal data and both are dropped.
void DropNormals(Surface& S)
{
	S.Normals.clear();
}

void IndexPastThePositions(Surface& S)
{
	// Index 6 is one past the last of the six positions (0..5), which breaks the second triangle.
	S.Groups[0].Indices[4] = 6;
}

void NegativeIndex(Surface& S)
{
	// The negative index breaks the first triangle, so only the one starting at index 3 is kept.
	S.Groups[0].Indices[1] = -3;
}

// The base plus the index would be 4,000,000,000, beyond the int32 range; only the triangle with
// that index is expected to go, and the one with small indices survives the huge base.
void HugeIndexAndBase(Surface& S)
{
	S.BaseVertexIndex = 2'000'000'000;
	S.Groups[0].Indices[1] = 2'000'000'000;
}

// One UV for six positions is expected to keep both triangles, with the missing UVs read as (0,
// 0).
void ShortenUVs(Surface& S)
{
	S.UVs.resize(1);
	S.UVs[0] = {0.0f, 0.0f};
}

// With no UVs at all, both triangles are still kept, with every UV at (0, 0).
void DropUVs(Surface& S)
{
	S.UVs.clear();
}

// KeptFirstCorners of {0} means only the first triangle survives, {3} only the second, {} neither,
// and {0, 3} both.
const FSurfaceCase SurfaceCases[] = {
	{"NormalsShorterThanPositions", ShortenNormals, {0}},
	{"NoNormals", DropNormals, {}},
	{"IndexPastThePositions", IndexPastThePositions, {0}},
	{"NegativeIndex", NegativeIndex, {3}},
	{"HugeIndexWithBaseVertexIndex", HugeIndexAndBase, {3}},
	{"UVsShorterThanPositions", ShortenUVs, {0, 3}, true},
	{"NoUVs", DropUVs, {0, 3}, true},
};

class FBrokenSurfaceTest : public FSkeletalMeshTest, public testing::WithParamInterface<FSurfaceCase>
{
};

TEST_P(FBrokenSurfaceTest, BrokenTrianglesAreDroppedAndTheRestBuilds)
{
	const FSurfaceCase& Case = GetParam();
	// Six distinct positions and two triangles that share no index.
	Surface Body = MakeSurface(6, {0, 1, 2, 3, 4, 5});
	Case.Break(Body);
	SurfaceMesh Mesh = MakeMesh({Body});
	// Every vertex is bound fully to bone 1, so the influences never cause a drop and only the
	// broken surface data can.
	Mesh.SkinInfluences.assign(6, {{1, 1.0f}});
	ASSERT_TRUE(Build(Mesh));
	ASSERT_NE(Data.SkeletalMesh, nullptr);
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());

	const FSkelMeshSection& Section = GetLODModel().Sections[0];
	// No index repeats, so each kept triangle brings its own three vertices.
	ASSERT_EQ(Section.NumTriangles, Case.KeptFirstCorners.size());
	ASSERT_EQ(Section.SoftVertices.Num(), static_cast<int32>(3 * Case.KeptFirstCorners.size()));
	for (size_t Kept = 0; Kept < Case.KeptFirstCorners.size(); ++Kept)
	{
		const int32 Index = Case.KeptFirstCorners[Kept];
		const FSoftSkinVertex& Vertex = Section.SoftVertices[static_cast<int32>(3 * Kept)];
		// The grid position identifies the source index; for example a first corner of 3 must sit
		// at (3, 0, 0).
		EXPECT_EQ(Vertex.Position, FVector3f(static_cast<float>(Index % 4), static_cast<float>(Index / 4), 0.0f));
		EXPECT_EQ(Vertex.TangentZ, FVector4f(0.0f, 0.0f, 1.0f, 1.0f));
		if (Case.bUVsAtOrigin)
		{
			EXPECT_EQ(Vertex.UVs[0], FVector2f(0.0f, 0.0f));
		}
	}

	// For example, NoNormals keeps none, so Dropped is 2 and the single problem line must contain
	// "dropped 2 triangles".
	const int32 Dropped = 2 - static_cast<int32>(Case.KeptFirstCorners.size());
	const TArray<FString> Problems = GetProblemLines();
	if (Dropped == 0)
	{
		EXPECT_EQ(Problems.Num(), 0);
	}
	else
	{
		ASSERT_EQ(Problems.Num(), 1);
		EXPECT_TRUE(Problems[0].Contains(FString::Printf(TEXT("dropped %d triangles"), Dropped)))
			<< ToUtf8(Problems[0]);
	}
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FBrokenSurfaceTest, testing::ValuesIn(SurfaceCases),
	[](const testing::TestParamInfo<FSurfaceCase>& Info) {
	// The case name becomes the test name suffix.
	return std::string(Info.param.Name);
});
} // namespace
} // namespace ZEVWeftaEditorTests
