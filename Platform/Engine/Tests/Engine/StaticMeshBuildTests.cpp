/*
 * Tests UStaticMesh::Build through FMeshMaker, which the tests use to add material slots, polygon
 * groups, triangles and corners to a mesh description, change build settings, and commit and
 * build. Results are read from the render data. OnlyLOD aborts unless there is exactly one LOD,
 * and ReadSection turns one section's vertex range and index range into its own vertex list with
 * section-local indices. Apart from the edge cases, each test commits and builds once, except the
 * commit test, which builds twice to show that Build reads only what was last committed.
 */
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "StaticMeshResources.h"
#include "StaticMeshTestMesh.h"

#include <gtest/gtest.h>

// A static mesh's build: one section per material slot that has triangles, each with its own
// contiguous vertices, the given tangent frames and UVs readable through the render data, and no
// LOD for a mesh without triangles.

using namespace StaticMeshTest;

namespace
{
// One vertex of a section as the fur reads it: tangent Y derived from Z, X and the sign in Z's W.
struct FFabricVertex
{
	FVector3f Position;
	FVector3f TangentX;
	FVector3f TangentY;
	FVector3f TangentZ;
	FVector2f UV;
};

// One section's vertices, with indices rebased so they address this Vertices array.
struct FFabric
{
	TArray<FFabricVertex> Vertices;
	TArray<uint32> Indices;
};

FFabric ReadSection(const FStaticMeshLODResources& LOD, int32 SectionIndex)
{
	const FStaticMeshSection& Section = LOD.Sections[SectionIndex];
	const FStaticMeshVertexBuffer& Buffer = LOD.VertexBuffers.StaticMeshVertexBuffer;
	FFabric Fabric;
	// MaxVertexIndex is inclusive, so a section over vertices 7 to 10 yields 4 vertices.
	for (uint32 Vertex = Section.MinVertexIndex; Vertex <= Section.MaxVertexIndex; ++Vertex)
	{
		const FVector4f X = Buffer.VertexTangentX(Vertex);
		const FVector4f Z = Buffer.VertexTangentZ(Vertex);
		const FVector3f X3(X.X, X.Y, X.Z);
		const FVector3f Z3(Z.X, Z.Y, Z.Z);
		// Tangent Y is not stored; it is rebuilt as (Z x X) scaled by the sign kept in Z's W.
		Fabric.Vertices.Add({LOD.VertexBuffers.PositionVertexBuffer.VertexPosition(Vertex), X3,
			FVector3f::CrossProduct(Z3, X3) * Z.W, Z3, Buffer.GetVertexUV(Vertex, 0)});
	}
	for (uint32 K = 0; K < 3 * Section.NumTriangles; ++K)
	{
		// Subtracting the section's first vertex makes the indices local: in the silk section of
		// vertices 7 to 10, index 9 becomes 2.
		Fabric.Indices.Add(LOD.IndexBuffer.GetIndex(Section.FirstIndex + K) - Section.MinVertexIndex);
	}
	return Fabric;
}

const FStaticMeshLODResources& OnlyLOD(const UStaticMesh* Mesh)
{
	const FStaticMeshRenderData* RenderData = Mesh->GetRenderData();
	// checkf aborts the whole test program instead of failing one assertion, so this is only used
	// where one LOD is expected.
	checkf(RenderData && RenderData->LODResources.Num() == 1, TEXT("expected one LOD"));
	return RenderData->LODResources[0];
}
} // namespace

