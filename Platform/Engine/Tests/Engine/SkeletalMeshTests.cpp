/*
 * Meshes come from the SkeletalTestMeshes helpers, chiefly the quad with its Hips and Spine bones,
 * and each test checks one part of USkeletalMesh directly or through a component, a garbage
 * collection or a static helper. Build turns the imported LOD model into render data, and the
 * death-test suite breaks exactly one thing in the quad through each case's Break callback before
 * calling Build and matching the abort message. The fixtures collect garbage on teardown, so the
 * transient meshes, materials and skeletons of one test are gone before the next test starts. A
 * mesh's materials and skeleton stay alive only while the mesh itself is reachable, which the
 * rooting test checks in both directions.
 */
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "Engine/SkeletalMesh.h"
#include "Materials/Material.h"
#include "Components/SkeletalMeshComponent.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "SkeletalTestMeshes.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// Skeletal meshes hold their imported model, bones, slots and LOD settings as the editor fills
// them, compute their skinning matrices and required bones, and refuse to build a model the
// engine could not draw.

using namespace SkeletalTestMeshes;

namespace
{
class SkeletalMeshTest : public testing::Test
{
protected:
	// Collecting here removes each test's transient objects before the next test, since the tests
	// never destroy them themselves.
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};
} // namespace

TEST_F(SkeletalMeshTest, ABuiltLODModelReadsBackAsItWasFilled)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	EXPECT_FALSE(Mesh->HasBeenBuilt());
	// A mesh has no render resource until Build creates one from the imported model.
	EXPECT_EQ(Mesh->GetResourceForRendering(), nullptr);
	Mesh->Build();
	EXPECT_TRUE(Mesh->HasBeenBuilt());
	const FSkeletalMeshRenderData* RenderData = Mesh->GetResourceForRendering();
	ASSERT_NE(RenderData, nullptr);
	ASSERT_EQ(RenderData->LODRenderData.Num(), 1);
	EXPECT_EQ(RenderData->LODRenderData[0].GetNumVertices(), 4u);
	ASSERT_EQ(RenderData->LODRenderData[0].RenderSections.Num(), 1);
	EXPECT_EQ(RenderData->LODRenderData[0].RenderSections[0].NumTriangles, 2u);

	ASSERT_EQ(Mesh->GetImportedModel()->LODModels.Num(), 1);
	const FSkeletalMeshLODModel& LODModel = Mesh->GetImportedModel()->LODModels[0];
	EXPECT_EQ(LODModel.NumVertices, 4u);
	EXPECT_EQ(LODModel.NumTexCoords, 1u);
	EXPECT_EQ(LODModel.IndexBuffer, (TArray<uint32>{0, 1, 2, 0, 2, 3}));
	ASSERT_EQ(LODModel.Sections.Num(), 1);
	const FSkelMeshSection& Section = LODModel.Sections[0];
	EXPECT_EQ(Section.NumTriangles, 2u);
	EXPECT_EQ(Section.NumVertices, 4);
	EXPECT_EQ(Section.MaxBoneInfluences, 2);
	EXPECT_FALSE(Section.Use16BitBoneIndex());
	EXPECT_EQ(Section.SoftVertices[2].Position, FVector3f(1, 1, 100));
	// This vertex splits its weight between two influences; with influence 1 at 32767, as the
	// death test quotes, they sum to the full 65535.
	EXPECT_EQ(Section.SoftVertices[2].InfluenceWeights[0], 32768);
	// Both bones are required, which the merge and build checks rely on.
	EXPECT_EQ(LODModel.RequiredBones, (TArray<FBoneIndexType>{0, 1}));
	EXPECT_EQ(Mesh->GetLODNum(), 1);
	// An index past the last LOD gives null instead of aborting.
	EXPECT_EQ(Mesh->GetLODInfo(1), nullptr);
}

