// Copyright ZEV. All Rights Reserved.

// The bones of a built skeletal mesh and its own skeleton: bones from the joints with export names,
// a skeleton named after the mesh that previews it, the sample avatar built whole, and joints that
// make no hierarchy the engine accepts refusing the mesh instead of stopping the editor.

#include "Animation/Skeleton.h"
#include "Engine/Texture2D.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"

#include "SkeletalMeshTestUtils.h"

#include <ostream>

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Joint;
using ZevWeftaCore::SurfaceMesh;

// Every mesh gets the same one-triangle, three-position surface of material 0, so only the joints
// differ between tests.
SurfaceMesh MakeMesh(std::vector<Joint> Joints)
{
	SurfaceMesh Mesh;
	Mesh.Joints = std::move(Joints);
	Mesh.Surfaces.push_back(MakeSurface(3, {0, 1, 2}));
	return Mesh;
}

TEST_F(FSkeletalMeshTest, JointsBecomeBonesWithExportNamesAndTheSkeletonIsNamedAfterTheMesh)
{
	// Part1 of the Spine joint is set to (0, 0, 12), and it must come back as the translation of
	// bone 1 in the reference pose.
	SurfaceMesh Mesh = MakeMesh({MakeJoint("Hips", -1), MakeJoint("Spine", 0)});
	Mesh.Joints[1].Pose.Part1 = {0.0f, 0.0f, 12.0f};
	// The skeleton is named by adding _Skeleton to this name, giving SkeletalMesh_Skeleton.
	ASSERT_TRUE(Build(Mesh, TEXT("SkeletalMesh")));
	ASSERT_NE(Data.SkeletalMesh, nullptr);
	ASSERT_NE(Data.Skeleton, nullptr);

	const FReferenceSkeleton& Bones = Data.SkeletalMesh->GetRefSkeleton();
	ASSERT_EQ(Bones.GetNum(), 2);
	EXPECT_EQ(Bones.GetRefBoneInfo()[0].Name, FName(TEXT("Hips")));
	// The export name is the joint name followed by _Export.
	EXPECT_EQ(Bones.GetRefBoneInfo()[0].ExportName, TEXT("Hips_Export"));
	EXPECT_EQ(Bones.GetRefBoneInfo()[0].ParentIndex, INDEX_NONE);
	EXPECT_EQ(Bones.GetRefBoneInfo()[1].ExportName, TEXT("Spine_Export"));
	EXPECT_EQ(Bones.GetRefBoneInfo()[1].ParentIndex, 0);
	EXPECT_EQ(Bones.GetRefBonePose()[1].GetTranslation(), FVector(0.0, 0.0, 12.0));

	EXPECT_EQ(Data.SkeletalMesh->GetName(), TEXT("SkeletalMesh"));
	EXPECT_EQ(Data.Skeleton->GetName(), TEXT("SkeletalMesh_Skeleton"));
	// Built objects live in the transient package; only the save step moves copies into /Game.
	EXPECT_EQ(Data.SkeletalMesh->GetOutermost(), GetTransientPackage());
	EXPECT_EQ(Data.Skeleton->GetOutermost(), GetTransientPackage());
	EXPECT_EQ(Data.SkeletalMesh->GetSkeleton(), Data.Skeleton);
	EXPECT_EQ(Data.Skeleton->GetPreviewMesh(), Data.SkeletalMesh);
	EXPECT_EQ(Data.Skeleton->GetReferenceSkeleton().GetNum(), 2);
	EXPECT_EQ(Data.Skeleton->GetBoneTreeNum(), 2);

	const FSkeletalMeshLODModel& LODModel = GetLODModel();
	// Both bones are active, required and in section 0's bone map, even though this mesh sets no
	// skin influences.
	const TArray<FBoneIndexType> AllBones = {0, 1};
	EXPECT_EQ(LODModel.ActiveBoneIndices, AllBones);
	EXPECT_EQ(LODModel.RequiredBones, AllBones);
	EXPECT_EQ(LODModel.Sections[0].BoneMap, AllBones);
	EXPECT_EQ(Data.SkeletalMesh->GetRefBasesInvMatrix().Num(), 2);
	EXPECT_EQ(Data.SkeletalMesh->GetLODNum(), 1);
	EXPECT_TRUE(Data.SkeletalMesh->GetHasVertexColors());
	EXPECT_TRUE(Data.SkeletalMesh->GetVertexColorGuid().IsValid());
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());
}