TEST(StaticMeshBuild, TwoMaterialsGiveTwoSectionsOverTheirOwnVerticesAndIndices)
{
	FMeshMaker Maker;
	Maker.AddMaterialSlot(TEXT("Wool"));
	Maker.AddMaterialSlot(TEXT("Silk"));
	// The groups are made in the other order than the slots, so the slot comes from the name.
	const FPolygonGroupID Silk = Maker.AddGroup(TEXT("Silk"));
	const FPolygonGroupID Wool = Maker.AddGroup(TEXT("Wool"));
	Maker.AddQuad(Silk, FVector3f(10, 0, 0));
	Maker.AddQuad(Wool, FVector3f(0, 0, 0));
	Maker.AddTriangle(Wool, {FVector3f(0, 0, 5)}, {FVector3f(1, 0, 5)}, {FVector3f(0, 1, 5)});
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());

	ASSERT_EQ(LOD.Sections.Num(), 2);
	// Sections follow slot order, so Wool comes first even though its group was added second.
	const FStaticMeshSection& WoolSection = LOD.Sections[0];
	const FStaticMeshSection& SilkSection = LOD.Sections[1];
	EXPECT_EQ(WoolSection.MaterialIndex, 0);
	EXPECT_EQ(WoolSection.FirstIndex, 0u);
	EXPECT_EQ(WoolSection.NumTriangles, 3u);
	EXPECT_EQ(WoolSection.MinVertexIndex, 0u);
	// The wool quad's 2 triangles plus one more make 3 triangles and 9 indices, over vertices 0 to
	// 6.
	EXPECT_EQ(WoolSection.MaxVertexIndex, 6u) << "a quad's two triangles share two corners: 4 + 3 vertices";
	EXPECT_EQ(SilkSection.MaterialIndex, 1);
	// Silk starts where wool ends: index 9 and vertex 7, with its 4 vertices running to 10.
	// Overall there are 11 vertices, 15 indices and 5 triangles.
	EXPECT_EQ(SilkSection.FirstIndex, 9u);
	EXPECT_EQ(SilkSection.NumTriangles, 2u);
	EXPECT_EQ(SilkSection.MinVertexIndex, 7u);
	EXPECT_EQ(SilkSection.MaxVertexIndex, 10u);
	EXPECT_EQ(LOD.GetNumVertices(), 11);
	EXPECT_EQ(LOD.IndexBuffer.GetNumIndices(), 15);
	EXPECT_EQ(LOD.GetNumTriangles(), 5);
	// The largest index is 10, so 16 bits are enough.
	EXPECT_FALSE(LOD.IndexBuffer.Is32Bit());

	// Every corner of the silk quad, read through the section, is where the description put it.
	const FFabric Fabric = ReadSection(LOD, 1);
	// The quad's corners (10,0), (11,0), (11,1) and (10,1), visited as triangles 0-1-2 and 0-2-3.
	const FVector3f Expected[6] = {{10, 0, 0}, {11, 0, 0}, {11, 1, 0}, {10, 0, 0}, {11, 1, 0}, {10, 1, 0}};
	ASSERT_EQ(Fabric.Indices.Num(), 6);
	for (int32 K = 0; K < 6; ++K)
	{
		// This is an assertion, so an out-of-range index stops the test before it is used to index
		// the array.
		ASSERT_LT(Fabric.Indices[K], static_cast<uint32>(Fabric.Vertices.Num()));
		EXPECT_EQ(Fabric.Vertices[Fabric.Indices[K]].Position, Expected[K]) << "corner " << K;
	}
}

TEST(StaticMeshBuild, TangentFramesAndUVsReadBackWithTheSignOfTangentYInTangentZ)
{
	FMeshMaker Maker;
	const FPolygonGroupID Group = Maker.AddGroup();
	FCorner Mirrored;
	Mirrored.Normal = FVector3f(0, 0, 1);
	Mirrored.Tangent = FVector3f(0, 1, 0);
	Mirrored.BinormalSign = -1.0f;
	Maker.AddQuad(Group, FVector3f(0, 0, 0), Mirrored);
	FCorner Upright;
	Upright.Normal = FVector3f(1, 0, 0);
	Upright.Tangent = FVector3f(0, 0, 1);
	Upright.BinormalSign = 1.0f;
	Maker.AddQuad(Group, FVector3f(5, 0, 0), Upright);
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());
	ASSERT_EQ(LOD.Sections.Num(), 1);
	const FFabric Fabric = ReadSection(LOD, 0);
	ASSERT_EQ(Fabric.Vertices.Num(), 8);

	for (const FFabricVertex& Vertex : Fabric.Vertices)
	{
		// The two quads span x 0 to 1 and x 5 to 6, so x below 5 picks out the mirrored one.
		const bool bMirrored = Vertex.Position.X < 5.0f;
		const FCorner& Source = bMirrored ? Mirrored : Upright;
		EXPECT_EQ(Vertex.TangentX, Source.Tangent);
		EXPECT_EQ(Vertex.TangentZ, Source.Normal);
		// Tangent Y = (Z x X) * sign: (0,0,1) x (0,1,0) * -1 = (1,0,0); (1,0,0) x (0,0,1) = (0,-1,0).
		EXPECT_EQ(Vertex.TangentY, bMirrored ? FVector3f(1, 0, 0) : FVector3f(0, -1, 0));
		const FVector3f Local = Vertex.Position - (bMirrored ? FVector3f(0, 0, 0) : FVector3f(5, 0, 0));
		EXPECT_EQ(Vertex.UV, FVector2f(Local.X, Local.Y)) << "UVs of the quad follow its corners";
	}
	// Vertex 0 belongs to the first quad and vertex 4 to the second, and W holds each quad's
	// binormal sign.
	EXPECT_EQ(LOD.VertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(0).W, -1.0f);
	EXPECT_EQ(LOD.VertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(4).W, 1.0f);
	EXPECT_EQ(LOD.VertexBuffers.StaticMeshVertexBuffer.GetNumTexCoords(), 1u);
}

