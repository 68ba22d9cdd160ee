/*
 * Tests how a USkeleton merges mesh bones, and how it handles its preview mesh. The tests check
 * each merge through the skeleton's reference skeleton, written out by Hierarchy as "Name<Parent"
 * strings, and through its bone tree count. In the parameterized misfit suite, a skeleton first
 * takes Hips and Spine. A mesh built from the case's bone list must then fail with exactly one
 * LogAnimation warning containing the case's reason, and the skeleton must stay at two bones.
 * Fixture TearDown collects garbage so that transient objects do not outlive their test.
 */
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "Engine/SkeletalMesh.h"
#include "LogCapture.h"
#include "SkeletalTestMeshes.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Skeletons take the bones of the meshes merged into them, refuse a mesh whose hierarchy does
// not fit theirs without changing, and remember their preview mesh.

using namespace SkeletalTestMeshes;

namespace
{
class SkeletonTest : public testing::Test
{
protected:
	// The skeletons and meshes are transient and unrooted, so this collection frees them after
	// each test.
	void TearDown() override { CollectGarbage(RF_NoFlags); }

	static USkeleton* MakeSkeleton() { return NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient); }

	// Bone names and parent names of a reference skeleton, as "Name<Parent".
	static std::vector<std::string> Hierarchy(const FReferenceSkeleton& RefSkeleton)
	{
		std::vector<std::string> Bones;
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			const int32 Parent = RefSkeleton.GetParentIndex(Bone);
			// A root prints with nothing after the separator, as in "Hips<".
			Bones.push_back(std::string(TCHAR_TO_UTF8(*RefSkeleton.GetBoneName(Bone).ToString())) + "<" +
				(Parent == INDEX_NONE ? "" : TCHAR_TO_UTF8(*RefSkeleton.GetBoneName(Parent).ToString())));
		}
		return Bones;
	}
};
} // namespace

TEST_F(SkeletonTest, AFreshSkeletonTakesTheMeshsWholeHierarchyAndPose)
{
	USkeletalMesh* Mesh = MakeMeshWithBones(HipsAndSpine());
	USkeleton* Skeleton = MakeSkeleton();
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(Mesh));

	const FReferenceSkeleton& Bones = Skeleton->GetReferenceSkeleton();
	EXPECT_EQ(Hierarchy(Bones), (std::vector<std::string>{"Hips<", "Spine<Hips"}));
	EXPECT_EQ(Bones.GetRefBoneInfo()[1].ExportName, TEXT("Spine_Export"));
	EXPECT_EQ(Bones.GetRefBonePose()[1].GetTranslation(), FVector(0, 0, 12));
	EXPECT_EQ(Skeleton->GetBoneTreeNum(), 2);
}

TEST_F(SkeletonTest, AFittingMeshAddsOnlyTheBonesTheSkeletonLacks)
{
	USkeleton* Skeleton = MakeSkeleton();
	// The skeleton starts from Hips and Spine, so the second mesh must fit that hierarchy.
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(MakeMeshWithBones(HipsAndSpine())));
	// Spine's pose differs in this mesh; the skeleton keeps its own for bones it has.
	USkeletalMesh* Second =
		MakeMeshWithBones({{TEXT("Hips"), INDEX_NONE, FVector(0, 0, 90)}, {TEXT("Leg"), 0, FVector(0, 5, -45)},
			{TEXT("spine"), 0, FVector(0, 0, 99)}, {TEXT("Neck"), 2, FVector(0, 0, 30)}});
	// Bones are matched by FName, which ignores case, so "spine" meets the existing Spine: the
	// name stays "Spine" and its pose stays 12 up. Leg and Neck are appended in mesh order, and
	// Neck's parent index 2 ("spine" in this mesh) resolves to Spine.
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(Second));

	const FReferenceSkeleton& Bones = Skeleton->GetReferenceSkeleton();
	EXPECT_EQ(Hierarchy(Bones), (std::vector<std::string>{"Hips<", "Spine<Hips", "Leg<Hips", "Neck<Spine"}));
	EXPECT_EQ(Bones.GetRefBonePose()[1].GetTranslation(), FVector(0, 0, 12));
	// Neck is new, so it takes its pose of 30 up from the mesh.
	EXPECT_EQ(Bones.GetRefBonePose()[3].GetTranslation(), FVector(0, 0, 30));
	EXPECT_EQ(Skeleton->GetBoneTreeNum(), 4);
}

