// Copyright ZEV. All Rights Reserved.

#include "Export/SkeletalMeshWeftaExportDialog.h"

#include "Animation/AnimSequence.h"
#include "Animation/AnimationAsset.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/SkeletalMesh.h"
#include "Export/ZEVWeftaExportLink.h"
#include "Export/ZEVWeftaExportOptions.h"
#include "Rendering/SkeletalMeshModel.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaEnums.h"
#include "WeftaMeshTypes.h"
#include "WeftaMessageTypes.h"
#include "ZEVWeftaClientComponent.h"

namespace
{
// Shows an OK-only modal message box with the given text; every failure the dialog reports to the
// user goes through it.
void ShowMessage(const TCHAR* Message)
{
	FMessageDialog::Open(EAppMsgType::Ok, FText::FromString(Message));
}

// Lends an animation asset another preview mesh and gives the previous one back when it ends.
class FScopedPreviewMesh
{
public:
	// The animation's current preview mesh is read before the lent one is set, so the destructor
	// puts back exactly what the user had, null included.
	FScopedPreviewMesh(UAnimationAsset* InAnimation, USkeletalMesh* LentMesh)
		: Animation(InAnimation)
		, PreviousMesh(InAnimation->GetPreviewMesh())
	{
		Animation->SetPreviewMesh(LentMesh);
	}
	~FScopedPreviewMesh() { Animation->SetPreviewMesh(PreviousMesh); }
	// Copying is deleted so that only one object restores the preview mesh; a copy would set it
	// back a second time when it ends.
	FScopedPreviewMesh(const FScopedPreviewMesh&) = delete;
	FScopedPreviewMesh& operator=(const FScopedPreviewMesh&) = delete;

private:
	UAnimationAsset* Animation;
	USkeletalMesh* PreviousMesh;
};

// What the surface-mesh conversion reads: an imported model with at least one LOD model.
bool HasModelData(const USkeletalMesh* Mesh)
{
	// A null mesh, a mesh without an imported model, or a model with zero LOD models all give
	// false.
	const FSkeletalMeshModel* Model = Mesh ? Mesh->GetImportedModel() : nullptr;
	return Model != nullptr && Model->LODModels.Num() > 0;
}
}

SkeletalMeshWeftaExportDialog::~SkeletalMeshWeftaExportDialog() = default;

void SkeletalMeshWeftaExportDialog::Construct(const FArguments& InArgs)
{
	// The option object is filled from the arguments before the base dialog is built, because
	// ShowOptions then displays that filled object.
	ExportOption = NewObject<UZEVSkeletalMeshWeftaExportOption>(GetTransientPackage());
	ExportOption->targetComponents = InArgs._TargetComponents;
	ExportOption->animationAsset = InArgs._AnimationAsset.Get();
	ExportOption->baseSkeleton = InArgs._BaseSkeleton.Get();
	ExportOption->previewSkelMeshComponent = InArgs._PreviewSkelMeshComponent.Get();

	ZEVWeftaExportDialog::Construct(ZEVWeftaExportDialog::FArguments().Title(InArgs._Title));
	ShowOptions(ExportOption);
}

// Blocks until the window closes. It returns Cancel only when Export returned false; the Cancel
// button, a failed validation and every other failed export still return Ok.
EAppReturnType::Type SkeletalMeshWeftaExportDialog::ShowModal()
{
	GEditor->EditorAddModalWindow(StaticCastSharedRef<SWindow>(AsShared()));
	return bNothingSentForMissingModel ? EAppReturnType::Cancel : EAppReturnType::Ok;
}

// The animation is checked first, so with both fields null only the animation message appears.
bool SkeletalMeshWeftaExportDialog::ValidatePackage()
{
	if (ExportOption->animationAsset == nullptr)
	{
		ShowMessage(TEXT("Unable to export. Source Animation is Null."));
		return false;
	}
	if (ExportOption->baseSkeleton == nullptr)
	{
		ShowMessage(TEXT("Unable to export. Source BaseSkeleton is Null."));
		return false;
	}
	return true;
}