TEST(StaticMeshBuild, ASlotWithoutTrianglesHasNoSection)
{
	FMeshMaker Maker;
	Maker.AddMaterialSlot(TEXT("A"));
	Maker.AddMaterialSlot(TEXT("Empty"));
	Maker.AddMaterialSlot(TEXT("C"));
	Maker.AddQuad(Maker.AddGroup(TEXT("A")), FVector3f(0, 0, 0));
	Maker.AddGroup(TEXT("Empty"));
	Maker.AddQuad(Maker.AddGroup(TEXT("C")), FVector3f(2, 0, 0));
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());

	// The Empty slot gets no section. C keeps material index 2 and starts after A's 6 indices and
	// 4 vertices.
	ASSERT_EQ(LOD.Sections.Num(), 2);
	EXPECT_EQ(LOD.Sections[0].MaterialIndex, 0);
	EXPECT_EQ(LOD.Sections[1].MaterialIndex, 2);
	EXPECT_EQ(LOD.Sections[1].FirstIndex, 6u);
	EXPECT_EQ(LOD.Sections[1].MinVertexIndex, 4u);
}

TEST(StaticMeshBuild, AGroupWithoutAMatchingSlotNameUsesTheSlotOfItsId)
{
	FMeshMaker Maker;
	Maker.AddMaterialSlot(NAME_None);
	Maker.AddMaterialSlot(NAME_None);
	// This empty group is added first, so the quad's group comes second; with no slot named
	// Unknown, the test expects slot 1.
	Maker.AddGroup();
	Maker.AddQuad(Maker.AddGroup(TEXT("Unknown")), FVector3f(0, 0, 0));
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());
	ASSERT_EQ(LOD.Sections.Num(), 1);
	EXPECT_EQ(LOD.Sections[0].MaterialIndex, 1);
}

TEST(StaticMeshBuild, CornersShareAVertexOnlyWhenEveryAttributeAgrees)
{
	FMeshMaker Maker;
	const FPolygonGroupID Group = Maker.AddGroup();
	// Two triangles over the same edge; the shared corners agree except for one UV.
	const FCorner A{FVector3f(0, 0, 0), FVector2f(0, 0)};
	const FCorner B{FVector3f(1, 0, 0), FVector2f(1, 0)};
	const FCorner C{FVector3f(0, 1, 0), FVector2f(0, 1)};
	const FCorner D{FVector3f(1, 1, 0), FVector2f(1, 1)};
	FCorner CWithOtherUV = C;
	CWithOtherUV.UV = FVector2f(0.5f, 1);
	Maker.AddTriangle(Group, A, B, C);
	Maker.AddTriangle(Group, B, D, CWithOtherUV);
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());

	EXPECT_EQ(LOD.GetNumVertices(), 5) << "B is shared, C is not";
	TArray<uint32> Indices;
	LOD.IndexBuffer.GetCopy(Indices);
	// A, B and C become 0 to 2, and the second triangle reuses B as 1. D becomes 3, and C with its
	// other UV becomes a new vertex 4.
	EXPECT_EQ(Indices, (TArray<uint32>{0, 1, 2, 1, 3, 4}));
}

TEST(StaticMeshBuild, DegenerateTrianglesGoOnlyWhenTheSettingsSaySo)
{
	for (const bool bRemoveDegenerates : {true, false})
	{
		FMeshMaker Maker;
		Maker.Settings().bRemoveDegenerates = bRemoveDegenerates;
		const FPolygonGroupID Group = Maker.AddGroup();
		Maker.AddTriangle(Group, {FVector3f(0, 0, 0)}, {FVector3f(1, 0, 0)}, {FVector3f(0, 1, 0)});
		// Two different vertices at one position.
		Maker.AddTriangle(Group, {FVector3f(3, 0, 0)}, {FVector3f(3, 0, 0)}, {FVector3f(3, 1, 0)});
		const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());
		ASSERT_EQ(LOD.Sections.Num(), 1);
		EXPECT_EQ(LOD.Sections[0].NumTriangles, bRemoveDegenerates ? 1u : 2u) << "remove: " << bRemoveDegenerates;
		EXPECT_EQ(LOD.IndexBuffer.GetNumIndices(), bRemoveDegenerates ? 3 : 6) << "remove: " << bRemoveDegenerates;
	}
}

