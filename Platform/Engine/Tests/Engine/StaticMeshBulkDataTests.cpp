/*
 * Builds a mesh with two slots through FMeshMaker and checks two ways its source models can
 * travel. Duplicating the mesh must carry the build settings, the lighting guid and the committed
 * description. Rebuilding the copy must then give the same vertices and sections as the original.
 * In the second path the mesh is saved to named bulk blobs and only the SourceModels blob is
 * damaged, in one of four ways. Loading those blobs into a fresh mesh must then leave it with no
 * source models.
 */
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "StaticMeshResources.h"
#include "UObject/BulkBlobs.h"

#include "StaticMeshTestMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// A static mesh's source models (build settings and committed description) go over to a duplicate
// and build the same render data there; damaged saved source models are not loaded.

using namespace StaticMeshTest;

namespace
{
/** Two slots of quads, the second group's triangles a polygon of four corners. */
UStaticMesh* MakeBuiltMesh()
{
	FMeshMaker Maker;
	Maker.Settings().bUseFullPrecisionUVs = true;
	Maker.AddMaterialSlot(TEXT("Front"));
	Maker.AddMaterialSlot(TEXT("Back"));
	Maker.AddQuad(Maker.AddGroup(TEXT("Front")), FVector3f(0, 0, 0));
	const FPolygonGroupID Back = Maker.AddGroup(TEXT("Back"));
	FVertexInstanceID Corners[4];
	for (int32 Index = 0; Index < 4; ++Index)
	{
		FCorner Corner;
		// Indices 0 to 3 give (5,0,2), (6,0,2), (6,1,2) and (5,1,2), a unit square apart from the
		// Front quad, walked in order so CreatePolygon gets a four-corner outline that the build
		// turns into the two triangles the duplicate test expects.
		Corner.Position = FVector3f(5.0f + (Index == 1 || Index == 2 ? 1.0f : 0.0f), Index >= 2 ? 1.0f : 0.0f, 2.0f);
		// Only the Back corners get a negative sign; the TangentZ comparison in the duplicate test
		// includes W, where the vertex buffer keeps that sign.
		Corner.BinormalSign = -1.0f;
		Corners[Index] = Maker.AddCorner(Corner);
	}
	Maker.Description->CreatePolygon(Back, Corners);
	return Maker.CommitAndBuild();
}

TEST(StaticMeshBulkData, ADuplicateBuildsTheSameRenderDataFromTheSourceModelsItCarries)
{
	UStaticMesh* Source = MakeBuiltMesh();
	// A non-default guid checks that state outside the source models goes over with the duplicate
	// too.
	Source->SetLightingGuid(FGuid(1, 2, 3, 4));

	UStaticMesh* Copy = DuplicateObject(Source, GetTransientPackage());

	ASSERT_EQ(Copy->GetNumSourceModels(), 1);
	EXPECT_TRUE(Copy->GetSourceModel(0).BuildSettings.bUseFullPrecisionUVs);
	EXPECT_FALSE(Copy->GetSourceModel(0).BuildSettings.bRecomputeNormals);
	EXPECT_EQ(Copy->GetLightingGuid(), FGuid(1, 2, 3, 4));
	ASSERT_NE(Copy->GetMeshDescription(0), nullptr);
	EXPECT_EQ(Copy->GetMeshDescription(0)->Polygons().Num(), Source->GetMeshDescription(0)->Polygons().Num());
	// The copy is rebuilt from what it carries, and the Source render data it is compared with
	// came from the build in MakeBuiltMesh.
	Copy->Build();
	const FStaticMeshLODResources& Built = Copy->GetRenderData()->LODResources[0];
	const FStaticMeshLODResources& Expected = Source->GetRenderData()->LODResources[0];
	ASSERT_EQ(Built.GetNumVertices(), Expected.GetNumVertices());
	for (int32 Vertex = 0; Vertex < Expected.GetNumVertices(); ++Vertex)
	{
		EXPECT_EQ(Built.VertexBuffers.PositionVertexBuffer.VertexPosition(Vertex),
			Expected.VertexBuffers.PositionVertexBuffer.VertexPosition(Vertex));
		EXPECT_EQ(Built.VertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(Vertex),
			Expected.VertexBuffers.StaticMeshVertexBuffer.VertexTangentZ(Vertex));
	}
	// There is one section per material slot: section 1 is the Back polygon, two triangles on slot
	// index 1.
	ASSERT_EQ(Built.Sections.Num(), 2);
	EXPECT_EQ(Built.Sections[1].NumTriangles, 2u);
	EXPECT_EQ(Built.Sections[1].MaterialIndex, 1);
}

struct FDamageCase
{
	std::string Label;
	std::function<void(TArray<uint8>&)> Damage;
};

void PrintTo(const FDamageCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

class StaticMeshDamagedBulkData : public testing::TestWithParam<FDamageCase>
{
};

TEST_P(StaticMeshDamagedBulkData, LeavesTheMeshAsItWas)
{
	FBulkBlobWriter Writer;
	MakeBuiltMesh()->SaveBulkBlobs(Writer);
	FBulkBlobReader Reader;
	// Every blob goes to the reader, but only the one keyed SourceModels is damaged, so a rejected
	// load can only come from that blob.
	for (const TPair<FString, TArray<uint8>>& Blob : Writer.GetBlobs())
	{
		TArray<uint8> Bytes = Blob.Value;
		if (Blob.Key == TEXT("SourceModels"))
		{
			GetParam().Damage(Bytes);
		}
		Reader.Add(Blob.Key, Bytes);
	}
	// A mesh made with NewObject starts with no source models, so a count of zero after
	// LoadBulkBlobs means the damaged blob added none.
	UStaticMesh* Loaded = NewObject<UStaticMesh>(GetTransientPackage(), NAME_None, RF_Transient);

	Loaded->LoadBulkBlobs(Reader);

	EXPECT_EQ(Loaded->GetNumSourceModels(), 0);
}

// Each lambda changes the SourceModels bytes in place; the label names the generated test through
// the generator at the end and prints through PrintTo in failure messages.
INSTANTIATE_TEST_SUITE_P(Damage, StaticMeshDamagedBulkData,
	testing::Values(FDamageCase{"CutShort",
						[](TArray<uint8>& Bytes) {
	Bytes.SetNum(Bytes.Num() - 1);
								}},
		FDamageCase{"BytesLeftOver",
			[](TArray<uint8>& Bytes) {
	Bytes.Add(0);
					}},
	FDamageCase{"HugeModelCount",
		[](TArray<uint8>& Bytes) {
	Bytes[3] = 0x7f;
				}},
	// The last four bytes are the last corner of the last polygon: an instance that is not there.
	FDamageCase{"CornerOutsideTheInstances",
		[](TArray<uint8>& Bytes) {
	// Last indexes the first of those four bytes, and only the first two of them are overwritten.
	const int32 Last = Bytes.Num() - 4;
	Bytes[Last] = 0xff;
	Bytes[Last + 1] = 0x00;
				}}),
	[](const testing::TestParamInfo<FDamageCase>& Info) {
	return Info.param.Label;
	});
} // namespace
