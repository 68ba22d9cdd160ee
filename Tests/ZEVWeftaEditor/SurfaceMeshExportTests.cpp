// Copyright ZEV. All Rights Reserved.

// A skeletal mesh written as the design application's surface mesh: one surface per section with
// clothing left out, indices over the whole LOD, twelve influences per vertex in the LOD's vertex
// numbering, joints from the raw reference skeleton, and the message box for a mesh without model.

#include "Engine/SkeletalMesh.h"
#include "Misc/ModalResponder.h"
#include "UObject/Package.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using ZevWeftaCore::SkinInfluence;
using ZevWeftaCore::SurfaceMesh;

/** A vertex at (Index, Section, 0), on the bone-map positions and weights given. */
FSoftSkinVertex MakeVertex(int32 Index, int32 SectionIndex, std::initializer_list<std::pair<uint16, uint16>> Influences)
{
	FSoftSkinVertex Vertex;
	// The position encodes the vertex and section numbers, so vertex 2 of section 1 sits at (2, 1,
	// 0) and the export test can tell vertices apart.
	Vertex.Position = FVector3f(static_cast<float>(Index), static_cast<float>(SectionIndex), 0.0f);
	Vertex.TangentX = FVector3f(1.0f, 0.0f, 0.0f);
	Vertex.TangentY = FVector3f(0.0f, 1.0f, 0.0f);
	// TangentZ carries the normal that the export test expects as (0, 0, 1).
	Vertex.TangentZ = FVector4f(0.0f, 0.0f, 1.0f, 1.0f);
	// UV channel 0 varies with the vertex: vertex 2 gets (0.5, 0.5), the value the export test
	// checks.
	Vertex.UVs[0] = FVector2f(0.25f * static_cast<float>(Index), 0.5f);
	// Channel 1 is a constant 9, so exporting it instead of channel 0 would fail the (0.5, 0.5)
	// check.
	Vertex.UVs[1] = FVector2f(9.0f, 9.0f);
	// Slots are filled from 0 in list order. Slots past the list keep what the default-constructed
	// vertex holds.
	int32 Slot = 0;
	for (const std::pair<uint16, uint16>& Influence : Influences)
	{
		Vertex.InfluenceBones[Slot] = Influence.first;
		Vertex.InfluenceWeights[Slot] = Influence.second;
		++Slot;
	}
	return Vertex;
}

/**
 * Bones Root, Bøne (below Root, 1 2 3 from it) and Tip; one LOD of three sections of one triangle
 * each, over the LOD's vertices 0-2, 3-5 and 6-8. Section 1 is driven by cloth when bClothMiddle.
 * Section 0's first vertex has four influences; its bone map is Tip, Root, Bøne, so an empty slot
 * (position 0) names Tip.
 */