TEST_F(SkeletalMeshTest, AComponentPosesTheMeshInItsReferencePoseWithTheMeshsSlotsAndBounds)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	Mesh->SetImportedBounds(FBoxSphereBounds(FVector(0.5, 0.5, 100.0), FVector(0.5, 0.5, 0.0), 1.0));
	USkeletalMeshComponent* Component =
		NewObject<USkeletalMeshComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	Component->SetRelativeLocation(FVector(10.0, 0.0, 0.0));
	Component->SetSkeletalMesh(Mesh);

	EXPECT_EQ(Component->GetSkeletalMeshAsset(), Mesh);
	ASSERT_EQ(Component->GetBoneSpaceTransforms().Num(), 2);
	EXPECT_TRUE(Component->GetBoneSpaceTransforms()[1].Equals(Mesh->GetRefSkeleton().GetRefBonePose()[1]));
	ASSERT_EQ(Component->GetComponentSpaceTransforms().Num(), 2);
	// Component space leaves out the component's own location, so Spine lies at Hips 90 plus Spine
	// 12, which is 102, with x still 0.
	EXPECT_EQ(Component->GetComponentSpaceTransforms()[1].GetLocation(), FVector(0.0, 0.0, 102.0));
	EXPECT_EQ(Component->GetNumMaterials(), 1);
	// The quad's slot has no material, and the component reports that slot as null.
	EXPECT_EQ(Component->GetMaterial(0), nullptr);
	// The mesh's bounds origin, x = 0.5, is moved by the component's x = 10 to 10.5.
	EXPECT_EQ(Component->Bounds.Origin, FVector(10.5, 0.5, 100.0));
}

TEST_F(SkeletalMeshTest, LODSettingsStartAtTheFullMeshAndAreReset)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	const FSkeletalMeshLODInfo* Info = Mesh->GetLODInfo(0);
	ASSERT_NE(Info, nullptr);
	EXPECT_EQ(Info->ScreenSize.Default, 1.0f);
	EXPECT_EQ(Info->LODHysteresis, 0.0f);
	EXPECT_EQ(Info->ReductionSettings.NumOfTrianglesPercentage, 1.0f);
	EXPECT_EQ(Info->ReductionSettings.NumOfVertPercentage, 1.0f);

	// With no settings left, a Build of the model would abort, as the MoreLODModelsThanSettings
	// case shows.
	Mesh->ResetLODInfo();
	EXPECT_EQ(Mesh->GetLODNum(), 0);
	FSkeletalMeshLODInfo& Added = Mesh->AddLODInfo();
	Added.LODHysteresis = 0.02f;
	EXPECT_EQ(Mesh->GetLODInfo(0)->LODHysteresis, 0.02f) << "AddLODInfo hands out the stored settings";
}

TEST_F(SkeletalMeshTest, ImportedBoundsAreKeptAsSet)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	EXPECT_EQ(Mesh->GetImportedBounds().SphereRadius, 0.0) << "a new mesh has empty bounds at the origin";
	EXPECT_EQ(Mesh->GetImportedBounds().Origin, FVector::ZeroVector);

	const FBox Box(FVector(0, 0, 100), FVector(1, 1, 100));
	Mesh->SetImportedBounds(FBoxSphereBounds(Box));
	// The box from (0,0,100) to (1,1,100) has its centre at (0.5,0.5,100), an extent of
	// (0.5,0.5,0), and a radius equal to the extent's length, sqrt(0.5) ≈ 0.707.
	EXPECT_EQ(Mesh->GetImportedBounds().Origin, FVector(0.5, 0.5, 100));
	EXPECT_EQ(Mesh->GetImportedBounds().BoxExtent, FVector(0.5, 0.5, 0));
	EXPECT_DOUBLE_EQ(Mesh->GetImportedBounds().SphereRadius, FMath::Sqrt(0.5));
}

TEST_F(SkeletalMeshTest, InverseReferenceMatricesTakeEachBoneToTheOrigin)
{
	USkeletalMesh* Mesh = MakeMeshWithBones({{TEXT("Hips"), INDEX_NONE, FVector(5, 0, 90)},
		{TEXT("Spine"), 0, FVector(0, 0, 12)}, {TEXT("Leg"), 0, FVector(0, 3, -40)}});
	Mesh->CalculateInvRefMatrices();
	const TArray<FMatrix44f>& Inverse = Mesh->GetRefBasesInvMatrix();
	ASSERT_EQ(Inverse.Num(), 3);
	// The mesh-space reference positions: each bone's offset added to its parent's.
	const FVector3f BonePositions[] = {{5, 0, 90}, {5, 0, 102}, {5, 3, 50}};
	for (int32 Bone = 0; Bone < 3; ++Bone)
	{
		const FVector4f AtBone = Inverse[Bone].TransformPosition(BonePositions[Bone]);
		// Each inverse must bring its bone's reference position to the origin, within float
		// rounding.
		EXPECT_NEAR(FVector3f(AtBone.X, AtBone.Y, AtBone.Z).Size(), 0.0f, 1e-4f) << "bone " << Bone;
	}
}