// Any button closes the window; only Ok with both fields set runs the export.
FReply SkeletalMeshWeftaExportDialog::OnButtonClick(EAppReturnType::Type ButtonID)
{
	if (ButtonID == EAppReturnType::Ok && ValidatePackage())
	{
		bNothingSentForMissingModel = !Export();
	}
	CloseWindow();
	return FReply::Handled();
}

// Returns false only in one case: a client was found and the joint animation was built, but the
// merged mesh has no model data. Every other way out returns true, including failures that were
// shown to the user and sent nothing.
bool SkeletalMeshWeftaExportDialog::Export()
{
	bool bMetaHuman = false;
	// LOD 0 of the components is merged; the call sets bMetaHuman when any source mesh carries the
	// MetaHuman metadata key.
	ConvertedSkeletalMesh = ZEVEditorUtils::ConvertSkeletalMeshesToSingleSkeletalMesh(
		ExportOption->targetComponents, 0, ExportOption->baseSkeleton, bMetaHuman);
	if (ConvertedSkeletalMesh == nullptr)
	{
		ShowMessage(TEXT(
			"Unable to export. Please check [Preview Scene Setting]->[Additional Meshes]->[Skeletal Meshes] elements"));
		return true;
	}
	// A chosen reference skeleton replaces the merged mesh's skeleton, and the reference skeleton
	// is rebuilt from it.
	if (ExportOption->refSkeleton)
	{
		ConvertedSkeletalMesh->SetSkeleton(ExportOption->refSkeleton);
		ConvertedSkeletalMesh->GetRefSkeleton().RebuildRefSkeleton(ExportOption->refSkeleton, false);
	}

	// The conversions read the asset's preview mesh, so the merged mesh stands in for the time of
	// the export; the user's own preview mesh comes back on every way out.
	UAnimationAsset* Animation = ExportOption->animationAsset;
	const FScopedPreviewMesh MergedPreview(Animation, ConvertedSkeletalMesh);

	bool bModuleLoaded = false;
	UZEVWeftaClientComponent* Client = UE::ZEVWeftaEditor::Export::FindOpenWindowClient(bModuleLoaded);
	// Without the module, nothing is sent and no message is shown here.
	if (!bModuleLoaded)
	{
		return true;
	}
	if (Client == nullptr)
	{
		ShowMessage(TEXT("Unable to export. Please open WeftaEditor."));
		return true;
	}

	ZevWeftaCore::JointAnimation JointAnimation;
	// Only sequences and pose assets fill JointAnimation; any other asset type leaves it empty.
	if (const UAnimSequence* Sequence = Cast<UAnimSequence>(Animation))
	{
		ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(Sequence, &JointAnimation);
	}
	else if (const UPoseAsset* PoseAsset = Cast<UPoseAsset>(Animation))
	{
		ZEVEditorUtils::ConvertPoseAssetToJointAnimation(
			PoseAsset, ExportOption->previewSkelMeshComponent, &JointAnimation);
	}
	// The conversion has told the user that the mesh cannot be read; an avatar without a mesh
	// would only mislead the design application.
	if (!HasModelData(ConvertedSkeletalMesh))
	{
		return false;
	}
	// Set after the model check, so the flag travels with the data that is actually sent.
	JointAnimation.bFromMetahuman = bMetaHuman;
	ZevWeftaCore::ObjectTypeInfo Info;
	Info.ObjectType = ZevWeftaCore::WeftaObjectType::Avatar;
	Info.DataType = ZevWeftaCore::WeftaDataType::JointAnimationData;
	// The send is not awaited; the dialog closes right after this returns.
	Client->SendData(ZevWeftaCore::WeftaMessage::ExportJointAnimation, Info, JointAnimation);
	return true;
}

void SkeletalMeshWeftaExportDialog::CloseWindow()
{
	RequestDestroyWindow();
}