USkeletalMesh* MakeThreeSectionMesh(bool bClothMiddle)
{
	// The mesh lives in the transient package, so nothing needs saving or cleaning up on disk.
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
	{
		// The braces end the modifier's life here, and it finalizes its edits to the reference
		// skeleton before the LOD is built.
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Root")), TEXT("Root"), INDEX_NONE), FTransform::Identity);
		// Bøne's parent is bone 0 (Root), and its offset is (1, 2, 3). Its non-ASCII letter is
		// what the ANSI joint-name test checks.
		Modifier.Add(FMeshBoneInfo(FName(TEXT("B\u00f8ne")), TEXT("B\u00f8ne"), 0), FTransform(FVector(1.0, 2.0, 3.0)));
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Tip")), TEXT("Tip"), 1), FTransform::Identity);
	}
	// The LOD model is allocated with new and handed to LODModels, whose indirect array takes
	// ownership of it.
	FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
	Mesh->GetImportedModel()->LODModels.Add(LODModel);
	LODModel->NumTexCoords = 2;
	for (int32 SectionIndex = 0; SectionIndex < 3; ++SectionIndex)
	{
		FSkelMeshSection& Section = LODModel->Sections.AddDefaulted_GetRef();
		// Material indices 10, 11 and 12 are what the tests expect back as each group's
		// MaterialId.
		Section.MaterialIndex = static_cast<uint16>(10 + SectionIndex);
		// Each section holds one triangle, so its index offset and vertex offset are both 3 ×
		// section: section 2 starts at 6.
		Section.BaseIndex = static_cast<uint32>(3 * SectionIndex);
		Section.BaseVertexIndex = static_cast<uint32>(3 * SectionIndex);
		Section.NumTriangles = 1;
		// Bone-map positions 0, 1 and 2 stand for the skeleton's Tip (2), Root (0) and Bøne (1).
		Section.BoneMap = {2, 0, 1};
		for (int32 Local = 0; Local < 3; ++Local)
		{
			// Every vertex of a section weighs differently, so that a shifted lookup shows.
			const uint16 First = static_cast<uint16>(60000 - 1000 * (3 * SectionIndex + Local));
			Section.SoftVertices.Add(
				MakeVertex(Local, SectionIndex, {{1, First}, {2, static_cast<uint16>(65535 - First)}}));
		}
		Section.NumVertices = 3;
		// The triangle's corners in another order than the vertices, numbered over the LOD.
		LODModel->IndexBuffer.Append(
			{Section.BaseVertexIndex + 2, Section.BaseVertexIndex, Section.BaseVertexIndex + 1});
	}
	// This replaces section 0's vertex 0 with four influences. Their weights 30000 + 20000 + 10000
	// + 5535 also sum to 65535.
	LODModel->Sections[0].SoftVertices[0] = MakeVertex(0, 0, {{1, 30000}, {2, 20000}, {0, 10000}, {1, 5535}});
	if (bClothMiddle)
	{
		// A non-empty cloth mapping on section 1 is what the clothing tests expect to get that
		// section dropped.
		LODModel->Sections[1].ClothMappingDataLODs.AddDefaulted();
		LODModel->Sections[1].ClothMappingDataLODs[0].SetNum(3);
	}
	// The LOD counts all nine vertices, including the three in the clothing section.
	LODModel->NumVertices = 9;
	return Mesh;
}

class FSurfaceMeshExportTest : public testing::Test
{
protected:
	// The modal history is cleared on both ends, so one test's message boxes never show up in
	// another's count.
	void SetUp() override { FModalResponder::ClearHistory(); }
	void TearDown() override { FModalResponder::ClearHistory(); }

	SurfaceMesh Convert(const USkeletalMesh* Mesh)
	{
		SurfaceMesh Out;
		ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(Mesh, &Out);
		return Out;
	}
};

// Surfaces keep their section numbers as names. With section 1 dropped, the second surface is "2",
// with base vertex 6 and material 12, and no message box is shown.
TEST_F(FSurfaceMeshExportTest, AClothingSectionIsLeftOutAndTheOthersKeepTheirSectionNumbers)
{
	const SurfaceMesh Out = Convert(MakeThreeSectionMesh(true));
	ASSERT_EQ(Out.Surfaces.size(), 2u);
	EXPECT_EQ(Out.Surfaces[0].Name, "0");
	EXPECT_EQ(Out.Surfaces[1].Name, "2");
	EXPECT_EQ(Out.Surfaces[1].BaseVertexIndex, 6);
	EXPECT_EQ(Out.Surfaces[1].Groups[0].MaterialId, 12);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
}

