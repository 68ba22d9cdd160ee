// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Export/ZEVAnimationToolbarExtensionHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class FSlateStyleSet;
class IAnimationEditor;
class SWidget;
class SWindow;
class UAnimSequence;
class UAnimationAsset;
class UPackage;
class UPoseAsset;
class USkeletalMesh;
class USkeleton;

// Lets the tests reach the extension's private members (the static-mesh road has no menu).
struct FZEVAnimationToolbarExtensionTestAccess
{
	static void ExportStaticMeshAsWefta(FZEVAnimationToolbarExtensionHelper& Extension, bool bShowInScene)
	{
		Extension.ExportStaticMeshAsWefta(bShowInScene);
	}
	static const TArray<USceneComponent*>& DisplayedComponents(const FZEVAnimationToolbarExtensionHelper& Extension)
	{
		return Extension.DisplayedComponents;
	}
};

namespace ZEVWeftaExportTests
{
// The editor around animation editors: the UI application with an application style, the editor
// engine, the editor module (whose extension gives every animation editor its "Wefta" button),
// and a modal responder that records every dialog and hands each modal window to
// OnModalWindow (which presses "Export" unless a test says otherwise).
class FAnimationExportTest : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// A built project mesh on the shared skeleton (Root, Spine 10 above it): one triangle per
	// section at height Z + section, every vertex fully on Spine. Without a model the mesh has
	// bones only (as one never saved).
	USkeletalMesh* MakeMesh(const TCHAR* Name, int32 NumSections, float Z, bool bWithModel = true);
	// A sequence of NumFrames frames at 30 per second with a Spine track, previewed on a mesh.
	UAnimSequence* MakeSequence(const TCHAR* Name, int32 NumFrames);
	// A pose asset whose first pose turns Spine, previewed on a mesh.
	UPoseAsset* MakePoseAsset(const TCHAR* Name);
	// The skeleton's additional preview meshes (a preview mesh collection of these).
	void SetAdditionalMeshes(std::initializer_list<USkeletalMesh*> Meshes);
	TSharedRef<IAnimationEditor> OpenEditor(UAnimationAsset* Asset);
	// Opens the editor's "Wefta" menu and its "As Wefta" sub-menu; the "Skeletal Mesh" entry's
	// text, or null when the menu has no such entry. The menu stays open until the next one opens.
	TSharedPtr<SWidget> OpenSkeletalMeshEntry(const TSharedRef<IAnimationEditor>& Editor);
	// The dialogs asked since the last call, as "Kind|Title|Message".
	std::vector<std::string> TakeDialogs();
	// Presses the button with that text in the window.
	static void Press(const TSharedRef<SWindow>& Window, const TCHAR* Button);

	std::function<void(const TSharedRef<SWindow>&)> OnModalWindow;
	UPackage* Package = nullptr;
	USkeleton* Skeleton = nullptr;
	USkeletalMesh* PreviewMesh = nullptr;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
	std::vector<std::string> Dialogs;
	TSharedPtr<SWidget> OpenMenu;
};

std::string Readable(const FString& Text);
} // namespace ZEVWeftaExportTests
