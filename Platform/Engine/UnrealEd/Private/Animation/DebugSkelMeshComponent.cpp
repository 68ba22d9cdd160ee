/*
 * Turns the preview choice into a bone-space pose: a copy of the mesh's reference pose, with each
 * pose-asset track's pose-0 transform written over the bone of its name.
 */
#include "Animation/DebugSkelMeshComponent.h"

#include "Animation/PoseAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Templates/Casts.h"

void UDebugSkelMeshComponent::EnablePreview(bool bEnable, UAnimationAsset* InPreviewAsset)
{
	PreviewAsset = bEnable ? InPreviewAsset : nullptr;
	const USkeletalMesh* Mesh = GetSkeletalMeshAsset();
	if (Mesh == nullptr)
	{
		// Without a mesh the asset is still recorded, and the pose stays untouched.
		return;
	}
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	TArray<FTransform> Pose = RefSkeleton.GetRefBonePose();
	const UPoseAsset* PoseAsset = Cast<UPoseAsset>(PreviewAsset);
	TArray<FTransform> TrackTransforms;
	if (PoseAsset && PoseAsset->GetFullPose(0, TrackTransforms))
	{
		const TArray<FName> Tracks = PoseAsset->GetTrackNames();
		for (int32 Track = 0; Track < Tracks.Num(); ++Track)
		{
			const int32 Bone = RefSkeleton.FindBoneIndex(Tracks[Track]);
			// Tracks that name no bone in this skeleton are skipped.
			if (Bone != INDEX_NONE)
			{
				Pose[Bone] = TrackTransforms[Track];
			}
		}
	}
	SetBoneSpacePose(Pose);
}