TEST_F(SkeletalMeshTest, RequiredBonesAreAllBonesAndActiveBonesGainTheirParents)
{
	USkeletalMesh* Mesh =
		MakeMeshWithBones({{TEXT("Root"), INDEX_NONE, FVector::ZeroVector}, {TEXT("Hips"), 0, FVector::ZeroVector},
			{TEXT("Spine"), 1, FVector::ZeroVector}, {TEXT("Leg"), 1, FVector::ZeroVector}});
	FSkeletalMeshLODModel LODModel;
	LODModel.ActiveBoneIndices = {3, 2};
	USkeletalMesh::CalculateRequiredBones(LODModel, Mesh->GetRefSkeleton(), nullptr);
	// RequiredBones lists every bone of the skeleton, whatever the active bones are.
	EXPECT_EQ(LODModel.RequiredBones, (TArray<FBoneIndexType>{0, 1, 2, 3}));
	// Leg (3) and Spine (2) both hang under Hips (1) and Root (0), so those two are added and the
	// result is sorted ascending.
	EXPECT_EQ(LODModel.ActiveBoneIndices, (TArray<FBoneIndexType>{0, 1, 2, 3}));

	LODModel.ActiveBoneIndices = {2};
	USkeletalMesh::CalculateRequiredBones(LODModel, Mesh->GetRefSkeleton(), nullptr);
	EXPECT_EQ(LODModel.ActiveBoneIndices, (TArray<FBoneIndexType>{0, 1, 2})) << "Leg is not needed by Spine";
}

TEST_F(SkeletalMeshTest, SectionsCountTheInfluencesAndBoneIndexWidthTheirVerticesUse)
{
	struct FCase
	{
		int32 WeightedSlot;
		FBoneIndexType Bone;
		int32 ExpectedMaxInfluences;
		bool bExpected16Bit;
	};
	// The influence count is the highest weighted slot plus one: slot 0 gives 1, slot 3 gives 4
	// and slot 11 gives 12. Bone 255 still fits in 8 bits, while bone 256 needs 16.
	const FCase Cases[] = {{0, 0, 1, false}, {3, 1, 4, false}, {11, 255, 12, false}, {5, 256, 6, true}};
	for (const FCase& Case : Cases)
	{
		FSkelMeshSection Section;
		Section.SoftVertices.AddDefaulted();
		FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
		// Slot 0 is weighted in every case; in the case where slot 0 is the weighted slot, the
		// weight of 100 below overwrites this 1.
		Vertex.InfluenceWeights[0] = 1;
		Vertex.InfluenceBones[Case.WeightedSlot] = Case.Bone;
		Vertex.InfluenceWeights[Case.WeightedSlot] = 100;
		// A bone in a slot without weight is not read.
		Vertex.InfluenceBones[Case.WeightedSlot == 11 ? 10 : 11] = 999;
		Section.CalcMaxBoneInfluences();
		Section.CalcUse16BitBoneIndex();
		EXPECT_EQ(Section.MaxBoneInfluences, Case.ExpectedMaxInfluences) << "slot " << Case.WeightedSlot;
		EXPECT_EQ(Section.Use16BitBoneIndex(), Case.bExpected16Bit) << "bone " << Case.Bone;
	}
}

