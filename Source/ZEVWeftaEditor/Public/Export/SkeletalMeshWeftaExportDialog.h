// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Export/ZEVWeftaExportDialog.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UAnimationAsset;
class UDebugSkelMeshComponent;
class USkeletalMesh;
class USkeletalMeshComponent;
class USkeleton;
class UZEVSkeletalMeshWeftaExportOption;

// The skeletal-mesh export: shows what the animation editor provided and, on "Export", merges the
// preview's additional meshes into one, converts the animation sequence or pose asset into a
// joint animation carrying that mesh and sends it to the design application through the open
// Wefta editor window.
class ZEVWEFTAEDITOR_API SkeletalMeshWeftaExportDialog : public ZEVWeftaExportDialog
{
public:
	SLATE_BEGIN_ARGS(SkeletalMeshWeftaExportDialog) {}
	SLATE_ARGUMENT(FText, Title)
	SLATE_ARGUMENT(TWeakObjectPtr<USkeleton>, BaseSkeleton)
	SLATE_ARGUMENT(TWeakObjectPtr<UAnimationAsset>, AnimationAsset)
	SLATE_ARGUMENT(TArray<USkeletalMeshComponent*>, TargetComponents)
	SLATE_ARGUMENT(TWeakObjectPtr<UDebugSkelMeshComponent>, PreviewSkelMeshComponent)
	SLATE_END_ARGS()

	SkeletalMeshWeftaExportDialog() = default;
	~SkeletalMeshWeftaExportDialog() override;

	void Construct(const FArguments& InArgs);

	// Ok once the window has closed, also after a cancel or a failure the user was told about;
	// Cancel when the converted mesh had no model data to send, so nothing went out.
	EAppReturnType::Type ShowModal() override;

	// The merged mesh of the last export; null before one.
	USkeletalMesh* GetConvertedSkeletalMesh() const { return ConvertedSkeletalMesh; }
	// The options the dialog shows; kept from garbage collection only while the window is open.
	UZEVSkeletalMeshWeftaExportOption* GetExportOption() const { return ExportOption; }

protected:
	bool ValidatePackage() override;
	FReply OnButtonClick(EAppReturnType::Type ButtonID) override;

private:
	// Merges, converts and sends; false when the mesh had no model data and nothing was sent.
	bool Export();
	void CloseWindow();

	UZEVSkeletalMeshWeftaExportOption* ExportOption = nullptr;
	USkeletalMesh* ConvertedSkeletalMesh = nullptr;
	bool bNothingSentForMissingModel = false;
};
