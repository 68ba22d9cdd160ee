// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "IPersonaToolkit.h"
#include "UObject/GCObject.h"

class FAnimationEditorPreviewScene;

// Ties an animation asset, its skeleton and an editable mesh to one preview scene made in the
// constructor. As an FGCObject it keeps its three UObject fields alive.
class FPersonaToolkit : public IPersonaToolkit, public FGCObject
{
public:
	explicit FPersonaToolkit(UAnimationAsset* InAnimationAsset);

	USkeleton* GetSkeleton() const override { return Skeleton; }
	UDebugSkelMeshComponent* GetPreviewMeshComponent() const override;
	// Mesh changes only through SetMesh; the constructor leaves it null, and setting it does not
	// change the preview scene.
	USkeletalMesh* GetMesh() const override { return Mesh; }
	void SetMesh(USkeletalMesh* InSkeletalMesh) override { Mesh = InSkeletalMesh; }
	UAnimationAsset* GetAnimationAsset() const override { return AnimationAsset; }
	void SetAnimationAsset(UAnimationAsset* InAnimationAsset) override;
	TSharedRef<IPersonaPreviewScene> GetPreviewScene() const override;
	USkeletalMesh* GetPreviewMesh() const override;
	void SetPreviewMesh(USkeletalMesh* InSkeletalMesh, bool bSetPreviewMeshInAsset = true) override;

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FPersonaToolkit"); }

private:
	TObjectPtr<USkeleton> Skeleton;
	TObjectPtr<USkeletalMesh> Mesh;
	TObjectPtr<UAnimationAsset> AnimationAsset;
	// Created in the constructor and never reassigned, so GetPreviewScene always returns the same
	// scene.
	TSharedRef<FAnimationEditorPreviewScene> PreviewScene;
};
