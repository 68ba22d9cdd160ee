// The animation editor's preview component: the pose it shows for the asset previewed.

#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Animation/AnimSequence.h"
#include "Engine/SkeletalMesh.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// Hips is the root at 90 up. Spine is its child, 12 above it in bone space.
USkeletalMesh* MakeHipsAndSpine()
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);
	FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
	Modifier.Add(FMeshBoneInfo(FName(TEXT("Hips")), TEXT("Hips"), INDEX_NONE), FTransform(FVector(0, 0, 90)));
	Modifier.Add(FMeshBoneInfo(FName(TEXT("Spine")), TEXT("Spine"), 0), FTransform(FVector(0, 0, 12)));
	return Mesh;
}

TEST(DebugSkelMeshComponent, APreviewedPoseAssetShowsItsFirstPoseAndOtherwiseTheReferencePose)
{
	USkeletalMesh* Mesh = MakeHipsAndSpine();
	UDebugSkelMeshComponent* Component = NewObject<UDebugSkelMeshComponent>(GetTransientPackage());
	Component->SetSkeletalMesh(Mesh);
	UPoseAsset* Poses = NewObject<UPoseAsset>(GetTransientPackage(), NAME_None, RF_Transient);
	// Lean also sets Tail, which the mesh lacks. That transform is not applied, and the pose stays
	// at two bones.
	Poses->AddOrUpdatePose(FName(TEXT("Lean")), {FName(TEXT("Spine")), FName(TEXT("Tail"))},
		{FTransform(FVector(5, 0, 12)), FTransform(FVector(9, 9, 9))}, {});
	Poses->AddOrUpdatePose(FName(TEXT("Other")), {FName(TEXT("Spine"))}, {FTransform(FVector(7, 0, 12))}, {});

	// The first pose, Lean, is shown, so Spine moves to (5, 0, 12). In component space it adds
	// Hips' 90: (5, 0, 102).
	Component->EnablePreview(true, Poses);
	EXPECT_TRUE(Component->IsPreviewOn());
	ASSERT_EQ(Component->GetBoneSpaceTransforms().Num(), 2);
	EXPECT_EQ(Component->GetBoneSpaceTransforms()[0].GetTranslation(), FVector(0, 0, 90));
	EXPECT_EQ(Component->GetBoneSpaceTransforms()[1].GetTranslation(), FVector(5, 0, 12));
	EXPECT_EQ(Component->GetComponentSpaceTransforms()[1].GetTranslation(), FVector(5, 0, 102));

	// Previewing an animation sequence, not a pose asset, shows the reference pose again.
	Component->EnablePreview(true, NewObject<UAnimSequence>(GetTransientPackage(), NAME_None, RF_Transient));
	EXPECT_EQ(Component->GetBoneSpaceTransforms()[1].GetTranslation(), FVector(0, 0, 12));

	Component->EnablePreview(true, Poses);
	// After preview is turned off, Spine is back at its reference (0, 0, 12).
	Component->EnablePreview(false, Poses);
	EXPECT_FALSE(Component->IsPreviewOn());
	EXPECT_EQ(Component->GetBoneSpaceTransforms()[1].GetTranslation(), FVector(0, 0, 12));
}
} // namespace