TEST_F(FSkeletalMeshTest, BuildingAgainReplacesTheMeshAndSkeletonOfTheName)
{
	ASSERT_TRUE(Build(MakeMesh({MakeJoint("Hips", -1), MakeJoint("Spine", 0)})));
	ASSERT_NE(Data.SkeletalMesh, nullptr);

	// Another hierarchy under the same name: the skeleton is made anew, not merged into.
	FZEVSkeletalMeshData Again;
	// Builds into a separate result under the same name "Avatar", so Data still holds the first
	// result.
	ASSERT_TRUE(ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(
		MakeMesh({MakeJoint("Root", -1), MakeJoint("Pelvis", 0), MakeJoint("Chest", 1)}), TEXT("Avatar"), &Again));
	ASSERT_NE(Again.SkeletalMesh, nullptr);
	ASSERT_NE(Again.Skeleton, nullptr);
	// Three bones with Root first show the old Hips/Spine skeleton was replaced, not extended.
	EXPECT_EQ(Again.Skeleton->GetReferenceSkeleton().GetNum(), 3);
	EXPECT_EQ(Again.Skeleton->GetReferenceSkeleton().GetBoneName(0), FName(TEXT("Root")));
	EXPECT_TRUE(Again.SkeletalMesh->HasBeenBuilt());
}

TEST_F(FSkeletalMeshTest, TheSampleAvatarBuildsWhole)
{
	const SurfaceMesh Avatar = ZevWeftaSample::BuildSampleAvatar();
	ASSERT_TRUE(Build(Avatar));
	ASSERT_NE(Data.SkeletalMesh, nullptr);
	ASSERT_NE(Data.Skeleton, nullptr);

	EXPECT_EQ(Data.SkeletalMesh->GetRefSkeleton().GetNum(), 17);
	EXPECT_EQ(Data.Skeleton->GetReferenceSkeleton().GetNum(), 17);
	EXPECT_TRUE(Data.SkeletalMesh->HasBeenBuilt());
	// One material per sample material and one texture per sample image.
	EXPECT_EQ(Data.Materials.Num(), static_cast<int32>(Avatar.Materials.size()));
	EXPECT_EQ(Data.Textures.Num(), static_cast<int32>(Avatar.Images.size()));

	size_t Groups = 0;
	uint32 Triangles = 0;
	for (const ZevWeftaCore::Surface& Surface : Avatar.Surfaces)
	{
		Groups += Surface.Groups.size();
	}
	for (const FSkelMeshSection& Section : GetLODModel().Sections)
	{
		Triangles += Section.NumTriangles;
	}
	// One section per group across all surfaces, and the triangle totals match the summary, so no
	// triangle was dropped; the empty problem list confirms no warnings.
	EXPECT_EQ(GetLODModel().Sections.Num(), static_cast<int32>(Groups));
	EXPECT_EQ(Triangles, ZevWeftaSample::Summarize(Avatar).Triangles);
	EXPECT_EQ(GetLODModel().IndexBuffer.Num(), static_cast<int32>(3 * Triangles));
	EXPECT_EQ(GetProblemLines().Num(), 0);
}

/** Joints that make no hierarchy the engine accepts. */
struct FJointCase
{
	const char* Name;
	std::vector<Joint> Joints;
};

