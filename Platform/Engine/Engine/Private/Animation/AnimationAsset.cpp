/*
 * Defines the animation log category and stores an asset's skeleton and its preview mesh. The
 * preview mesh is held as a soft reference and loaded synchronously on request.
 */
#include "Animation/AnimationAsset.h"

#include "Animation/Skeleton.h"
#include "Engine/SkeletalMesh.h"

DEFINE_LOG_CATEGORY(LogAnimation);

void UAnimationAsset::SetSkeleton(USkeleton* NewSkeleton)
{
	Skeleton = NewSkeleton;
}

void UAnimationAsset::SetPreviewMesh(USkeletalMesh* PreviewMesh, bool bMarkAsDirty)
{
	if (bMarkAsDirty)
	{
		Modify();
	}
	PreviewSkeletalMesh = PreviewMesh;
}

USkeletalMesh* UAnimationAsset::GetPreviewMesh() const
{
	return PreviewSkeletalMesh.LoadSynchronous();
}
