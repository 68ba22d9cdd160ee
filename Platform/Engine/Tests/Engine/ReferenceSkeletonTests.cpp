/*
 * Each test builds an FReferenceSkeleton through an FReferenceSkeletonModifier scoped to an inner
 * block or a helper, and checks what readers see only once the modifier is gone. The positive
 * tests read names, parents, export names, poses and lookups by name. The bad-hierarchy cases form
 * one parameterised death-test suite: AddAll adds each case's bones, and EXPECT_DEATH matches the
 * case's Message as a regular expression against the output of the aborted child process. PrintTo
 * and the name generator both use the case's Name, so reports and test names show it.
 */
#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Reference skeletons take bones through a modifier, are rebuilt when it ends, and stop the
// engine on a hierarchy that every later pose computation would misread.

namespace
{
// FTransform built from a vector alone has identity rotation and unit scale, so each bone's
// reference pose here is a pure offset from its parent.
FTransform Offset(double X, double Y, double Z)
{
	return FTransform(FVector(X, Y, Z));
}
} // namespace

TEST(ReferenceSkeleton, ATwoBoneSkeletonKeepsNamesParentsExportNamesAndPoses)
{
	FReferenceSkeleton RefSkeleton;
	{
		// The braces end the modifier's lifetime, and the skeleton is rebuilt at that point, so
		// every read below must stay outside this block.
		FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
		Modifier.Add(FMeshBoneInfo(TEXT("Hips"), TEXT("Hips_Export"), INDEX_NONE), Offset(0, 0, 90));
		// Parent 0 is Hips, added just before, because a bone's parent must already be in the
		// skeleton.
		Modifier.Add(FMeshBoneInfo(TEXT("Spine"), TEXT("Spine_Export"), 0), Offset(0, 0, 12));
	}

	ASSERT_EQ(RefSkeleton.GetNum(), 2);
	EXPECT_EQ(RefSkeleton.GetBoneName(0), FName(TEXT("Hips")));
	EXPECT_EQ(RefSkeleton.GetBoneName(1), FName(TEXT("Spine")));
	EXPECT_EQ(RefSkeleton.GetParentIndex(0), INDEX_NONE);
	EXPECT_EQ(RefSkeleton.GetParentIndex(1), 0);
	EXPECT_EQ(RefSkeleton.GetRefBoneInfo()[0].ExportName, TEXT("Hips_Export"));
	EXPECT_EQ(RefSkeleton.GetRefBoneInfo()[1].ExportName, TEXT("Spine_Export"));
	EXPECT_EQ(RefSkeleton.GetRefBonePose()[0].GetTranslation(), FVector(0, 0, 90));
	EXPECT_EQ(RefSkeleton.GetRefBonePose()[1].GetTranslation(), FVector(0, 0, 12));
	EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Spine")), 1);
	EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("spine")), 1) << "bone names compare without regard to case";
	EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Neck")), INDEX_NONE);
}

TEST(ReferenceSkeleton, ReadersSeeTheAddedBonesOnlyOnceTheModifierEnds)
{
	FReferenceSkeleton RefSkeleton;
	{
		FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
		Modifier.Add(FMeshBoneInfo(TEXT("Root"), TEXT("Root"), INDEX_NONE), FTransform::Identity);
		EXPECT_EQ(Modifier.FindBoneIndex(TEXT("Root")), 0) << "the modifier finds what it added";
		// GetRawBoneNum already counts the added bone, while GetNum and FindBoneIndex still show
		// the skeleton as it was before the modifier started.
		EXPECT_EQ(RefSkeleton.GetRawBoneNum(), 1);
		EXPECT_EQ(RefSkeleton.GetNum(), 0);
		EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Root")), INDEX_NONE);
	}
	EXPECT_EQ(RefSkeleton.GetNum(), 1);
	EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Root")), 0);

	// Empty clears the name lookup as well as the bones, so a stale index for Root is not
	// returned.
	RefSkeleton.Empty();
	EXPECT_EQ(RefSkeleton.GetNum(), 0);
	EXPECT_EQ(RefSkeleton.FindBoneIndex(TEXT("Root")), INDEX_NONE);
}

