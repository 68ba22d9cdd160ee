// Copyright ZEV. All Rights Reserved.

#include "AnimationEditorPreviewScene.h"

#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Engine/DataAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "PreviewCollectionInterface.h"
#include "UObject/UObjectGlobals.h"

FAnimationEditorPreviewScene::FAnimationEditorPreviewScene()
	: IPersonaPreviewScene(ConstructionValues())
{
	Actor = GetWorld()->SpawnActor<AActor>();
	PreviewMeshComponent = NewObject<UDebugSkelMeshComponent>(Actor);
	Actor->AddOwnedComponent(PreviewMeshComponent);
	Actor->SetRootComponent(PreviewMeshComponent);
	AddComponent(PreviewMeshComponent, FTransform::Identity);
}

void FAnimationEditorPreviewScene::SetPreviewMesh(USkeletalMesh* NewPreviewMesh, bool bAllowOverrideBaseMesh)
{
	(void)bAllowOverrideBaseMesh;
	PreviewMeshComponent->SetSkeletalMesh(NewPreviewMesh);
	ShowPreviewAnimationPose();
}

void FAnimationEditorPreviewScene::SetPreviewAnimationAsset(UAnimationAsset* AnimAsset, bool bEnablePreview)
{
	(void)bEnablePreview;
	PreviewAnimationAsset = AnimAsset;
	ShowPreviewAnimationPose();
}

void FAnimationEditorPreviewScene::ShowPreviewAnimationPose()
{
	const USkeletalMesh* Mesh = PreviewMeshComponent->GetSkeletalMeshAsset();
	const UPoseAsset* PoseAsset = Cast<UPoseAsset>(PreviewAnimationAsset.Get());
	if (Mesh == nullptr || PoseAsset == nullptr || PoseAsset->GetNumPoses() == 0)
	{
		return;
	}
	// Bones the pose has no track for keep their reference pose.
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	TArray<FTransform> Pose = RefSkeleton.GetRefBonePose();
	const TArray<FTransform> PoseTransforms = PoseAsset->GetPoseTransforms(0);
	const TArray<FName>& TrackNames = PoseAsset->GetTrackNames();
	for (int32 TrackIndex = 0; TrackIndex < TrackNames.Num(); ++TrackIndex)
	{
		const int32 BoneIndex = RefSkeleton.FindBoneIndex(TrackNames[TrackIndex]);
		if (BoneIndex != INDEX_NONE)
		{
			Pose[BoneIndex] = PoseTransforms[TrackIndex];
		}
	}
	PreviewMeshComponent->ShowPreviewPose(Pose);
}

void FAnimationEditorPreviewScene::SetAdditionalMeshes(UDataAsset* InAdditionalMeshes)
{
	for (USkeletalMeshComponent* Component : AdditionalMeshComponents)
	{
		RemoveComponent(Component);
		Component->SetupAttachment(nullptr);
		Actor->RemoveOwnedComponent(Component);
	}
	AdditionalMeshComponents.Reset();

	const IPreviewCollectionInterface* Collection = Cast<IPreviewCollectionInterface>(InAdditionalMeshes);
	if (Collection == nullptr)
	{
		return;
	}
	TArray<USkeletalMesh*> Meshes;
	Collection->GetPreviewSkeletalMeshes(Meshes);
	for (USkeletalMesh* Mesh : Meshes)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Actor);
		Component->SetSkeletalMesh(Mesh);
		Actor->AddOwnedComponent(Component);
		AddComponent(Component, FTransform::Identity);
		Component->SetupAttachment(PreviewMeshComponent);
		AdditionalMeshComponents.Add(Component);
	}
}

void FAnimationEditorPreviewScene::AddReferencedObjects(FReferenceCollector& Collector)
{
	IPersonaPreviewScene::AddReferencedObjects(Collector);
	Collector.AddReferencedObject(Actor);
	Collector.AddReferencedObject(PreviewMeshComponent);
	Collector.AddReferencedObject(PreviewAnimationAsset);
	Collector.AddReferencedObjects(AdditionalMeshComponents);
}
