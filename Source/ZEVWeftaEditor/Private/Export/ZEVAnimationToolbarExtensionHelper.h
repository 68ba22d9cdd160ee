// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVWeftaToolbarExtensionHelper.h"

class FToolBarBuilder;
class IAnimationEditor;
class SWidget;
class USceneComponent;
class USkeletalMeshComponent;
class UStaticMesh;

// Puts a "Wefta" combo button into the toolbar of every animation editor. Its menu sends the
// skeletal meshes attached to the editor's preview mesh, merged into one, with the edited
// animation sequence or pose asset to the design application (through the skeletal-mesh export
// dialog). Each toolbar's button acts on the editor that toolbar belongs to, so with several
// editors open every menu exports its own animation.
class ZEVWEFTAEDITOR_API FZEVAnimationToolbarExtensionHelper : public IZEVWeftaToolbarExtensionHelper
{
public:
	FZEVAnimationToolbarExtensionHelper() = default;
	FZEVAnimationToolbarExtensionHelper(const FZEVAnimationToolbarExtensionHelper&) = default;
	FZEVAnimationToolbarExtensionHelper& operator=(const FZEVAnimationToolbarExtensionHelper&) = default;
	~FZEVAnimationToolbarExtensionHelper() override = default;

	// Registers with the engine's animation editor module, whose editors then ask for the extender
	// each time they build their toolbar.
	void SubscribeExtender() override;
	void UnsubscribeExtender() override;
	TSharedRef<FExtender> GetToolbarExtender(
		const TSharedRef<FUICommandList> CommandList, TSharedRef<IAnimationEditor> InAnimationEditor) override;

private:
	friend struct FZEVAnimationToolbarExtensionTestAccess;

	void HandleAddWeftaExtenderToToolbar(FToolBarBuilder& Builder, TWeakPtr<IAnimationEditor> Editor);
	// Built each time the menu opens, from what the editor holds at that moment.
	TSharedRef<SWidget> GenerateAnimationMenu(TWeakPtr<IAnimationEditor> Editor);
	// Opens the skeletal-mesh export dialog for the editor's preview; nothing when it is closed.
	void ExportSkeletalMeshAsWefta(bool bInShowInScene, TWeakPtr<IAnimationEditor> Editor);
	// The skeletal mesh components at any depth below the editor's preview actor, in the engine's order.
	static TArray<USkeletalMeshComponent*> GetPersonaSkeletalMeshComponents(const TWeakPtr<IAnimationEditor>& Editor);

	// The static-mesh road, which no menu reaches: the same components frozen in their current
	// pose as one transient static mesh, shown in a dialog of its own. It acts on the editor
	// whose toolbar was built last.
	void ExportStaticMeshAsWefta(bool bInShowInScene);
	void DisplayMeshInScene(USceneComponent* Component, FTransform Transform);
	UStaticMesh* ConvertAdditionalMeshes();

	// The animation editor whose toolbar was built last (the static-mesh road's editor).
	TWeakPtr<IAnimationEditor> AnimationEditor;
	// What DisplayMeshInScene placed into the preview scene.
	TArray<USceneComponent*> DisplayedComponents;
	bool bShowInScene = false;
};
