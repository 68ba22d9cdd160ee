// Copyright ZEV. All Rights Reserved.

#include "Components/DynamicMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "IDetailsView.h"
#include "Selection.h"
#include "UDynamicMesh.h"

using namespace ZevWeftaCore;

TArray<USceneComponent*> FZEVWeftaEditor::GetComponentsOfType(int32 ObjectType) const
{
	const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType);
	return Components ? *Components : TArray<USceneComponent*>();
}

TSharedPtr<SEditorViewport> FZEVWeftaEditor::GetPreviewViewport()
{
	// The viewport tab and its viewports come with the preview viewport widget; until then the
	// window has none, and building or removing preview components does nothing.
	return nullptr;
}

FZEVWeftaObjectStats FZEVWeftaEditor::GetObjectStats(int32 ObjectType)
{
	if (!ObjectComponents.Contains(ObjectType))
	{
		return FZEVWeftaObjectStats();
	}
	return ObjectStats.FindOrAdd(ObjectType);
}

void FZEVWeftaEditor::BuildPreviewMeshes(int32 ObjectType, const SurfaceMesh& Mesh)
{
	(void)ObjectType;
	(void)Mesh;
	if (!GetPreviewViewport())
	{
		return;
	}
}

void FZEVWeftaEditor::RemoveObjectComponent(int32 ObjectType, USceneComponent* Component)
{
	if (!GetPreviewViewport())
	{
		return;
	}
	if (TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType))
	{
		Components->Remove(Component);
	}
	UpdateObjectStats(ObjectType);
	check(WeftaTreeWidget.IsValid());
	WeftaTreeWidget->RebuildTree();

	// A removed component's actor is gone: the selection, the details view and the editor's
	// selection must not keep referring to it.
	if (SelectedComponents.Contains(Component))
	{
		TArray<USceneComponent*> RemainingSelection = SelectedComponents;
		RemainingSelection.Remove(Component);
		SetSelectedComponents(RemainingSelection, true);
	}
}

void FZEVWeftaEditor::ResetObjectComponents(int32 ObjectType)
{
	if (const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType))
	{
		const TArray<USceneComponent*> ComponentsToRemove = *Components;
		for (USceneComponent* Component : ComponentsToRemove)
		{
			RemoveObjectComponent(ObjectType, Component);
		}
	}
}

void FZEVWeftaEditor::UpdateObjectStats(int32 ObjectType)
{
	if (ObjectType == int32(WeftaObjectType::Invalid))
	{
		UE_LOG(LogTemp, Log, TEXT("UpdateObjectStats::InObjectType is Invalid"));
		return;
	}
	const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType);
	if (!Components)
	{
		return;
	}
	FZEVWeftaObjectStats& Stats = ObjectStats.FindOrAdd(ObjectType);
	Stats = FZEVWeftaObjectStats();
	for (USceneComponent* Component : *Components)
	{
		++Stats.ComponentCount;
		if (Component && Component->GetClass() == UDynamicMeshComponent::StaticClass())
		{
			const UDynamicMesh* DynamicMesh = static_cast<UDynamicMeshComponent*>(Component)->GetDynamicMesh();
			if (DynamicMesh)
			{
				Stats.TriangleCount += DynamicMesh->GetMeshRef().TriangleCount();
				Stats.VertexCount += DynamicMesh->GetMeshRef().VertexCount();
			}
		}
	}
}

void FZEVWeftaEditor::SetSelectedComponents(TArray<USceneComponent*> Components, bool bSyncViewportAndTree)
{
	if (GEditor)
	{
		GEditor->SelectNone(true, true);
	}
	SelectedComponents = MoveTemp(Components);
	TArray<UObject*> Objects;
	for (USceneComponent* Component : SelectedComponents)
	{
		if (GEditor)
		{
			GEditor->SelectObject(Component, true, true);
		}
		Objects.Add(Component);
	}
	if (DetailsView)
	{
		DetailsView->SetObjects(Objects, false, false);
	}
	if (bSyncViewportAndTree && WeftaTreeWidget.IsValid())
	{
		WeftaTreeWidget->SelectItemsByPredicate([this](const TSharedRef<IZEVWeftaTreeItem>& Item, bool& bInOutExpand) {
			(void)bInOutExpand;
			return SelectedComponents.Contains(Item->GetPreviewSceneComponent());
		});
	}
}

void FZEVWeftaEditor::FocusViewports()
{
	// Nothing to point at before the window has viewports.
}
