// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "DebugSkelMeshComponent.generated.h"

// The skeletal mesh component of an animation editor's preview. No animation runs headless: the
// pose it shows is the one the animation editor puts on it (the reference pose until then).
UCLASS()
class UNREALED_API UDebugSkelMeshComponent : public USkeletalMeshComponent
{
	GENERATED_BODY()

public:
	// Shows a pose: per bone of the mesh, its transform relative to its parent bone.
	void ShowPreviewPose(const TArray<FTransform>& InBoneSpaceTransforms) { SetBoneSpacePose(InBoneSpaceTransforms); }
};
