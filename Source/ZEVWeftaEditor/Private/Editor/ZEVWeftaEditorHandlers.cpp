// Copyright ZEV. All Rights Reserved.

#include "Dialogs/Dialogs.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Misc/MessageDialog.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "ZEVWeftaClientComponent.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaEditor"

using namespace ZevWeftaCore;

// The type's previous components are cleared first, so each received mesh replaces what was shown
// for its type. Garment and avatar meshes set their flag and advance the notification to step 2,
// while any other type sets neither flag.
void FZEVWeftaEditor::HandleSurfaceMesh(int32 ObjectType, const SurfaceMesh& Mesh)
{
	ResetObjectComponents(ObjectType);

	if (ObjectType == int32(WeftaObjectType::Garment))
	{
		bGarmentReceived = true;
		SetProgressNotification(FText::FromString(TEXT("Creating Garment Component")), 2, -1);
	}
	else if (ObjectType == int32(WeftaObjectType::Avatar))
	{
		bAvatarReceived = true;
		SetProgressNotification(FText::FromString(TEXT("Creating Avatar Component")), 2, -1);
	}

	// A mesh without surfaces only clears what was shown for its type.
	if (!Mesh.Surfaces.empty())
	{
		BuildPreviewMeshes(ObjectType, Mesh);
	}

	// RequestUpdate clears both flags. If a garment arrives first the notification stays open, and
	// it closes only when the avatar also arrives, whichever order they come in.
	if (bAvatarReceived && bGarmentReceived)
	{
		EndProgressNotification();
	}

	// A layout saved with the tree tab closed opens the window without a tree; the tab builds its
	// rows afresh when it is opened again.
	if (WeftaTreeWidget.IsValid())
	{
		WeftaTreeWidget->RebuildTree();
		WeftaTreeWidget->DeselectAll();
	}
}

// An empty animation reports the problem and closes the notification. Otherwise SaveWherePicked
// closes it after the path dialog, whether the user saves or cancels. The reference capture of
// Animation holds because the save runs before this method returns.
void FZEVWeftaEditor::HandleJointAnimation(int32 ObjectType, const JointAnimation& Animation)
{
	(void)ObjectType;
	SetProgressNotification(FText::FromString(TEXT("Create AnimSequence")), 2, -1);
	if (Animation.Frames.empty())
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			FText::FromString(TEXT("No joint animation is found in the source ZEV project.")),
			FText::FromString(TEXT("Joint Animation Import Error")));
		EndProgressNotification();
		return;
	}
	SaveWherePicked(TEXT("JointAnimation"), TEXT("JointAnimation"), TEXT("Choose New Joint Animation Location"),
		[&Animation](const FString& Path, const FString& Name) {
		ZEVEditorUtils::SaveAsAnimSequence(Path, Name, Animation);
	});
}

// Follows the same path as HandleJointAnimation, but without setting a progress step first.
void FZEVWeftaEditor::HandleMeshAnimation(int32 ObjectType, const MeshAnimation& Animation)
{
	(void)ObjectType;
	if (Animation.Frames.empty())
	{
		FMessageDialog::Open(EAppMsgType::Ok,
			FText::FromString(TEXT("No object animation is found in the source ZEV project.")),
			FText::FromString(TEXT("Geometry Cache Import Error")));
		EndProgressNotification();
		return;
	}
	SaveWherePicked(TEXT("GeometryCache"), TEXT("GeometryCacheLocation"), TEXT("Choose New GeometryCache Location"),
		[&Animation](const FString& Path, const FString& Name) {
		ZEVEditorUtils::SaveAsGeometryCache(Path, Name, Animation);
	});
}

void FZEVWeftaEditor::HandleObjectInfo(const SceneStatus& Status)
{
	// Keeps a copy of the most recent scene status; each call overwrites the previous one.
	LastSceneStatus = Status;
}

// A connect event does nothing. A disconnect closes any running notification before showing its
// message, so the progress indicator does not stay up.
void FZEVWeftaEditor::HandleConnectionState(bool bConnected)
{
	if (bConnected)
	{
		return;
	}
	EndProgressNotification();
	FMessageDialog::Open(
		EAppMsgType::Ok, FText::FromString(TEXT("There is no Wefta connection.\nPlease restart ZEV or DW.")));
}

void FZEVWeftaEditor::RequestUpdate()
{
	// Once the user ticks the checkbox, the choice is stored in the per-project editor ini under
	// "ZEVWefta", and the dialog stops showing.
	FSuppressableWarningDialog::FSetupInfo Info(
		LOCTEXT("ZEVWeftaUpdateWarningMessage",
			"Make sure to turn off simulation in ZEV\n"
			"Make sure to be in either Simulation Mode or UV Editor Mode in ZEV\n"
			"Make sure that no animation is being recorded in ZEV"),
		LOCTEXT("ZEVWeftaUpdateWarningTitle", "Warning"), TEXT("ZEVWefta"), GEditorPerProjectIni);
	Info.ConfirmText = LOCTEXT("ZEVWeftaUpdateWarningConfirm", "Ok");
	Info.CancelText = LOCTEXT("ZEVWeftaUpdateWarningCancel", "Cancel");
	Info.CheckBoxText = LOCTEXT("ZEVWeftaUpdateWarningCheckBox", "Don't ask me again");
	const int32 Result = int32(FSuppressableWarningDialog(Info).ShowModal());
	if (Result != 1 && Result != -1)
	{
		return;
	}

	BeginProgressNotification(5, FText::FromString(TEXT("Update Requested")), true);
	// Both flags are cleared before sending, so HandleSurfaceMesh keeps the notification open
	// until both the new garment and the new avatar have arrived.
	bAvatarReceived = false;
	bGarmentReceived = false;
	SetProgressNotification(FText::FromString(TEXT("Updating")), 1, -1);
	// The current Weld and Unified Material toggles travel with the request as packing options.
	ClientComponent->SendData(WeftaMessage::UpdateAll, PackingOptions{bWeld, bUnifiedMaterial});
}

void FZEVWeftaEditor::ToggleWeftaEnabled()
{
	bWeftaEnabled = !bWeftaEnabled;
	// Sends the state after flipping it, so the other side always receives the new value.
	ClientComponent->SendData(WeftaMessage::WeftaState, bWeftaEnabled);
}

#undef LOCTEXT_NAMESPACE