namespace
{
struct FMisfitCase
{
	const char* Name;
	std::vector<FBone> MeshBones;
	// A piece of text the single warning must contain.
	const TCHAR* Reason;
};

// Cases print as their names.
void PrintTo(const FMisfitCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class SkeletonMisfitTest : public testing::TestWithParam<FMisfitCase>
{
protected:
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};
} // namespace

TEST_P(SkeletonMisfitTest, TheMergeFailsAndChangesNothing)
{
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(MakeMeshWithBones(HipsAndSpine())));

	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	{
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		for (const FBone& Bone : GetParam().MeshBones)
		{
			// The modifier is scoped to this block, so it is destroyed before the merge reads the
			// mesh's skeleton.
			Modifier.Add(FMeshBoneInfo(FName(Bone.Name), Bone.Name, Bone.Parent), FTransform(Bone.Offset), true);
		}
	}
	// The capture starts after the first merge, so only output from the failing merge is counted.
	const ZevWeftaCoreTests::FLogCapture Log(TEXT("LogAnimation"));
	EXPECT_FALSE(Skeleton->MergeAllBonesToBoneTree(Mesh));
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Lines[0].Text.Contains(GetParam().Reason)) << TCHAR_TO_UTF8(*Lines[0].Text);
	EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetNum(), 2);
	// Neck appears in most cases, so its absence shows that no partial merge happened before the
	// refusal.
	EXPECT_EQ(Skeleton->GetReferenceSkeleton().FindBoneIndex(TEXT("Neck")), INDEX_NONE);
	EXPECT_EQ(Skeleton->GetBoneTreeNum(), 2);
}

// The cases are: a root other than Hips, Hips moved under Spine, Spine moved under a new bone, a
// second root beside Hips, and an empty bone list.
INSTANTIATE_TEST_SUITE_P(Misfits, SkeletonMisfitTest,
	testing::Values(
		FMisfitCase{"AnotherRoot",
			{{TEXT("Pelvis"), INDEX_NONE, FVector::ZeroVector}, {TEXT("Neck"), 0, FVector::ZeroVector}}, TEXT("root")},
		FMisfitCase{"TheRootBelowAnotherBone",
			{{TEXT("Spine"), INDEX_NONE, FVector::ZeroVector}, {TEXT("Hips"), 0, FVector::ZeroVector},
				{TEXT("Neck"), 1, FVector::ZeroVector}},
			TEXT("root")},
		FMisfitCase{"AKnownBoneUnderAnotherParent",
			{{TEXT("Hips"), INDEX_NONE, FVector::ZeroVector}, {TEXT("Neck"), 0, FVector::ZeroVector},
				{TEXT("Spine"), 1, FVector::ZeroVector}},
			TEXT("parent")},
		FMisfitCase{"ASecondRoot",
			{{TEXT("Hips"), INDEX_NONE, FVector::ZeroVector}, {TEXT("Neck"), INDEX_NONE, FVector::ZeroVector}},
			TEXT("second root")},
		FMisfitCase{"NoBones", {}, TEXT("no mesh bones")}),
	[](const testing::TestParamInfo<FMisfitCase>& Info) {
	// The gtest case names come from Name, so each Name must contain only letters, digits and
	// underscores.
	return std::string(Info.param.Name);
});

TEST_F(SkeletonTest, AFreshSkeletonRefusesAMeshWithTwoRootsAndANullMesh)
{
	USkeleton* Skeleton = MakeSkeleton();
	// A null mesh is refused even by an empty skeleton.
	EXPECT_FALSE(Skeleton->MergeAllBonesToBoneTree(nullptr));
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	{
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		Modifier.Add(FMeshBoneInfo(TEXT("A"), TEXT("A"), INDEX_NONE), FTransform::Identity);
		Modifier.Add(FMeshBoneInfo(TEXT("B"), TEXT("B"), INDEX_NONE), FTransform::Identity, true);
	}
	EXPECT_FALSE(Skeleton->MergeAllBonesToBoneTree(Mesh));
	// Not even the first root, A, is added when the mesh is refused.
	EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetNum(), 0);
}

TEST_F(SkeletonTest, ThePreviewMeshIsRememberedAndSettingItMarksThePackageDirty)
{
	UPackage* Package = CreatePackage(TEXT("/Game/SkeletonTest/Preview"));
	USkeleton* Skeleton = NewObject<USkeleton>(Package, TEXT("Preview"), RF_Public | RF_Standalone);
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, TEXT("PreviewMesh"), RF_Public | RF_Standalone);
	// The flag is cleared after the objects are created, so the checks below see only what
	// SetPreviewMesh does.
	Package->SetDirtyFlag(false);
	EXPECT_EQ(Skeleton->GetPreviewMesh(), nullptr);

	// With false as the second argument the package stays clean; the default call below marks it
	// dirty.
	Skeleton->SetPreviewMesh(Mesh, false);
	EXPECT_EQ(Skeleton->GetPreviewMesh(), Mesh);
	EXPECT_FALSE(Package->IsDirty());
	Skeleton->SetPreviewMesh(nullptr);
	EXPECT_EQ(Skeleton->GetPreviewMesh(), nullptr);
	EXPECT_TRUE(Package->IsDirty());

	// These objects live in a named package with RF_Standalone, so the flag is cleared to let
	// TearDown's collection free them.
	Skeleton->ClearFlags(RF_Standalone);
	Mesh->ClearFlags(RF_Standalone);
}

TEST(SkeletonDeathTest, SearchingForAPreviewMeshIsNotSupported)
{
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	// The argument true asks for a search, which aborts with a message matching "do not search".
	EXPECT_DEATH(Skeleton->GetPreviewMesh(true), "do not search");
}