TEST_F(FSurfaceMeshExportTest, EverySurfaceCarriesItsVerticesAndOneGroupOfLODNumberedIndices)
{
	const SurfaceMesh Out = Convert(MakeThreeSectionMesh(false));
	ASSERT_EQ(Out.Surfaces.size(), 3u);
	for (int32 SectionIndex = 0; SectionIndex < 3; ++SectionIndex)
	{
		const ZevWeftaCore::Surface& Surface = Out.Surfaces[static_cast<size_t>(SectionIndex)];
		EXPECT_EQ(Surface.Name, std::to_string(SectionIndex));
		EXPECT_EQ(static_cast<int32>(Surface.Kind), 5);
		EXPECT_EQ(static_cast<int32>(Surface.Transparency), 0);
		EXPECT_EQ(Surface.Extra, 0);
		EXPECT_EQ(Surface.BaseVertexIndex, 3 * SectionIndex);
		ASSERT_EQ(Surface.Positions.size(), 3u);
		ASSERT_EQ(Surface.Normals.size(), 3u);
		ASSERT_EQ(Surface.Tangents.size(), 3u);
		ASSERT_EQ(Surface.UVs.size(), 3u);
		EXPECT_EQ(Surface.Positions[2], (ZevWeftaCore::Vec3{2.0f, static_cast<float>(SectionIndex), 0.0f}));
		EXPECT_EQ(Surface.Normals[1], (ZevWeftaCore::Vec3{0.0f, 0.0f, 1.0f}));
		EXPECT_EQ(Surface.Tangents[1], (ZevWeftaCore::Vec3{1.0f, 0.0f, 0.0f}));
		EXPECT_EQ(Surface.UVs[2], (ZevWeftaCore::Vec2{0.5f, 0.5f}));
		ASSERT_EQ(Surface.Groups.size(), 1u);
		EXPECT_EQ(Surface.Groups[0].MaterialId, 10 + SectionIndex);
		const int32_t Base = Surface.BaseVertexIndex;
		// Indices stay numbered over the whole LOD. For section 1 that is {5, 3, 4}, not {2, 0,
		// 1}.
		EXPECT_EQ(Surface.Groups[0].Indices, (std::vector<int32_t>{Base + 2, Base, Base + 1}));
		EXPECT_TRUE(Surface.Groups[0].SecondaryIndices.empty());
	}
	// There is one influence list per LOD vertex: nine, even though each surface holds only three.
	EXPECT_EQ(Out.SkinInfluences.size(), 9u);
}

TEST_F(FSurfaceMeshExportTest, AVertexWithFourInfluencesSendsTwelveWithEmptySlotsThroughTheBoneMap)
{
	const SurfaceMesh Out = Convert(MakeThreeSectionMesh(false));
	ASSERT_FALSE(Out.SkinInfluences.empty());
	const std::vector<SkinInfluence>& First = Out.SkinInfluences[0];
	ASSERT_EQ(First.size(), 12u);
	// Bone-map positions 1, 2, 0, 1 are the skeleton's Root, Bøne, Tip, Root.
	const int32_t ExpectedBones[4] = {0, 1, 2, 0};
	const uint16 StoredWeights[4] = {30000, 20000, 10000, 5535};
	float Sum = 0.0f;
	for (size_t Slot = 0; Slot < 4; ++Slot)
	{
		EXPECT_EQ(First[Slot].BoneIndex, ExpectedBones[Slot]) << "slot " << Slot;
		// Each weight is the stored value over 65535. For example, 30000 / 65535 ≈ 0.4578.
		EXPECT_NEAR(First[Slot].Weight, StoredWeights[Slot] / 65535.0f, 1e-7f) << "slot " << Slot;
		Sum += First[Slot].Weight;
	}
	EXPECT_NEAR(Sum, 1.0f, 1e-6f);
	// Slots 4 to 11 carry weight 0 and name bone 2 (Tip), the bone at bone-map position 0.
	for (size_t Slot = 4; Slot < 12; ++Slot)
	{
		EXPECT_EQ(First[Slot].Weight, 0.0f) << "slot " << Slot;
		EXPECT_EQ(First[Slot].BoneIndex, 2) << "slot " << Slot;
	}
}

// Dropping section 1 must not shift section 2's influences. They stay at LOD vertices 6 to 8.
TEST_F(FSurfaceMeshExportTest, InfluencesAfterAClothingSectionStayAtTheirVerticesNumbers)
{
	USkeletalMesh* Mesh = MakeThreeSectionMesh(true);
	const SurfaceMesh Out = Convert(Mesh);
	const FSkelMeshSection& Last = Mesh->GetImportedModel()->LODModels[0].Sections[2];
	ASSERT_EQ(Out.Surfaces.size(), 2u);
	const ZevWeftaCore::Surface& Surface = Out.Surfaces[1];
	// The design application finds a vertex's influences at its number in the LOD.
	ASSERT_GE(Out.SkinInfluences.size(), static_cast<size_t>(Surface.BaseVertexIndex) + Surface.Positions.size());
	for (size_t Local = 0; Local < Surface.Positions.size(); ++Local)
	{
		const std::vector<SkinInfluence>& Influences = Out.SkinInfluences[Surface.BaseVertexIndex + Local];
		ASSERT_EQ(Influences.size(), 12u);
		// Each vertex weighs differently, so a lookup shifted by one vertex would show up as a
		// mismatched first weight.
		const uint16 Weight = Last.SoftVertices[static_cast<int32>(Local)].InfluenceWeights[0];
		EXPECT_NEAR(Influences[0].Weight, Weight / 65535.0f, 1e-7f) << "vertex " << Local;
	}
}