void PrintTo(const FJointCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Each case breaks one rule of the hierarchy; the "SPINE" case fails because engine names compare
// without regard to case.
const FJointCase JointCases[] = {
	{"NoJoints", {}},
	{"FirstJointHasAParent", {MakeJoint("Hips", 0), MakeJoint("Spine", 0)}},
	{"ParentIsALaterJoint", {MakeJoint("Hips", -1), MakeJoint("Spine", 2), MakeJoint("Neck", 1)}},
	{"ParentIsTheJointItself", {MakeJoint("Hips", -1), MakeJoint("Spine", 1)}},
	{"ParentBelowMinusOne", {MakeJoint("Hips", -1), MakeJoint("Spine", -7)}},
	{"SecondRoot", {MakeJoint("Hips", -1), MakeJoint("Spine", 0), MakeJoint("Prop", -1)}},
	{"SameNameTwice", {MakeJoint("Hips", -1), MakeJoint("Spine", 0), MakeJoint("Spine", 1)}},
	{"SameNameInAnotherCase", {MakeJoint("Hips", -1), MakeJoint("Spine", 0), MakeJoint("SPINE", 1)}},
	{"EmptyName", {MakeJoint("Hips", -1), MakeJoint("", 0)}},
};

class FBrokenJointsTest : public FSkeletalMeshTest, public testing::WithParamInterface<FJointCase>
{
};

TEST_P(FBrokenJointsTest, TheMeshIsRefusedWithOneLogLine)
{
	// The builder still returns true when it refuses a mesh; the refusal shows only as null
	// outputs and a log line.
	ASSERT_TRUE(Build(MakeMesh(GetParam().Joints)));

	EXPECT_EQ(Data.SkeletalMesh, nullptr);
	EXPECT_EQ(Data.Skeleton, nullptr);
	// No partly built mesh named Avatar is left behind in the transient package.
	EXPECT_EQ(FindObject<USkeletalMesh>(GetTransientPackage(), TEXT("Avatar")), nullptr);
	const TArray<FString> Problems = GetProblemLines();
	ASSERT_EQ(Problems.Num(), 1);
	EXPECT_TRUE(Problems[0].StartsWith(TEXT("Skeletal mesh Avatar not made"))) << ToUtf8(Problems[0]);
}

INSTANTIATE_TEST_SUITE_P(Joints, FBrokenJointsTest, testing::ValuesIn(JointCases),
	[](const testing::TestParamInfo<FJointCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(FSkeletalMeshTest, ASkeletonThatCannotBeMadeRefusesTheMesh)
{
	// A texture still in use holds the skeleton's name.
	UTexture2D* Holder = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Avatar_Skeleton"), RF_Public);
	// Rooting keeps the texture from being garbage-collected during the build, so the skeleton's
	// name stays taken; it is unrooted afterwards so later tests can reuse the name.
	Holder->AddToRoot();
	ASSERT_TRUE(Build(MakeMesh({MakeJoint("Hips", -1)})));
	Holder->RemoveFromRoot();

	EXPECT_EQ(Data.SkeletalMesh, nullptr);
	EXPECT_EQ(Data.Skeleton, nullptr);
	const TArray<FString> Problems = GetProblemLines();
	ASSERT_EQ(Problems.Num(), 1);
	// The one problem line names the name that was blocked.
	EXPECT_TRUE(Problems[0].Contains(TEXT("Avatar_Skeleton"))) << ToUtf8(Problems[0]);
}

TEST_F(FSkeletalMeshTest, AMeshNameHeldByAnotherAssetRefusesTheMesh)
{
	UTexture2D* Holder = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Avatar"), RF_Public);
	// Same holding trick, now on the mesh's own name; the skeleton is not made either.
	Holder->AddToRoot();
	ASSERT_TRUE(Build(MakeMesh({MakeJoint("Hips", -1)})));
	Holder->RemoveFromRoot();

	EXPECT_EQ(Data.SkeletalMesh, nullptr);
	EXPECT_EQ(Data.Skeleton, nullptr);
	EXPECT_EQ(GetProblemLines().Num(), 1);
}

TEST(SkeletalMeshDataTest, ANullResultIsRefused)
{
	// A null output pointer returns false, unlike a refused mesh, which returns true.
	EXPECT_FALSE(ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(SurfaceMesh(), TEXT("Avatar"), nullptr));
}
} // namespace
} // namespace ZEVWeftaEditorTests