TEST(ReferenceSkeleton, ASecondRootIsTakenWhenAllowed)
{
	FReferenceSkeleton RefSkeleton;
	{
		FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
		Modifier.Add(FMeshBoneInfo(TEXT("A"), TEXT("A"), INDEX_NONE), FTransform::Identity);
		// The trailing true permits a second bone with INDEX_NONE as its parent; the SecondRoot
		// case below adds the same kind of bone without it and aborts.
		Modifier.Add(FMeshBoneInfo(TEXT("B"), TEXT("B"), INDEX_NONE), FTransform::Identity, true);
	}
	EXPECT_EQ(RefSkeleton.GetNum(), 2);
	EXPECT_EQ(RefSkeleton.GetParentIndex(1), INDEX_NONE);
}

namespace
{
// One bad hierarchy: Name labels the test, Bones are fed in order to AddAll, and Message must
// match the abort output.
struct FBadHierarchyCase
{
	const char* Name;
	// Bones added in order: name and parent index.
	std::vector<std::pair<const TCHAR*, int32>> Bones;
	// Message is a regular expression, so literal parentheses are escaped, as in the
	// ParentAfterChild case.
	const char* Message;
};

// Cases print as their names.
void PrintTo(const FBadHierarchyCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

// The name ends in DeathTest so that gtest runs these death tests ahead of the other tests.
class ReferenceSkeletonDeathTest : public testing::TestWithParam<FBadHierarchyCase>
{
};

// The skeleton and modifier are both local, so the abort can come from an Add or from the
// modifier's destructor at the end of the function; both happen inside the EXPECT_DEATH child.
void AddAll(const std::vector<std::pair<const TCHAR*, int32>>& Bones)
{
	FReferenceSkeleton RefSkeleton;
	FReferenceSkeletonModifier Modifier(RefSkeleton, nullptr);
	for (const auto& [Name, Parent] : Bones)
	{
		// The bone name and the export name are built from the same text.
		Modifier.Add(FMeshBoneInfo(FName(Name), FString(Name), Parent), FTransform::Identity);
	}
}
} // namespace

TEST_P(ReferenceSkeletonDeathTest, StopsTheEngine)
{
	const FBadHierarchyCase& Case = GetParam();
	EXPECT_DEATH(AddAll(Case.Bones), Case.Message);
}

// ParentAfterChild gives Spine, bone 1, the parent 2, which is Chest and is added later; OwnParent
// gives bone 1 itself as parent; the NoName case uses the text None, which becomes NAME_None as an
// FName.
INSTANTIATE_TEST_SUITE_P(BadHierarchies, ReferenceSkeletonDeathTest,
	testing::Values(
		FBadHierarchyCase{"ParentAfterChild", {{TEXT("Hips"), INDEX_NONE}, {TEXT("Spine"), 2}, {TEXT("Chest"), 1}},
			"'Spine' \\(1\\) has parent 2, which does not come before it"},
		FBadHierarchyCase{"OwnParent", {{TEXT("Hips"), INDEX_NONE}, {TEXT("Spine"), 1}}, "has parent 1"},
		FBadHierarchyCase{"NegativeParent", {{TEXT("Hips"), INDEX_NONE}, {TEXT("Spine"), -2}}, "has parent -2"},
		FBadHierarchyCase{"DuplicateName", {{TEXT("Hips"), INDEX_NONE}, {TEXT("Spine"), 0}, {TEXT("Spine"), 0}},
			"'Spine' is already in the reference skeleton"},
		FBadHierarchyCase{"DuplicateNameInAnotherCase", {{TEXT("Hips"), INDEX_NONE}, {TEXT("hips"), 0}},
			"already in the reference skeleton"},
		FBadHierarchyCase{"SecondRoot", {{TEXT("Hips"), INDEX_NONE}, {TEXT("Prop"), INDEX_NONE}}, "second root"},
		FBadHierarchyCase{"NoName", {{TEXT("None"), INDEX_NONE}}, "has no name"}),
	[](const testing::TestParamInfo<FBadHierarchyCase>& Info) {
	// gtest accepts only letters, digits and underscores in these names, which every Name in the
	// list keeps to.
	return std::string(Info.param.Name);
});

TEST(ReferenceSkeletonDeathTest, ReadingABoneOutsideTheSkeletonStopsTheEngine)
{
	FReferenceSkeleton RefSkeleton;
	// An empty skeleton has no bone 0, so even the first index is out of range; the second check
	// shows that a negative index is caught too.
	EXPECT_DEATH(RefSkeleton.GetParentIndex(0), "Bone 0 of a reference skeleton of 0 bones");
	EXPECT_DEATH(RefSkeleton.GetBoneName(-1), "Bone -1");
}
