// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "AdvancedPreviewScene.h"

class AActor;
class UAnimationAsset;
class UDataAsset;
class UDebugSkelMeshComponent;
class USkeletalMesh;

// The preview scene of an animation editor: one actor whose root component is the preview mesh
// component, the additional meshes of the skeleton's preview mesh collection attached below it,
// and the animation asset being previewed.
class IPersonaPreviewScene : public FAdvancedPreviewScene
{
public:
	explicit IPersonaPreviewScene(ConstructionValues CVS)
		: FAdvancedPreviewScene(CVS)
	{
	}

	virtual AActor* GetActor() const = 0;
	virtual UDebugSkelMeshComponent* GetPreviewMeshComponent() const = 0;
	// Shows the mesh on the preview mesh component (null: nothing).
	virtual void SetPreviewMesh(USkeletalMesh* NewPreviewMesh, bool bAllowOverrideBaseMesh = true) = 0;
	virtual UAnimationAsset* GetPreviewAnimationAsset() const = 0;
	// Previews the asset: a pose asset puts its first pose on the preview mesh component; other
	// assets leave the reference pose, since nothing plays headless.
	virtual void SetPreviewAnimationAsset(UAnimationAsset* AnimAsset, bool bEnablePreview = true) = 0;
	// Replaces the additional meshes by those the collection lists (none for null or for an asset
	// that is no preview collection), each on a skeletal mesh component of the actor attached to
	// the preview mesh component.
	virtual void SetAdditionalMeshes(UDataAsset* InAdditionalMeshes) = 0;
};
