// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "IPersonaPreviewScene.h"

class USkeletalMeshComponent;

// Keeps one actor, its preview mesh component, the previewed asset and the additional mesh
// components, and reports all four to garbage collection.
class FAnimationEditorPreviewScene : public IPersonaPreviewScene
{
public:
	FAnimationEditorPreviewScene();

	AActor* GetActor() const override { return Actor; }
	UDebugSkelMeshComponent* GetPreviewMeshComponent() const override { return PreviewMeshComponent; }
	void SetPreviewMesh(USkeletalMesh* NewPreviewMesh, bool bAllowOverrideBaseMesh = true) override;
	UAnimationAsset* GetPreviewAnimationAsset() const override { return PreviewAnimationAsset; }
	void SetPreviewAnimationAsset(UAnimationAsset* AnimAsset, bool bEnablePreview = true) override;
	void SetAdditionalMeshes(UDataAsset* InAdditionalMeshes) override;

	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FAnimationEditorPreviewScene"); }

private:
	// Hands PreviewAnimationAsset to the preview mesh component. It runs after either the mesh or
	// the asset changes.
	void ShowPreviewAnimationPose();

	// Spawned in the constructor and never replaced; it owns every component of this scene.
	TObjectPtr<AActor> Actor;
	TObjectPtr<UDebugSkelMeshComponent> PreviewMeshComponent;
	TObjectPtr<UAnimationAsset> PreviewAnimationAsset;
	// The components made by SetAdditionalMeshes, each attached to PreviewMeshComponent. Each call
	// replaces the whole list.
	TArray<TObjectPtr<USkeletalMeshComponent>> AdditionalMeshComponents;
};
