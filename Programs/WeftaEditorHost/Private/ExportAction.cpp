// Copyright ZEV. All Rights Reserved.

// The export back to the design application as the user does it: an animation editor opened on a
// saved animation sequence (with other meshes of the avatar as the skeleton's additional preview
// meshes), its "Wefta" menu, "As Wefta", "Skeletal Mesh", and Export pressed in the dialog.

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "Engine/PreviewMeshCollection.h"
#include "Engine/SkeletalMesh.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "IAnimationEditor.h"
#include "IAnimationEditorModule.h"
#include "Misc/PackageName.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaSampleScene.h"
#include "WindowActions.h"

namespace
{
template <typename T>
T* LoadAsset(const FString& PackagePath)
{
	return LoadObject<T>(nullptr, *(PackagePath + TEXT(".") + FPackageName::GetLongPackageAssetName(PackagePath)));
}

/** Clicks the one widget with that text in Root; false when there is none or several. */
bool ClickText(const TSharedRef<SWidget>& Root, const TCHAR* Text)
{
	const TArray<TSharedRef<SWidget>> Found = FHeadlessUI::FindByText(Root, Text);
	return Found.Num() == 1 && FHeadlessUI::Click(Found[0]);
}

bool Export(FEditorHostSession& Session, const FString& SequencePath, const TArray<FString>& MeshPaths)
{
	// The export goes through the open window's link.
	if (!RequireWindow(TEXT("export")))
	{
		return false;
	}
	UAnimSequence* Sequence = LoadAsset<UAnimSequence>(SequencePath);
	USkeleton* Skeleton = Sequence ? Sequence->GetSkeleton() : nullptr;
	if (!Skeleton)
	{
		HostError(FString::Printf(TEXT("no animation sequence with a skeleton at %s"), *SequencePath));
		return false;
	}
	// The other meshes of the avatar go with the animation as the editor shows them, for this export.
	UPreviewMeshCollection* Collection = NewObject<UPreviewMeshCollection>(GetTransientPackage());
	Collection->Skeleton = Skeleton;
	for (const FString& MeshPath : MeshPaths)
	{
		USkeletalMesh* Mesh = LoadAsset<USkeletalMesh>(MeshPath);
		if (!Mesh)
		{
			HostError(FString::Printf(TEXT("no skeletal mesh at %s"), *MeshPath));
			return false;
		}
		Collection->SkeletalMeshes.AddDefaulted_GetRef().SkeletalMesh = Mesh;
	}
	UDataAsset* PreviousCollection = Skeleton->GetAdditionalPreviewSkeletalMeshes();
	Skeleton->SetAdditionalPreviewSkeletalMeshes(Collection);

	const TSharedRef<IAnimationEditor> Editor =
		FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"))
			.CreateAnimationEditor(EToolkitMode::Standalone, nullptr, Sequence);
	HostPrint(FString::Printf(TEXT("Animation editor opened on %s with %s as additional preview meshes"), *SequencePath,
		MeshPaths.IsEmpty() ? TEXT("no meshes") : *FString::Join(MeshPaths, TEXT(", "))));
	bool bChosen = false;
	const TArray<TSharedRef<const FMultiBlock>> Combos = Editor->GetToolbar()->FindBlocksByLabel(TEXT("Wefta"));
	if (Combos.Num() == 1)
	{
		const TSharedRef<SWidget> Menu = Combos[0]->BuildMenuWidget();
		Session.GetDialogs().SetModalWindowButton(TEXT("Export"));
		bChosen = ClickText(Menu, TEXT("As Wefta")) && ClickText(Menu, TEXT("Skeletal Mesh"));
		Session.GetDialogs().SetModalWindowButton(FString());
	}
	Session.RunFor(0.0);
	Editor->CloseWindow();
	Skeleton->SetAdditionalPreviewSkeletalMeshes(PreviousCollection);
	if (!bChosen)
	{
		HostError(TEXT("the animation editor's toolbar offers no \"Wefta\" > \"As Wefta\" > \"Skeletal Mesh\""));
		return false;
	}
	// What went: the animation's poses as the export converts them.
	ZevWeftaCore::JointAnimation Sent;
	ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, &Sent);
	HostPrint(
		FString::Printf(TEXT("Wefta > As Wefta > Skeletal Mesh: sent %d frames, %d joints per frame, poses %016llx"),
			int32(Sent.Frames.size()), Sent.Frames.empty() ? 0 : int32(Sent.Frames.front().Joints.size()),
			static_cast<unsigned long long>(ZevWeftaSample::ChecksumPoses(Sent))));
	return true;
}
} // namespace

TUniquePtr<IEditorHostAction> MakeExportAction(const FString& Argument, FString& OutError)
{
	TArray<FString> Paths;
	Argument.ParseIntoArray(Paths, TEXT("+"), true);
	if (Paths.IsEmpty() || Paths.ContainsByPredicate([](const FString& Path) {
			return !FPackageName::IsValidLongPackageName(Path);
		}))
	{
		OutError = TEXT("the argument is an animation sequence's package, then + and each further preview mesh's");
		return nullptr;
	}
	const FString Sequence = Paths[0];
	Paths.RemoveAt(0);
	return MakeUnique<FEditorHostStep>(TEXT("export=") + Argument, [Sequence, Paths](FEditorHostSession& Session) {
		return Export(Session, Sequence, Paths);
	});
}
