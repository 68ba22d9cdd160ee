// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/ZEVWeftaEditorInterface.h"

// A stand-in for the Wefta editor window behind IZEVWeftaEditor: it files components per object
// type as a test gives them, keeps the selection and the statistics a test sets, and records what
// the tree and the viewport ask of it. Removing a component takes every occurrence of it out of
// its type's list, as the window does; the hooks let a test add the window's other effects.
class FFakeWeftaEditor : public IZEVWeftaEditor
{
public:
	struct FRemoveCall
	{
		int32 ObjectType = 0;
		USceneComponent* Component = nullptr;
	};
	struct FSelectionCall
	{
		TArray<USceneComponent*> Components;
		bool bSyncViewportAndTree = false;
	};

	// Files a component under a type, as the window does once it built one.
	void AddComponent(int32 ObjectType, USceneComponent* Component)
	{
		ObjectComponents.FindOrAdd(ObjectType).Add(Component);
	}

	// IZEVWeftaEditor
	TArray<USceneComponent*> GetComponentsOfType(int32 ObjectType) const override
	{
		const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType);
		return Components ? *Components : TArray<USceneComponent*>();
	}
	TSharedPtr<SEditorViewport> GetPreviewViewport() override { return PreviewViewport; }
	FZEVWeftaObjectStats GetObjectStats(int32 ObjectType) override
	{
		++ObjectStatsRequests;
		const FZEVWeftaObjectStats* Stats = ObjectStats.Find(ObjectType);
		return Stats ? *Stats : FZEVWeftaObjectStats();
	}
	void BuildPreviewMeshes(int32 ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh) override
	{
		BuildCalls.Add(ObjectType);
		if (OnBuildPreviewMeshes)
		{
			OnBuildPreviewMeshes(ObjectType, Mesh);
		}
	}
	void RemoveObjectComponent(int32 ObjectType, USceneComponent* Component) override
	{
		RemoveCalls.Add(FRemoveCall{ObjectType, Component});
		if (TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType))
		{
			Components->Remove(Component);
		}
		if (OnRemoveObjectComponent)
		{
			OnRemoveObjectComponent(ObjectType, Component);
		}
	}
	void FocusViewports() override { ++FocusViewportsCount; }
	void EditorHook() override {}
	TArray<USceneComponent*> GetSelectedComponents() const override { return SelectedComponents; }
	void SetSelectedComponents(TArray<USceneComponent*> Components, bool bSyncViewportAndTree) override
	{
		SelectionCalls.Add(FSelectionCall{Components, bSyncViewportAndTree});
		SelectedComponents = MoveTemp(Components);
	}

	// IToolkit
	FName GetToolkitFName() const override { return TEXT("FakeWeftaEditor"); }
	FText GetBaseToolkitName() const override { return FText::FromString(TEXT("Fake Wefta Editor")); }
	FString GetWorldCentricTabPrefix() const override { return TEXT("Fake "); }
	FLinearColor GetWorldCentricTabColorScale() const override { return FLinearColor::White; }

	TMap<int32, TArray<USceneComponent*>> ObjectComponents;
	TMap<int32, FZEVWeftaObjectStats> ObjectStats;
	TArray<USceneComponent*> SelectedComponents;
	TSharedPtr<SEditorViewport> PreviewViewport;

	TArray<int32> BuildCalls;
	TArray<FRemoveCall> RemoveCalls;
	TArray<FSelectionCall> SelectionCalls;
	int32 FocusViewportsCount = 0;
	int32 ObjectStatsRequests = 0;

	TFunction<void(int32, const ZevWeftaCore::SurfaceMesh&)> OnBuildPreviewMeshes;
	TFunction<void(int32, USceneComponent*)> OnRemoveObjectComponent;
};