TEST_F(SkeletalMeshTest, SlotMaterialsAndTheSkeletonStayWhileTheMeshIsReachable)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	// Rooting the mesh keeps the material and skeleton it refers to alive through the first
	// collection.
	Mesh->AddToRoot();
	UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Transient);
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	Mesh->GetMaterials()[0].MaterialInterface = Material;
	Mesh->SetSkeleton(Skeleton);
	const TWeakObjectPtr<UMaterial> WeakMaterial(Material);
	const TWeakObjectPtr<USkeleton> WeakSkeleton(Skeleton);

	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(WeakMaterial.IsValid());
	EXPECT_TRUE(WeakSkeleton.IsValid());
	EXPECT_EQ(Mesh->GetSkeleton(), Skeleton);

	Mesh->RemoveFromRoot();
	// Once the mesh is unrooted nothing refers to any of the three objects, so one collection
	// reclaims the material and the skeleton together with the mesh.
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakMaterial.IsValid());
	EXPECT_FALSE(WeakSkeleton.IsValid());
}

TEST_F(SkeletalMeshTest, VertexColourStateIsKeptWithAFreshIdentifier)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	EXPECT_FALSE(Mesh->GetHasVertexColors());
	EXPECT_FALSE(Mesh->GetVertexColorGuid().IsValid());
	const FGuid First = FGuid::NewGuid();
	const FGuid Second = FGuid::NewGuid();
	EXPECT_TRUE(First.IsValid());
	EXPECT_NE(First, Second);
	Mesh->SetHasVertexColors(true);
	Mesh->SetVertexColorGuid(First);
	EXPECT_TRUE(Mesh->GetHasVertexColors());
	EXPECT_EQ(Mesh->GetVertexColorGuid(), First);
	// The default string form of a GUID is 32 hexadecimal digits without separators.
	EXPECT_EQ(First.ToString().Len(), 32);
}