TEST(StaticMeshBuild, AMeshWithoutTrianglesGetsRenderDataWithoutALOD)
{
	struct FCase
	{
		const char* What;
		bool bAddDegenerate;
		bool bCommit;
	};
	// Every case has a lone corner outside any triangle. The third case adds a degenerate triangle
	// but never commits it.
	const FCase Cases[] = {
		{"no triangles", false, true},
		{"only a degenerate triangle", true, true},
		{"no committed description", true, false},
	};
	for (const FCase& Case : Cases)
	{
		FMeshMaker Maker;
		const FPolygonGroupID Group = Maker.AddGroup();
		Maker.AddCorner({FVector3f(1, 2, 3)});
		if (Case.bAddDegenerate)
		{
			Maker.AddTriangle(Group, {FVector3f(0, 0, 0)}, {FVector3f(0, 0, 0)}, {FVector3f(0, 1, 0)});
		}
		if (Case.bCommit)
		{
			Maker.Mesh->CommitMeshDescription(0);
		}
		EXPECT_EQ(Maker.Mesh->GetRenderData(), nullptr) << Case.What << ": no render data before a build";
		Maker.Mesh->Build();
		ASSERT_NE(Maker.Mesh->GetRenderData(), nullptr) << Case.What;
		EXPECT_EQ(Maker.Mesh->GetRenderData()->LODResources.Num(), 0) << Case.What;
		EXPECT_EQ(Maker.Mesh->GetNumLODs(), 0) << Case.What;
		// With no LOD the bounds collapse to a sphere of radius 0.
		EXPECT_EQ(Maker.Mesh->GetBounds().SphereRadius, 0.0) << Case.What;
	}
}

TEST(StaticMeshBuild, TheBuildReadsTheDescriptionAsLastCommitted)
{
	FMeshMaker Maker;
	const FPolygonGroupID Group = Maker.AddGroup();
	Maker.AddQuad(Group, FVector3f(0, 0, 0));
	// Only the first quad is committed here; the second is added to the same description
	// afterwards.
	Maker.Mesh->CommitMeshDescription(0);
	Maker.AddQuad(Group, FVector3f(4, 0, 0));
	Maker.Mesh->Build();
	EXPECT_EQ(OnlyLOD(Maker.Mesh).GetNumTriangles(), 2) << "the second quad is not committed";
	EXPECT_EQ(Maker.Mesh->GetMeshDescription(0), Maker.Description) << "editing goes on in the same description";

	Maker.CommitAndBuild();
	EXPECT_EQ(OnlyLOD(Maker.Mesh).GetNumTriangles(), 4);
	// The committed quads span x 0 to 5 and y 0 to 1 at z 0, so the box center is (2.5, 0.5, 0)
	// and its half sizes are (2.5, 0.5, 0).
	EXPECT_EQ(Maker.Mesh->GetBounds().Origin, FVector(2.5, 0.5, 0.0));
	EXPECT_EQ(Maker.Mesh->GetBounds().BoxExtent, FVector(2.5, 0.5, 0.0));
	EXPECT_EQ(Maker.Mesh->GetBoundingBox().Max, FVector(5.0, 1.0, 0.0));
}

TEST(StaticMeshBuild, LightmapUVsGoToTheirOwnChannel)
{
	FMeshMaker Maker;
	Maker.Settings().bGenerateLightmapUVs = true;
	// UV channel 0 is the source and channel 1 the destination, so the buffer must hold two
	// channels.
	Maker.Settings().SrcLightmapIndex = 0;
	Maker.Settings().DstLightmapIndex = 1;
	Maker.AddQuad(Maker.AddGroup(), FVector3f(0, 0, 0));
	const FStaticMeshLODResources& LOD = OnlyLOD(Maker.CommitAndBuild());
	const FStaticMeshVertexBuffer& Buffer = LOD.VertexBuffers.StaticMeshVertexBuffer;
	ASSERT_EQ(Buffer.GetNumTexCoords(), 2u);
	for (uint32 Vertex = 0; Vertex < Buffer.GetNumVertices(); ++Vertex)
	{
		EXPECT_EQ(Buffer.GetVertexUV(Vertex, 1), Buffer.GetVertexUV(Vertex, 0)) << "vertex " << Vertex;
	}
	// Vertex 2 is the quad corner (1, 1), and its UV follows that corner.
	EXPECT_EQ(Buffer.GetVertexUV(2, 0), FVector2f(1, 1));
}

TEST(StaticMeshBuildDeathTest, RecomputingNormalsOrTangentsIsRefused)
{
	// Each setting on its own, with the other switched off, leads to the same abort.
	for (const bool bNormals : {true, false})
	{
		FMeshMaker Maker;
		Maker.Settings().bRecomputeNormals = bNormals;
		Maker.Settings().bRecomputeTangents = !bNormals;
		Maker.AddQuad(Maker.AddGroup(), FVector3f(0, 0, 0));
		Maker.Mesh->CommitMeshDescription(0);
		EXPECT_DEATH(Maker.Mesh->Build(), "switch off bRecomputeNormals and bRecomputeTangents");
	}
}
