// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVEditorToolkit.h"

class FTabManager;
class SEditorViewport;
class USceneComponent;

namespace ZevWeftaCore
{
struct SurfaceMesh;
}

// The mesh statistics of one object type, as the viewport's overlay shows them.
struct FZEVWeftaObjectStats
{
	// Entries in the type's component list.
	int32 ComponentCount = 0;
	// Triangles and vertices of the type's skeletal and dynamic mesh components.
	int32 TriangleCount = 0;
	int32 VertexCount = 0;
};

// What the Wefta editor window offers its tree and its viewport: the preview components per
// object type (a WeftaObjectType value), their statistics, building and removing them, focusing
// the viewports and the selection they share. The tree and the viewport know the window only
// through this interface.
class IZEVWeftaEditor : public FZEVEditorToolkit
{
public:
	DECLARE_MULTICAST_DELEGATE(FOnWeftaEditorEvent);
	DECLARE_MULTICAST_DELEGATE(FOnWeftaEditorClosed);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnTabSpawnersChanged, const TSharedRef<FTabManager>&);

	// A copy of the type's component list; empty for a type that never had components.
	virtual TArray<USceneComponent*> GetComponentsOfType(int32 ObjectType) const = 0;
	// The first viewport of the window's viewport tab; null before that tab exists.
	virtual TSharedPtr<SEditorViewport> GetPreviewViewport() = 0;
	// The type's statistics; zeros for a type without a component list.
	virtual FZEVWeftaObjectStats GetObjectStats(int32 ObjectType) = 0;
	// Builds the preview component of one received surface mesh and files it under the type.
	virtual void BuildPreviewMeshes(int32 ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh) = 0;
	// Takes one component out of the preview and out of the type's list.
	virtual void RemoveObjectComponent(int32 ObjectType, USceneComponent* Component) = 0;
	// Points every viewport at the components selected in the tree.
	virtual void FocusViewports() = 0;
	virtual void EditorHook() = 0;
	virtual TArray<USceneComponent*> GetSelectedComponents() const = 0;
	// Replaces the selection; with bSyncViewportAndTree the viewport redraws and the tree selects
	// the matching items.
	virtual void SetSelectedComponents(TArray<USceneComponent*> Components, bool bSyncViewportAndTree) = 0;

	virtual FOnWeftaEditorEvent& OnWeftaEditorEvent() { return WeftaEditorEvent; }
	virtual FOnWeftaEditorClosed& OnWeftaEditorClosed() { return WeftaEditorClosed; }
	virtual FOnTabSpawnersChanged& OnTabSpawnersRegistered() { return TabSpawnersRegistered; }
	virtual FOnTabSpawnersChanged& OnTabSpawnersUnregistered() { return TabSpawnersUnregistered; }

	FText GetToolkitName() const override { return FText::FromString(TEXT("ZEV/DW Wefta Editor")); }
	FText GetToolkitToolTipText() const override { return FText::FromString(TEXT("ZEV/DW Wefta Editor")); }

protected:
	FOnWeftaEditorEvent WeftaEditorEvent;
	FOnWeftaEditorClosed WeftaEditorClosed;
	FOnTabSpawnersChanged TabSpawnersRegistered;
	FOnTabSpawnersChanged TabSpawnersUnregistered;
};
