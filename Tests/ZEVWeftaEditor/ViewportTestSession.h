// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "FakeWeftaEditor.h"
#include "TestTempFolder.h"

class AActor;
class FAdvancedPreviewScene;
class FSceneViewport;
class FSlateStyleSet;
class FZEVWeftaEditorViewportClient;
class SZEVWeftaEditorViewport;
class UDynamicMeshComponent;
class UGroomAsset;
class UMaterialInterface;
class UPrimitiveComponent;
class USceneComponent;

namespace UE::Geometry
{
class FDynamicMesh3;
}

namespace ZEVWeftaEditorTests
{
/**
 * The Wefta preview viewport in a played editor: the UI application with an application style
 * that has the overlay's text style, the editor engine, running analytics, the window's commands,
 * a temporary project, a preview scene, the window's test double and the viewport widget made as the viewport tab
 * makes it. Made in a test's SetUp and released in its TearDown.
 */
class FViewportTestSession
{
public:
	/** With bOwnProject false the caller has set up the project already. */
	explicit FViewportTestSession(bool bOwnProject = true);
	~FViewportTestSession();
	FViewportTestSession(const FViewportTestSession&) = delete;
	FViewportTestSession& operator=(const FViewportTestSession&) = delete;

	FSceneViewport& GetSceneViewport() const;
	FZEVWeftaEditorViewportClient& GetClient() const;

	/** Drops the session's (the only) reference to the window's test double. */
	void ReleaseEditor();

	/** Renders a frame, as the viewport does each frame it is shown. */
	void Draw() const;
	/** A click of the button at the pixel (release without a drag), with Control held when asked. */
	void Click(int32 X, int32 Y, bool bControl = false, const FKey& Button = EKeys::LeftMouseButton) const;
	/** A key press and release through the viewport. */
	void PressAndRelease(const FKey& Key) const;
	/** A pixel of the last frame that shows the component (its hit proxy names it); false when none does. */
	bool FindPixelOf(const UPrimitiveComponent* Component, FIntPoint& OutPixel) const;
	/** Pixels of the last frame that show the component. */
	int32 CountPixelsOf(const UPrimitiveComponent* Component) const;
	/** The texts of the overlay's lines, in order. */
	TArray<FString> GetOverlayLines() const;

	/** A flat material whose base colour is Color. */
	static UMaterialInterface* MakeColorMaterial(const FLinearColor& Color);
	/**
	 * A garment of one square facing the camera's starting view, SideLength long, centred at
	 * Center, drawn with one material.
	 */
	UDynamicMeshComponent* AddFacingSquare(const FVector& Center, double SideLength, UMaterialInterface* Material,
		const TArray<UGroomAsset*>& Grooms = {}) const;
	/** The square of AddFacingSquare as a mesh. */
	UE::Geometry::FDynamicMesh3 MakeFacingSquare(const FVector& Center, double SideLength) const;

	/** The project of the played editor, where screenshots go by default. */
	ZevWeftaCoreTests::FTestTempFolder Project;
	TSharedRef<FSlateStyleSet> ApplicationStyle;
	TSharedRef<FAdvancedPreviewScene> PreviewScene;
	/** The window's test double; ReleaseEditor lets it go, as a closing window goes. */
	TSharedPtr<FFakeWeftaEditor> Editor;
	TSharedPtr<SZEVWeftaEditorViewport> Viewport;
};
}
