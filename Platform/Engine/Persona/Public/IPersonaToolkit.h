// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class IPersonaPreviewScene;
class UAnimationAsset;
class UDebugSkelMeshComponent;
class USkeletalMesh;
class USkeleton;

// What the Persona-based editors share: the skeleton, the mesh being edited (none in an animation
// editor), the preview mesh, the animation asset and the preview scene.
class IPersonaToolkit
{
public:
	virtual ~IPersonaToolkit() = default;

	virtual USkeleton* GetSkeleton() const = 0;
	virtual UDebugSkelMeshComponent* GetPreviewMeshComponent() const = 0;
	virtual USkeletalMesh* GetMesh() const = 0;
	virtual void SetMesh(USkeletalMesh* InSkeletalMesh) = 0;
	virtual UAnimationAsset* GetAnimationAsset() const = 0;
	virtual void SetAnimationAsset(UAnimationAsset* InAnimationAsset) = 0;
	virtual TSharedRef<IPersonaPreviewScene> GetPreviewScene() const = 0;
	virtual USkeletalMesh* GetPreviewMesh() const = 0;
	// Shows the mesh in the preview scene; with bSetPreviewMeshInAsset the animation asset keeps it
	// as its preview mesh too.
	virtual void SetPreviewMesh(USkeletalMesh* InSkeletalMesh, bool bSetPreviewMeshInAsset = true) = 0;
};

class IHasPersonaToolkit
{
public:
	virtual ~IHasPersonaToolkit() = default;
	virtual TSharedRef<IPersonaToolkit> GetPersonaToolkit() const = 0;
};
