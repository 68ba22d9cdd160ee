// Copyright ZEV. All Rights Reserved.

#include "Export/ZEVAnimationToolbarExtensionHelper.h"

#include "Animation/AnimSequence.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Export/SkeletalMeshWeftaExportDialog.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "GameFramework/Actor.h"
#include "IAnimationEditor.h"
#include "IAnimationEditorModule.h"
#include "IPersonaPreviewScene.h"
#include "IPersonaToolkit.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Templates/Casts.h"

// The static-mesh file uses the same namespace, so the shared "ZEVWeftaExportTitle" key is one
// localized text in both.
#define LOCTEXT_NAMESPACE "FZEVAnimationToolbarExtensionHelper"

void FZEVAnimationToolbarExtensionHelper::SubscribeExtender()
{
	IAnimationEditorModule& AnimationEditorModule =
		FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"));
	// CreateRaw keeps a raw pointer to this helper, so UnsubscribeExtender must run before the
	// helper is destroyed, or the module would call into a dead object.
	AnimationEditorModule.GetAllAnimationEditorToolbarExtenders().Add(
		IAnimationEditorModule::FAnimationEditorToolbarExtender::CreateRaw(
			this, &FZEVAnimationToolbarExtensionHelper::GetToolbarExtender));
}

void FZEVAnimationToolbarExtensionHelper::UnsubscribeExtender()
{
	IAnimationEditorModule& AnimationEditorModule =
		FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"));
	// Removes every factory delegate bound to this helper, whatever number were added.
	AnimationEditorModule.GetAllAnimationEditorToolbarExtenders().RemoveAll(
		[this](const IAnimationEditorModule::FAnimationEditorToolbarExtender& Delegate) {
		return Delegate.IsBoundToObject(this);
	});
	// Only the extender built last is held in Extender, so only that one is taken out of the
	// manager here.
	AnimationEditorModule.GetToolBarExtensibilityManager()->RemoveExtender(Extender);
}

TSharedRef<FExtender> FZEVAnimationToolbarExtensionHelper::GetToolbarExtender(
	const TSharedRef<FUICommandList> CommandList, TSharedRef<IAnimationEditor> InAnimationEditor)
{
	// Called once per editor as it builds its toolbar; each call replaces both Extender and
	// AnimationEditor with that editor's.
	Extender = MakeShared<FExtender>();
	AnimationEditor = InAnimationEditor;
	// The button remembers its own editor: the member above follows whichever editor built its
	// toolbar last, and another editor's menu must not export that one's animation.
	Extender->AddToolBarExtension(TEXT("Asset"), EExtensionHook::After, CommandList,
		FToolBarExtensionDelegate::CreateRaw(this,
			&FZEVAnimationToolbarExtensionHelper::HandleAddWeftaExtenderToToolbar,
			TWeakPtr<IAnimationEditor>(InAnimationEditor)));
	// The extender is also kept in the member, so the last one built can be removed on
	// unsubscribe.
	return Extender.ToSharedRef();
}

void FZEVAnimationToolbarExtensionHelper::HandleAddWeftaExtenderToToolbar(
	FToolBarBuilder& Builder, TWeakPtr<IAnimationEditor> Editor)
{
	// The empty FUIAction means a click only opens the menu. The menu is generated anew each time
	// it opens.
	Builder.AddComboButton(FUIAction(),
		FOnGetContent::CreateRaw(this, &FZEVAnimationToolbarExtensionHelper::GenerateAnimationMenu, Editor),
		LOCTEXT("ZEVWeftaExportPose", "Wefta"), LOCTEXT("ZEVWeftaExportPoseTooltip", "..."),
		FSlateIcon(FZEVWeftaEditorStyle::GetStyleSetName(), TEXT("ZEVWeftaEditorButton.OpenPluginWindow")), false,
		NAME_None);
}