namespace
{
// Break changes the quad's mesh, its first LOD model or that model's first section; Message is a
// regular expression matched against the abort output.
struct FBrokenModelCase
{
	const char* Name;
	std::function<void(USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection&)> Break;
	const char* Message;
};

// Cases print as their names.
void PrintTo(const FBrokenModelCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class SkeletalMeshBuildDeathTest : public testing::TestWithParam<FBrokenModelCase>
{
protected:
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};
} // namespace

TEST_P(SkeletalMeshBuildDeathTest, BuildStopsOnIt)
{
	// Each case starts from an intact quad, so exactly one thing is wrong when Build runs.
	USkeletalMesh* Mesh = MakeQuadMesh();
	FSkeletalMeshLODModel& LODModel = Mesh->GetImportedModel()->LODModels[0];
	GetParam().Break(*Mesh, LODModel, LODModel.Sections[0]);
	EXPECT_DEATH(Mesh->Build(), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(BrokenModels, SkeletalMeshBuildDeathTest,
	testing::Values(FBrokenModelCase{"TrianglesPastTheIndexBuffer",
						[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Three triangles need 9 indices from base 0, but the buffer holds 6.
	Section.NumTriangles = 3;
									 },
						"section 0: indices 0 to 9 are past the index buffer of 6"},
		FBrokenModelCase{"BaseIndexPastTheIndexBuffer",
			[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Base 4 plus 6 indices for two triangles reaches 10, past the 6 held.
	Section.BaseIndex = 4;
						 },
			"indices 4 to 10 are past"},
	FBrokenModelCase{"VerticesPastTheLOD",
		[](USkeletalMesh&, FSkeletalMeshLODModel& LODModel, FSkelMeshSection&) {
	// The section's 4 vertices no longer fit within the LOD's count of 3.
	LODModel.NumVertices = 3;
					 },
		"vertices 0 to 4 are past the LOD's 3 vertices"},
	FBrokenModelCase{"CountedVerticesNotHeld",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	Section.NumVertices = 3;
					 },
		"3 vertices counted, 4 held"},
	FBrokenModelCase{"IndexOutsideItsSection",
		[](USkeletalMesh&, FSkeletalMeshLODModel& LODModel, FSkelMeshSection&) {
	LODModel.IndexBuffer[5] = 4;
	// Raising the LOD's count to 5 lets the vertex-count checks pass, so the abort comes from the
	// stray index itself.
	LODModel.NumVertices = 5;
					 },
		"index 5 names vertex 4, outside the section's vertices 0 to 4"},
	FBrokenModelCase{"BoneMapPastTheSkeleton",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Skeleton bone 2 does not exist in a skeleton whose bones are only 0 and 1.
	Section.BoneMap.Add(2);
					 },
		"bone map bone 2 is outside the skeleton of 2 bones"},
	FBrokenModelCase{"InfluencePastTheBoneMap",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// The bone map has two entries, 0 and 1, so influence bone 2 is outside it.
	Section.SoftVertices[1].InfluenceBones[1] = 2;
					 },
		"vertex 1: influence bone 2 is outside the section's bone map of 2"},
	FBrokenModelCase{"WeightsShortOfFull",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Vertex 3 keeps 32768 on influence 0, and 32768 + 32000 = 64768.
	Section.SoftVertices[3].InfluenceWeights[1] = 32000;
					 },
		"vertex 3: influence weights sum to 64768, not 65535"},
	FBrokenModelCase{"WeightsOnTheByteScale",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Vertex 0's weights then sum to 255, a weight on a 0 to 255 scale instead of the full 65535.
	Section.SoftVertices[0].InfluenceWeights[0] = 255;
					 },
		"vertex 0: influence weights sum to 255"},
	FBrokenModelCase{"WeightBeyondTheInfluencesRead",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Influence 1 still carries weight 32767, but the section now reads only influence 0.
	Section.MaxBoneInfluences = 1;
					 },
		"influence 1 has weight 32767 but the section reads 1 influences"},
	FBrokenModelCase{"WideBoneIndexWithoutSixteenBits",
		[](USkeletalMesh&, FSkeletalMeshLODModel&, FSkelMeshSection& Section) {
	// Zero-filling the map to 300 entries puts bone-map position 299 in range, so the only problem
	// left is that the section was not set to use 16-bit indices.
	Section.BoneMap.SetNumZeroed(300);
	Section.SoftVertices[2].InfluenceBones[1] = 299;
					 },
		"influence bone 299 needs 16-bit bone indices"},
	FBrokenModelCase{"ActiveBonePastTheSkeleton",
		[](USkeletalMesh&, FSkeletalMeshLODModel& LODModel, FSkelMeshSection&) {
	// Bone 7 is past both bones of the quad's skeleton.
	LODModel.ActiveBoneIndices.Add(7);
					 },
		"active bone 7 is outside the skeleton"},
	FBrokenModelCase{"NoTextureCoordinates",
		[](USkeletalMesh&, FSkeletalMeshLODModel& LODModel, FSkelMeshSection&) {
	LODModel.NumTexCoords = 0;
					 },
		"0 texture coordinate channels"},
	FBrokenModelCase{"MoreLODModelsThanSettings",
		[](USkeletalMesh& Mesh, FSkeletalMeshLODModel&, FSkelMeshSection&) {
	// One LOD model is left with no LOD settings at all.
	Mesh.ResetLODInfo();
					 },
		"has 1 LOD models but 0 LOD settings"},
	FBrokenModelCase{"NoLODModel",
		[](USkeletalMesh& Mesh, FSkeletalMeshLODModel&, FSkelMeshSection&) {
	Mesh.GetImportedModel()->LODModels.Empty();
					 },
		"has no LOD model to build"},
	FBrokenModelCase{"NoBones",
		[](USkeletalMesh& Mesh, FSkeletalMeshLODModel& LODModel, FSkelMeshSection&) {
	// The active and required bones are cleared along with the skeleton, so the only fault Build
	// finds is sections with no bones.
	Mesh.GetRefSkeleton().Empty();
	LODModel.ActiveBoneIndices.Reset();
	LODModel.RequiredBones.Reset();
					 },
		"sections but no bones to skin them to"}),
	[](const testing::TestParamInfo<FBrokenModelCase>& Info) {
	return std::string(Info.param.Name);
	});

TEST(SkeletalMeshDeathTest, RemovingBonesIsNotSupported)
{
	FSkeletalMeshLODModel LODModel;
	const TMap<FBoneIndexType, FBoneIndexType> BonesToRemove;
	// Even an empty removal map, passed by pointer instead of nullptr, makes the call abort.
	EXPECT_DEATH(
		USkeletalMesh::CalculateRequiredBones(LODModel, FReferenceSkeleton(), &BonesToRemove), "remove no bones");
}