TEST_F(FSurfaceMeshExportTest, JointsFollowTheRawReferenceSkeletonWithAnsiNames)
{
	const SurfaceMesh Out = Convert(MakeThreeSectionMesh(false));
	ASSERT_EQ(Out.Joints.size(), 3u);
	EXPECT_EQ(Out.Joints[0].Name, "Root");
	EXPECT_EQ(Out.Joints[0].ParentIndex, -1);
	// The ANSI conversion is expected to turn the ø in Bøne into '?'.
	EXPECT_EQ(Out.Joints[1].Name, "B?ne");
	EXPECT_EQ(Out.Joints[1].ParentIndex, 0);
	// Part1 is expected to hold the bone's (1, 2, 3) offset, Part2 a unit scale and Part3 the
	// identity rotation.
	EXPECT_EQ(Out.Joints[1].Pose.Part1, (ZevWeftaCore::Vec3{1.0f, 2.0f, 3.0f}));
	EXPECT_EQ(Out.Joints[1].Pose.Part2, (ZevWeftaCore::Vec3{1.0f, 1.0f, 1.0f}));
	EXPECT_EQ(Out.Joints[1].Pose.Part3, (ZevWeftaCore::Vec4{0.0f, 0.0f, 0.0f, 1.0f}));
	EXPECT_EQ(Out.Joints[2].ParentIndex, 1);
}

// Only the surface list is replaced. The others grow by what the mesh adds: 1 + 3 joints = 4, and
// 1 + 9 influence lists = 10.
TEST_F(FSurfaceMeshExportTest, OnlySurfacesAreClearedTheOtherListsAreAppendedTo)
{
	SurfaceMesh Out;
	Out.Surfaces.emplace_back().Name = "stale";
	Out.Joints.emplace_back().Name = "earlier";
	Out.SkinInfluences.emplace_back();
	ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(MakeThreeSectionMesh(false), &Out);
	ASSERT_EQ(Out.Surfaces.size(), 3u);
	EXPECT_EQ(Out.Surfaces[0].Name, "0");
	ASSERT_EQ(Out.Joints.size(), 4u);
	EXPECT_EQ(Out.Joints[0].Name, "earlier");
	EXPECT_EQ(Out.SkinInfluences.size(), 10u);
}

// A mesh without an imported LOD model and a null mesh must both show the same single message box
// and leave the output untouched.
TEST_F(FSurfaceMeshExportTest, AMeshWithoutImportedLODShowsTheMessageBoxAndLeavesTheOutputAlone)
{
	USkeletalMesh* Empty = NewObject<USkeletalMesh>(GetTransientPackage());
	const USkeletalMesh* Cases[] = {Empty, nullptr};
	for (const USkeletalMesh* Mesh : Cases)
	{
		// The history is cleared on each pass, so the count of one belongs to the current case.
		FModalResponder::ClearHistory();
		SurfaceMesh Out;
		Out.Surfaces.emplace_back().Name = "kept";
		ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(Mesh, &Out);
		ASSERT_EQ(Out.Surfaces.size(), 1u) << (Mesh ? "no LOD model" : "no mesh");
		EXPECT_EQ(Out.Surfaces[0].Name, "kept");
		EXPECT_TRUE(Out.Joints.empty());
		const TArray<FModalRequest> Asked = FModalResponder::GetHistory();
		ASSERT_EQ(Asked.Num(), 1);
		EXPECT_EQ(Asked[0].Message, TEXT("MeshModel is not Valid. please save and retry."));
		EXPECT_EQ(Asked[0].Title, TEXT("Wefta Export"));
		EXPECT_EQ(Asked[0].MessageType, EAppMsgType::Ok);
	}
}

TEST_F(FSurfaceMeshExportTest, ANullOutputDoesNothing)
{
	// With both the mesh and the output null, no message box is shown.
	ZEVEditorUtils::ConvertSkeletalMeshToSurfaceMesh(nullptr, nullptr);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
}
} // namespace
