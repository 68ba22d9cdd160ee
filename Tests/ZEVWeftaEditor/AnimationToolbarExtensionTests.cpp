// Copyright ZEV. All Rights Reserved.

// The "Wefta" button of the animation editors' toolbars: where it sits, when its skeletal-mesh
// entry is enabled, what a stale or unsubscribed extension does, and that each toolbar's menu
// exports the animation of its own editor.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "IAnimationEditor.h"
#include "IPersonaToolkit.h"
#include "Widgets/SWindow.h"

using namespace ZEVWeftaExportTests;

namespace
{
TArray<FString> ToolbarLabels(const TSharedRef<IAnimationEditor>& Editor)
{
	TArray<FString> Labels;
	for (const TSharedRef<const FMultiBlock>& Block : Editor->GetToolbar()->GetBlocks())
	{
		Labels.Add(Block->GetLabel().ToString());
	}
	return Labels;
}

// The animation asset row of the export dialog's details view, in lower case (property names
// print as their name was first spelt in the process).
FString AnimationRow(const TSharedRef<SWindow>& Window)
{
	return FHeadlessUI::FindOneByTag(Window, TEXT("animationAsset"))->GetReadableText().ToLower();
}

class FAnimationToolbarExtensionTest : public FAnimationExportTest
{
};

TEST_F(FAnimationToolbarExtensionTest, TheWeftaButtonFollowsTheAssetSection)
{
	const TSharedRef<IAnimationEditor> Editor = OpenEditor(MakeSequence(TEXT("Walk"), 3));

	EXPECT_EQ(ToolbarLabels(Editor), (TArray<FString>{TEXT("Save"), TEXT("Browse"), TEXT("Wefta")}));
	const TSharedRef<const FMultiBlock> Button = Editor->GetToolbar()->FindBlocksByLabel(TEXT("Wefta"))[0];
	EXPECT_EQ(Button->Type, EMultiBlockType::ToolBarComboButton);
	EXPECT_TRUE(Button->IsEnabled());
	EXPECT_EQ(Button->GetIcon().GetStyleName(), FName(TEXT("ZEVWeftaEditorButton.OpenPluginWindow")));
}

// What the animation editor holds when the menu opens, and whether "Skeletal Mesh" is enabled.
struct FEntryCase
{
	const char* Name;
	bool bPoseAsset;
	bool bSkeleton;
	bool bPreviewMesh;
	bool bToolkitMesh;
	bool bEnabled;
};

class FSkeletalMeshEntryTest : public FAnimationExportTest, public testing::WithParamInterface<FEntryCase>
{
};

TEST_P(FSkeletalMeshEntryTest, IsEnabledForASkeletonAMeshAndASequenceOrPose)
{
	const FEntryCase& Case = GetParam();
	UAnimationAsset* Asset = Case.bPoseAsset ? static_cast<UAnimationAsset*>(MakePoseAsset(TEXT("Asset")))
											 : static_cast<UAnimationAsset*>(MakeSequence(TEXT("Asset"), 2));
	Asset->SetPreviewMesh(Case.bPreviewMesh ? PreviewMesh : nullptr);
	if (!Case.bPreviewMesh)
	{
		Skeleton->SetPreviewMesh(nullptr);
	}
	if (!Case.bSkeleton)
	{
		Asset->SetSkeleton(nullptr);
	}
	const TSharedRef<IAnimationEditor> Editor = OpenEditor(Asset);
	if (Case.bToolkitMesh)
	{
		Editor->GetPersonaToolkit()->SetMesh(PreviewMesh);
	}

	const TSharedPtr<SWidget> Entry = OpenSkeletalMeshEntry(Editor);
	ASSERT_TRUE(Entry.IsValid());
	EXPECT_EQ(Entry->IsEnabled(), Case.bEnabled);
}

INSTANTIATE_TEST_SUITE_P(Editors, FSkeletalMeshEntryTest,
	testing::Values(FEntryCase{"Sequence", false, true, true, false, true},
		FEntryCase{"PoseAsset", true, true, true, false, true},
		FEntryCase{"MeshInsteadOfPreviewMesh", false, true, false, true, true},
		FEntryCase{"NoMeshAtAll", false, true, false, false, false},
		FEntryCase{"NoSkeleton", true, false, true, false, false}),
	[](const testing::TestParamInfo<FEntryCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(FAnimationToolbarExtensionTest, TheMenuOfAClosedEditorIsEmpty)
{
	TSharedPtr<const FMultiBlock> Button;
	{
		const TSharedRef<IAnimationEditor> Editor = OpenEditor(MakeSequence(TEXT("Walk"), 3));
		Button = Editor->GetToolbar()->FindBlocksByLabel(TEXT("Wefta"))[0];
		Editor->CloseWindow();
	}

	// Only the toolbar's button is left; the editor itself is gone once closed.
	const TSharedRef<SWidget> Menu = Button->BuildMenuWidget();
	EXPECT_TRUE(FHeadlessUI::FindByText(Menu, TEXT("As Wefta")).IsEmpty());
}

TEST_F(FAnimationToolbarExtensionTest, AnUnsubscribedExtensionAddsNoButtonToNewEditors)
{
	FZEVAnimationToolbarExtensionHelper Extension;
	Extension.SubscribeExtender();
	EXPECT_EQ(ToolbarLabels(OpenEditor(MakeSequence(TEXT("Walk"), 3))),
		(TArray<FString>{TEXT("Save"), TEXT("Browse"), TEXT("Wefta"), TEXT("Wefta")}));

	Extension.UnsubscribeExtender();
	EXPECT_EQ(ToolbarLabels(OpenEditor(MakeSequence(TEXT("Run"), 3))),
		(TArray<FString>{TEXT("Save"), TEXT("Browse"), TEXT("Wefta")}));
}

TEST_F(FAnimationToolbarExtensionTest, UnsubscribingBeforeAnyEditorOpenedRemovesNothingElse)
{
	FZEVAnimationToolbarExtensionHelper Extension;
	Extension.UnsubscribeExtender();
	EXPECT_EQ(ToolbarLabels(OpenEditor(MakeSequence(TEXT("Walk"), 3))),
		(TArray<FString>{TEXT("Save"), TEXT("Browse"), TEXT("Wefta")}));
}

TEST_F(FAnimationToolbarExtensionTest, EachEditorsMenuExportsItsOwnAnimation)
{
	SetAdditionalMeshes({MakeMesh(TEXT("Body"), 1, 0.0f)});
	const TSharedRef<IAnimationEditor> Walk = OpenEditor(MakeSequence(TEXT("Walk"), 3));
	const TSharedRef<IAnimationEditor> Lean = OpenEditor(MakePoseAsset(TEXT("Lean")));
	FString SeenAnimation;
	OnModalWindow = [&SeenAnimation](const TSharedRef<SWindow>& Window) {
		SeenAnimation = AnimationRow(Window);
		Press(Window, TEXT("Cancel"));
	};

	// The pose asset's editor built its toolbar last; the walk's menu still exports the walk.
	const TSharedPtr<SWidget> WalkEntry = OpenSkeletalMeshEntry(Walk);
	ASSERT_TRUE(WalkEntry.IsValid());
	ASSERT_TRUE(FHeadlessUI::Click(WalkEntry.ToSharedRef()));
	EXPECT_EQ(Readable(SeenAnimation), "animationasset: walk (read-only)");

	const TSharedPtr<SWidget> LeanEntry = OpenSkeletalMeshEntry(Lean);
	ASSERT_TRUE(LeanEntry.IsValid());
	ASSERT_TRUE(FHeadlessUI::Click(LeanEntry.ToSharedRef()));
	EXPECT_EQ(Readable(SeenAnimation), "animationasset: lean (read-only)");
}
} // namespace
