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
// The assets of an animation editor's preview, in a package of the test's own: a skeleton
// (Root, Spine 10 above it) with its preview mesh, further meshes on it, animations of it and its
// additional preview meshes.
struct FExportTestAssets
{
	FExportTestAssets();
	~FExportTestAssets();
	FExportTestAssets(const FExportTestAssets&) = delete;
	FExportTestAssets& operator=(const FExportTestAssets&) = delete;

	// A built project mesh on the skeleton: one triangle per section at height Z + section, every
	// vertex fully on Spine, each section with a material of its own. Without a model the mesh has bones only (as one never saved).
	USkeletalMesh* MakeMesh(const TCHAR* Name, int32 NumSections, float Z, bool bWithModel = true);
	// A sequence of NumFrames frames at 30 per second with a Spine track, previewed on the
	// preview mesh.
	UAnimSequence* MakeSequence(const TCHAR* Name, int32 NumFrames);
	// A pose asset whose first pose moves Spine, previewed on the preview mesh.
	UPoseAsset* MakePoseAsset(const TCHAR* Name);
	// The skeleton's additional preview meshes (a preview mesh collection of these).
	void SetAdditionalMeshes(std::initializer_list<USkeletalMesh*> Meshes);

	UPackage* Package = nullptr;
	USkeleton* Skeleton = nullptr;
	USkeletalMesh* PreviewMesh = nullptr;
};

TSharedRef<IAnimationEditor> OpenAnimationEditor(UAnimationAsset* Asset);
// Opens the editor's "Wefta" menu (kept in OpenMenu until the next) and its "As Wefta" sub-menu;
// the "Skeletal Mesh" entry's text, or null when the menu has no such entry.
TSharedPtr<SWidget> OpenSkeletalMeshEntry(const TSharedRef<IAnimationEditor>& Editor, TSharedPtr<SWidget>& OpenMenu);
// Presses the button with that text in the window.
void Press(const TSharedRef<SWindow>& Window, const TCHAR* Button);
std::string Readable(const FString& Text);

// The editor around animation editors: the UI application with an application style, the editor
// engine, the editor module (whose extension gives every animation editor its "Wefta" button),
// and a modal responder that records every dialog and hands each modal window to OnModalWindow
// (which presses "Export" unless a test says otherwise).
class FAnimationExportTest : public testing::Test, public FExportTestAssets
{
protected:
	void SetUp() override;
	void TearDown() override;

	TSharedRef<IAnimationEditor> OpenEditor(UAnimationAsset* Asset) { return OpenAnimationEditor(Asset); }
	TSharedPtr<SWidget> OpenSkeletalMeshEntry(const TSharedRef<IAnimationEditor>& Editor)
	{
		return ZEVWeftaExportTests::OpenSkeletalMeshEntry(Editor, OpenMenu);
	}
	// The dialogs asked since the last call, as "Kind|Title|Message".
	std::vector<std::string> TakeDialogs();

	std::function<void(const TSharedRef<SWindow>&)> OnModalWindow;
	TSharedPtr<FSlateStyleSet> ApplicationStyle;
	std::vector<std::string> Dialogs;
	TSharedPtr<SWidget> OpenMenu;
};
} // namespace ZEVWeftaExportTests