TSharedRef<SWidget> FZEVAnimationToolbarExtensionHelper::GenerateAnimationMenu(TWeakPtr<IAnimationEditor> Editor)
{
	// The first argument makes the menu close after an entry is chosen.
	FMenuBuilder MenuBuilder(true, nullptr, nullptr, false, &FAppStyle::Get());
	const TSharedPtr<IAnimationEditor> PinnedEditor = Editor.Pin();
	if (!PinnedEditor)
	{
		// The editor has closed, so the menu is empty.
		return MenuBuilder.MakeWidget();
	}

	// Read once, as the menu opens: the entry does not follow later changes of the editor.
	const TSharedRef<IPersonaToolkit> Toolkit = PinnedEditor->GetPersonaToolkit();
	const USkeleton* Skeleton = Toolkit->GetSkeleton();
	// The preview mesh is preferred; the editor's own mesh is used only when no preview mesh is
	// set.
	const USkeletalMesh* Mesh = Toolkit->GetPreviewMesh() ? Toolkit->GetPreviewMesh() : Toolkit->GetMesh();
	const UAnimationAsset* Animation = Toolkit->GetAnimationAsset();
	// For example, a sequence with a skeleton and a mesh enables the entry. A missing skeleton or
	// mesh, or any asset that is neither a sequence nor a pose asset, disables it.
	const bool bCanExport = Skeleton && Mesh && (Cast<UAnimSequence>(Animation) || Cast<UPoseAsset>(Animation));

	const FUIAction ExportAction(
		FExecuteAction::CreateRaw(
			this, &FZEVAnimationToolbarExtensionHelper::ExportSkeletalMeshAsWefta, bShowInScene, Editor),
		FCanExecuteAction::CreateLambda([bCanExport]() {
			return bCanExport;
		}),
		EUIActionRepeatMode::RepeatDisabled);

	MenuBuilder.BeginSection(TEXT("Export"), LOCTEXT("ZEVWeftaSavePoseSection", "Export Pose"));
	MenuBuilder.AddSubMenu(LOCTEXT("ZEVWeftaExportTypeSelection", "As Wefta"),
		LOCTEXT("ZEVWeftaExportTypeSelectionTooltip", "Export Additional SkeletalMeshes As Wefta"),
		FNewMenuDelegate::CreateLambda([ExportAction](FMenuBuilder& SubMenuBuilder) {
			SubMenuBuilder.AddMenuEntry(LOCTEXT("ZEVWeftaExportPoseAsSkeletalMesh", "Skeletal Mesh"),
				LOCTEXT("ZEVWeftaExportPoseAsSkeletalMeshTooltip",
					"Export Additional SkeletalMeshes to Single SkeletalMesh."),
				FSlateIcon(), ExportAction, NAME_None, EUserInterfaceActionType::Button);
		}),
		false, FSlateIcon(), true);
	MenuBuilder.EndSection();
	return MenuBuilder.MakeWidget();
}

void FZEVAnimationToolbarExtensionHelper::ExportSkeletalMeshAsWefta(
	bool bInShowInScene, TWeakPtr<IAnimationEditor> Editor)
{
	(void)bInShowInScene;
	const TSharedPtr<IAnimationEditor> PinnedEditor = Editor.Pin();
	if (!PinnedEditor)
	{
		return;
	}
	const TSharedRef<IPersonaToolkit> Toolkit = PinnedEditor->GetPersonaToolkit();
	const TSharedRef<IPersonaPreviewScene> PreviewScene = Toolkit->GetPreviewScene();
	// Every input comes from the same editor the menu belongs to: its skeleton, the skeletal mesh
	// components below its preview actor, and its preview animation and mesh component.
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog =
		SNew(SkeletalMeshWeftaExportDialog)
			.Title(LOCTEXT("ZEVWeftaExportTitle", "ZEVWefta Exporter"))
			.BaseSkeleton(Toolkit->GetSkeleton())
			.TargetComponents(GetPersonaSkeletalMeshComponents(Editor))
			.AnimationAsset(PreviewScene->GetPreviewAnimationAsset())
			.PreviewSkelMeshComponent(PreviewScene->GetPreviewMeshComponent());
	// The result is ignored; the dialog reports its own failures.
	Dialog->ShowModal();
}

// Returns an empty array when the editor has closed, the preview scene has no actor, or the actor
// has no root.
TArray<USkeletalMeshComponent*> FZEVAnimationToolbarExtensionHelper::GetPersonaSkeletalMeshComponents(
	const TWeakPtr<IAnimationEditor>& Editor)
{
	TArray<USkeletalMeshComponent*> Result;
	const TSharedPtr<IAnimationEditor> PinnedEditor = Editor.Pin();
	if (!PinnedEditor)
	{
		return Result;
	}
	const AActor* Actor = PinnedEditor->GetPersonaToolkit()->GetPreviewScene()->GetActor();
	const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
	if (Root == nullptr)
	{
		return Result;
	}
	TArray<USceneComponent*> Descendants;
	// true collects descendants at every depth. The root itself is not among them, so a skeletal
	// mesh root is left out.
	Root->GetChildrenComponents(true, Descendants);
	for (USceneComponent* Descendant : Descendants)
	{
		if (USkeletalMeshComponent* SkeletalMeshComponent = Cast<USkeletalMeshComponent>(Descendant))
		{
			Result.Add(SkeletalMeshComponent);
		}
	}
	return Result;
}

#undef LOCTEXT_NAMESPACE
