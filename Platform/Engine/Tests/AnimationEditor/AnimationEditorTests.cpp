// Copyright ZEV. All Rights Reserved.

#include "Animation/AnimSequence.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Engine/PreviewMeshCollection.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "GameFramework/Actor.h"
#include "IAnimationEditor.h"
#include "IAnimationEditorModule.h"
#include "IPersonaPreviewScene.h"
#include "Modules/ModuleManager.h"
#include "SkeletalTestMeshes.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets the loaded animation editor module and a fresh transient skeleton. The skeleton
// is built from a hips-and-spine test mesh, and that mesh is also the preview mesh of every asset
// MakeAsset creates.
class FAnimationEditorTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Module = &FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"));
		Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
		PreviewMesh = SkeletalTestMeshes::MakeMeshWithBones(SkeletalTestMeshes::HipsAndSpine());
		// The skeleton takes its bone tree from the preview mesh, so assets made on it share that
		// mesh's bones.
		Skeleton->MergeAllBonesToBoneTree(PreviewMesh);
	}
	// Closes every editor still open and clears the toolbar extenders a test added. The module
	// stays loaded across tests and would otherwise carry both into the next test.
	void TearDown() override
	{
		for (const TSharedRef<IAnimationEditor>& Editor : Module->GetOpenAnimationEditors())
		{
			Editor->CloseWindow();
		}
		Module->GetAllAnimationEditorToolbarExtenders().Reset();
	}

	template <typename AssetType>
	AssetType* MakeAsset()
	{
		AssetType* Asset = NewObject<AssetType>(GetTransientPackage(), NAME_None, RF_Transient);
		Asset->SetSkeleton(Skeleton);
		Asset->SetPreviewMesh(PreviewMesh);
		return Asset;
	}

	// Opens the asset standalone with no host. The returned shared ref keeps the editor alive for
	// as long as the test holds it.
	TSharedRef<IAnimationEditor> Open(UAnimationAsset* Asset)
	{
		return Module->CreateAnimationEditor(EToolkitMode::Standalone, nullptr, Asset);
	}

	IAnimationEditorModule* Module = nullptr;
	USkeleton* Skeleton = nullptr;
	USkeletalMesh* PreviewMesh = nullptr;
};

// Labels of a toolbar's blocks in order, so a whole toolbar can be compared against one expected
// list.
TArray<FString> Labels(const FMultiBox& Box)
{
	TArray<FString> Result;
	for (const TSharedRef<const FMultiBlock>& Block : Box.GetBlocks())
	{
		Result.Add(Block->GetLabel().ToString());
	}
	return Result;
}
}

TEST_F(FAnimationEditorTest, EachEditorAsksEveryToolbarExtenderForItselfAndPlacesAfterAssetAfterThatSection)
{
	TArray<TSharedRef<IAnimationEditor>> Asked;
	Module->GetAllAnimationEditorToolbarExtenders().Add(
		IAnimationEditorModule::FAnimationEditorToolbarExtender::CreateLambda(
			[&Asked](const TSharedRef<FUICommandList>, TSharedRef<IAnimationEditor> Editor) {
		Asked.Add(Editor);
		TSharedRef<FExtender> Extender = MakeShared<FExtender>();
		// Hooks after the Asset section; the expected toolbar below puts the button after Save and
		// Browse.
		Extender->AddToolBarExtension(TEXT("Asset"), EExtensionHook::After, nullptr,
			FToolBarExtensionDelegate::CreateLambda([](FToolBarBuilder& Builder) {
				Builder.AddToolBarButton(FUIAction(), NAME_None, FText::FromString(TEXT("Added")));
			}));
		return Extender;
		}));

	const TSharedRef<IAnimationEditor> First = Open(MakeAsset<UAnimSequence>());
	const TSharedRef<IAnimationEditor> Second = Open(MakeAsset<UPoseAsset>());

	ASSERT_EQ(Asked.Num(), 2);
	EXPECT_EQ(Asked[0], First);
	EXPECT_EQ(Asked[1], Second);
	EXPECT_EQ(Labels(*First->GetToolbar()), (TArray<FString>{TEXT("Save"), TEXT("Browse"), TEXT("Added")}));
	// Regenerating asks every extender again, so the count rises from 2 to 3 and the new request
	// comes from First only.
	First->RegenerateMenusAndToolbars();
	EXPECT_EQ(Asked.Num(), 3);
	EXPECT_EQ(Asked[2], First);
}

