// Copyright ZEV. All Rights Reserved.

#include "PersonaToolkit.h"

#include "Animation/AnimationAsset.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/Skeleton.h"
#include "AnimationEditorPreviewScene.h"
#include "Engine/SkeletalMesh.h"

// The skeleton comes from the asset and stays null without one. The scene is filled in order:
// mesh, then additional meshes, then asset, so the asset's pose lands on the mesh already in
// place.
FPersonaToolkit::FPersonaToolkit(UAnimationAsset* InAnimationAsset)
	: Skeleton(InAnimationAsset ? InAnimationAsset->GetSkeleton() : nullptr)
	, AnimationAsset(InAnimationAsset)
	, PreviewScene(MakeShared<FAnimationEditorPreviewScene>())
{
	// The preview mesh falls back from the asset's to the skeleton's. Both may be null, which
	// leaves the component without a mesh.
	USkeletalMesh* PreviewMesh = InAnimationAsset ? InAnimationAsset->GetPreviewMesh() : nullptr;
	if (PreviewMesh == nullptr && Skeleton)
	{
		PreviewMesh = Skeleton->GetPreviewMesh();
	}
	PreviewScene->SetPreviewMesh(PreviewMesh);
	// Without a skeleton this passes null, which SetAdditionalMeshes treats as no additional
	// meshes.
	PreviewScene->SetAdditionalMeshes(Skeleton ? Skeleton->GetAdditionalPreviewSkeletalMeshes() : nullptr);
	PreviewScene->SetPreviewAnimationAsset(InAnimationAsset);
}

UDebugSkelMeshComponent* FPersonaToolkit::GetPreviewMeshComponent() const
{
	return PreviewScene->GetPreviewMeshComponent();
}

void FPersonaToolkit::SetAnimationAsset(UAnimationAsset* InAnimationAsset)
{
	AnimationAsset = InAnimationAsset;
	PreviewScene->SetPreviewAnimationAsset(InAnimationAsset);
}

TSharedRef<IPersonaPreviewScene> FPersonaToolkit::GetPreviewScene() const
{
	return PreviewScene;
}

USkeletalMesh* FPersonaToolkit::GetPreviewMesh() const
{
	// Reads the mesh back from the component rather than keeping a copy, so the result is whatever
	// was last shown.
	return PreviewScene->GetPreviewMeshComponent()->GetSkeletalMeshAsset();
}

void FPersonaToolkit::SetPreviewMesh(USkeletalMesh* InSkeletalMesh, bool bSetPreviewMeshInAsset)
{
	// Without an animation asset, only the scene changes.
	if (bSetPreviewMeshInAsset && AnimationAsset)
	{
		AnimationAsset->SetPreviewMesh(InSkeletalMesh);
	}
	PreviewScene->SetPreviewMesh(InSkeletalMesh);
}

// PreviewScene is not reported here: it is held by a shared reference and reports its own objects.
void FPersonaToolkit::AddReferencedObjects(FReferenceCollector& Collector)
{
	Collector.AddReferencedObject(Skeleton);
	Collector.AddReferencedObject(Mesh);
	Collector.AddReferencedObject(AnimationAsset);
}