TEST_F(FAnimationEditorTest, ThePreviewActorCarriesThePreviewMeshAndTheCollectionsMeshesBelowIt)
{
	UPreviewMeshCollection* Collection =
		NewObject<UPreviewMeshCollection>(GetTransientPackage(), NAME_None, RF_Transient);
	USkeletalMesh* Body = SkeletalTestMeshes::MakeMeshWithBones(SkeletalTestMeshes::HipsAndSpine());
	USkeletalMesh* Shirt = SkeletalTestMeshes::MakeMeshWithBones(SkeletalTestMeshes::HipsAndSpine());
	Collection->SkeletalMeshes.AddDefaulted_GetRef().SkeletalMesh = Body;
	// An entry with no mesh between the two. The expected two children show it adds no component.
	Collection->SkeletalMeshes.AddDefaulted();
	Collection->SkeletalMeshes.AddDefaulted_GetRef().SkeletalMesh = Shirt;
	Skeleton->SetAdditionalPreviewSkeletalMeshes(Collection);

	const TSharedRef<IAnimationEditor> Editor = Open(MakeAsset<UAnimSequence>());

	const TSharedRef<IPersonaPreviewScene> Scene = Editor->GetPersonaToolkit()->GetPreviewScene();
	UDebugSkelMeshComponent* Root = Scene->GetPreviewMeshComponent();
	EXPECT_EQ(Scene->GetActor()->GetRootComponent(), Root);
	EXPECT_EQ(Root->GetSkeletalMeshAsset(), PreviewMesh);
	EXPECT_EQ(Editor->GetPersonaToolkit()->GetPreviewMesh(), PreviewMesh);
	// The editor edits an animation, so the toolkit reports no mesh of its own while the preview
	// mesh is the asset's.
	EXPECT_EQ(Editor->GetPersonaToolkit()->GetMesh(), nullptr);
	TArray<USceneComponent*> Below;
	Root->GetChildrenComponents(true, Below);
	ASSERT_EQ(Below.Num(), 2);
	EXPECT_EQ(CastChecked<USkeletalMeshComponent>(Below[0])->GetSkeletalMeshAsset(), Body);
	EXPECT_EQ(CastChecked<USkeletalMeshComponent>(Below[1])->GetSkeletalMeshAsset(), Shirt);

	// Without a collection the additional meshes go.
	Scene->SetAdditionalMeshes(nullptr);
	// Fills the same array again. The expected 0 relies on GetChildrenComponents replacing the
	// array's contents rather than appending, which the next test also shows.
	Root->GetChildrenComponents(true, Below);
	EXPECT_EQ(Below.Num(), 0);
}

// Depth first means A's whole subtree comes before its next sibling: A, then AChild, then B.
// Without recursion only the direct children A and B remain.
TEST_F(FAnimationEditorTest, ChildrenListDescendantsDepthFirstInAttachmentOrder)
{
	USceneComponent* Root = NewObject<USceneComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	USceneComponent* A = NewObject<USceneComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	USceneComponent* AChild = NewObject<USceneComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	USceneComponent* B = NewObject<USceneComponent>(GetTransientPackage(), NAME_None, RF_Transient);
	A->SetupAttachment(Root);
	B->SetupAttachment(Root);
	AChild->SetupAttachment(A);

	TArray<USceneComponent*> Children;
	Root->GetChildrenComponents(true, Children);
	EXPECT_EQ(Children, (TArray<USceneComponent*>{A, AChild, B}));
	Root->GetChildrenComponents(false, Children);
	EXPECT_EQ(Children, (TArray<USceneComponent*>{A, B}));
}

TEST_F(FAnimationEditorTest, APoseAssetShowsItsFirstPoseOnThePreviewMeshComponent)
{
	UPoseAsset* Pose = MakeAsset<UPoseAsset>();
	// FQuat takes the angle in radians, so this is a turn of 0.5 rad about Z with a lift of 12
	// along Z.
	const FTransform Bent(FQuat(FVector::UpVector, 0.5), FVector(0, 0, 12));
	Pose->AddOrUpdatePose(TEXT("Bent"), {TEXT("Spine")}, {Bent}, {});
	Pose->AddOrUpdatePose(TEXT("Other"), {TEXT("Spine")}, {FTransform(FVector(5, 0, 0))}, {});

	const TSharedRef<IAnimationEditor> Editor = Open(Pose);

	// Two bones, hips first. Hips are not in any pose and keep their reference pose. Spine shows
	// Bent, the first pose, not Other.
	const TArray<FTransform>& Shown = Editor->GetPersonaToolkit()->GetPreviewMeshComponent()->GetBoneSpaceTransforms();
	ASSERT_EQ(Shown.Num(), 2);
	EXPECT_TRUE(Shown[0].Equals(PreviewMesh->GetRefSkeleton().GetRefBonePose()[0]));
	EXPECT_TRUE(Shown[1].Equals(Bent));
}

TEST_F(FAnimationEditorTest, AClosedEditorIsGoneOnceNothingElseHoldsIt)
{
	// The temporary shared ref is gone after this line, yet the weak pointer stays valid, so
	// something outside the test holds the editor. The last check expects the module's open-editor
	// list to be empty afterwards.
	TWeakPtr<IAnimationEditor> Weak = Open(MakeAsset<UAnimSequence>());
	ASSERT_TRUE(Weak.IsValid());
	// Pin makes a strong ref only for this call. After CloseWindow returns true nothing holds the
	// editor, so the weak pointer expires.
	EXPECT_TRUE(Weak.Pin()->CloseWindow());
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_TRUE(Module->GetOpenAnimationEditors().IsEmpty());
}
