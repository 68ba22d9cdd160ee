// Copyright ZEV. All Rights Reserved.

#include "Components/DynamicMeshComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorViewportClient.h"
#include "EditorViewportTabContent.h"
#include "Engine/SkeletalMesh.h"
#include "IDetailsView.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "Selection.h"
#include "UDynamicMesh.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVSkeletalMeshData.h"

using namespace ZevWeftaCore;

// Returns a copy, so callers may keep or change the result while the map changes. A type that was
// never given a list yields an empty array.
TArray<USceneComponent*> FZEVWeftaEditor::GetComponentsOfType(int32 ObjectType) const
{
	const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType);
	return Components ? *Components : TArray<USceneComponent*>();
}

TSharedPtr<SEditorViewport> FZEVWeftaEditor::GetPreviewViewport()
{
	return ViewportTabContent.IsValid() ? ViewportTabContent->GetFirstViewport() : nullptr;
}

// A type without a component list gets zeros and no stats entry. A type with a list whose stats
// were never computed gets a new zero entry from FindOrAdd.
FZEVWeftaObjectStats FZEVWeftaEditor::GetObjectStats(int32 ObjectType)
{
	if (!ObjectComponents.Contains(ObjectType))
	{
		return FZEVWeftaObjectStats();
	}
	return ObjectStats.FindOrAdd(ObjectType);
}

// A mesh with joints becomes a skeletal mesh and any other mesh becomes a dynamic mesh. The new
// component is appended to the type's list, and earlier components stay, so callers that want a
// replacement clear the type first, as HandleSurfaceMesh does.
void FZEVWeftaEditor::BuildPreviewMeshes(int32 ObjectType, const SurfaceMesh& Mesh)
{
	const TSharedPtr<SZEVWeftaEditorViewport> Viewport =
		StaticCastSharedPtr<SZEVWeftaEditorViewport>(GetPreviewViewport());
	if (!Viewport)
	{
		return;
	}

	USceneComponent* Component = nullptr;
	if (!Mesh.Joints.empty())
	{
		const TSharedPtr<FZEVSkeletalMeshData> Data = MakeShared<FZEVSkeletalMeshData>();
		Data->Name = TEXT("SkeletalMesh");
		ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(Mesh, Data->Name, Data.Get());
		// The builders refuse what the design application sent malformed; the type then shows
		// nothing, which the log explains.
		if (!Data->SkeletalMesh)
		{
			UE_LOG(LogTemp, Warning,
				TEXT("The skeletal mesh of object type %d could not be built; nothing is shown for it"), ObjectType);
			return;
		}
		Component = Viewport->AddSkeletalMeshToScene(Data->SkeletalMesh);
	}
	else
	{
		const TSharedPtr<FZEVDynamicMeshData> Data = MakeShared<FZEVDynamicMeshData>();
		Data->Name = TEXT("DynamicMesh");
		ZEVEditorUtils::SurfaceMeshToDynamicMeshData(Mesh, Data->Name, Data.Get());
		if (!Data->DynamicMesh.IsValid())
		{
			UE_LOG(LogTemp, Warning,
				TEXT("The dynamic mesh of object type %d could not be built; nothing is shown for it"), ObjectType);
			return;
		}
		// Materials and grooms are copied out of the built data in their stored order, because the
		// viewport takes plain arrays.
		TArray<UMaterialInterface*> Materials;
		for (const FZEVMaterialData& Material : Data->Materials)
		{
			Materials.Add(Material.Material);
		}
		TArray<UGroomAsset*> Grooms;
		for (UGroomAsset* Groom : Data->Grooms)
		{
			Grooms.Add(Groom);
		}
		Component = Viewport->AddDynamicMeshToScene(Data->DynamicMesh.Get(), Materials, Grooms);
	}
	// Only a component that actually reached the scene is recorded. A failed placement leaves both
	// the list and the stats unchanged.
	if (!Component)
	{
		UE_LOG(LogTemp, Warning, TEXT("The preview of object type %d could not be placed in the scene"), ObjectType);
		return;
	}
	// FindOrAdd creates the list on the type's first component. The stats are then recounted from
	// the whole list, not just incremented.
	ObjectComponents.FindOrAdd(ObjectType).Add(Component);
	UpdateObjectStats(ObjectType);
}

// The viewport is checked first: without it, nothing is removed from the scene, the list or the
// selection.
void FZEVWeftaEditor::RemoveObjectComponent(int32 ObjectType, USceneComponent* Component)
{
	const TSharedPtr<SZEVWeftaEditorViewport> Viewport =
		StaticCastSharedPtr<SZEVWeftaEditorViewport>(GetPreviewViewport());
	if (!Viewport)
	{
		return;
	}
	// Attached fur leaves the scene with its component; note it before the scene lets go of it.
	TArray<USceneComponent*> Leaving;
	if (Component)
	{
		Component->GetChildrenComponents(true, Leaving);
		Leaving.Add(Component);
	}
	// The children must be gathered before this call, because the scene lets go of them here.
	Viewport->RemoveComponentFromScene(Component);
	if (TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType))
	{
		// Remove drops every entry equal to this pointer. The list itself stays in the map even
		// when it becomes empty, so later stats read as zeros rather than as absent.
		Components->Remove(Component);
	}
	UpdateObjectStats(ObjectType);
	// Without a tree tab there are no rows to rebuild; a reopened tab lists what is left.
	if (WeftaTreeWidget.IsValid())
	{
		WeftaTreeWidget->RebuildTree();
	}

	// A removed component's actor is gone: the selection, the details view and the editor's
	// selection must not keep referring to it or to its fur.
	TArray<USceneComponent*> RemainingSelection = SelectedComponents;
	// RemoveAll returns how many entries it dropped. A count of zero means the selection never
	// touched the removed component or its fur, and the selection is left alone.
	const int32 Deselected = RemainingSelection.RemoveAll([&Leaving](const USceneComponent* Selected) {
		return Leaving.Contains(Selected);
	});
	if (Deselected > 0)
	{
		// Syncing is passed as true so that the tree drops the removed rows from its own selection
		// as well.
		SetSelectedComponents(RemainingSelection, true);
	}
}

void FZEVWeftaEditor::ResetObjectComponents(int32 ObjectType)
{
	if (const TArray<USceneComponent*>* Components = ObjectComponents.Find(ObjectType))
	{
		// The list is copied before the loop, because each RemoveObjectComponent call edits the
		// live array. Iterating that array directly would walk a container that is shrinking.
		const TArray<USceneComponent*> ComponentsToRemove = *Components;
		for (USceneComponent* Component : ComponentsToRemove)
		{
			RemoveObjectComponent(ObjectType, Component);
		}
	}
}

// Rebuilds the type's stats from scratch over its current list. A type without a list keeps
// whatever stats it had.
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
	// The stats are reset before summing, so repeated calls never double-count.
	Stats = FZEVWeftaObjectStats();
	for (USceneComponent* Component : *Components)
	{
		// Null entries are still counted as components. Only exact USkeletalMeshComponent and
		// UDynamicMeshComponent classes add triangles and vertices; subclasses of either add
		// nothing.
		++Stats.ComponentCount;
		if (Component && Component->GetClass() == USkeletalMeshComponent::StaticClass())
		{
			const USkeletalMesh* SkeletalMesh = static_cast<USkeletalMeshComponent*>(Component)->GetSkeletalMeshAsset();
			const FSkeletalMeshRenderData* RenderData =
				SkeletalMesh ? SkeletalMesh->GetResourceForRendering() : nullptr;
			if (RenderData && RenderData->LODRenderData.Num() > 0)
			{
				const FSkeletalMeshLODRenderData& FirstLOD = RenderData->LODRenderData[0];
				// Only the first LOD is counted. For example, sections of 100 and 50 triangles
				// give a TriangleCount of 150.
				for (const FSkelMeshRenderSection& Section : FirstLOD.RenderSections)
				{
					Stats.TriangleCount += int32(Section.NumTriangles);
				}
				Stats.VertexCount += int32(FirstLOD.GetNumVertices());
			}
		}
		else if (Component && Component->GetClass() == UDynamicMeshComponent::StaticClass())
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

// Components are taken by value, so dropping null entries never touches the caller's array. The
// editor selection is cleared first, so the new set replaces the old one rather than adding to it.
void FZEVWeftaEditor::SetSelectedComponents(TArray<USceneComponent*> Components, bool bSyncViewportAndTree)
{
	if (GEditor)
	{
		GEditor->SelectNone(true, true);
	}
	// A component that is already gone (its tree row outlived it) cannot be selected.
	const int32 Gone = Components.RemoveAll([](const USceneComponent* Component) {
		return Component == nullptr;
	});
	if (Gone > 0)
	{
		UE_LOG(LogTemp, Log, TEXT("%d selected preview components no longer exist and are left out"), Gone);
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
	// Without syncing, only the editor selection and the details view follow, and the viewport and
	// tree are left as they are.
	if (!bSyncViewportAndTree)
	{
		return;
	}
	if (const TSharedPtr<SEditorViewport> Viewport = GetPreviewViewport())
	{
		Viewport->Invalidate();
	}
	if (WeftaTreeWidget.IsValid())
	{
		// A tree item is selected exactly when its preview component is in the new selection.
		// Expansion of items is left unchanged.
		WeftaTreeWidget->SelectItemsByPredicate([this](const TSharedRef<IZEVWeftaTreeItem>& Item, bool& bInOutExpand) {
			(void)bInOutExpand;
			return SelectedComponents.Contains(Item->GetPreviewSceneComponent());
		});
	}
}

void FZEVWeftaEditor::FocusViewports()
{
	// Both the viewport tab and the tree must exist, since the tree supplies what to focus on.
	if (!ViewportTabContent.IsValid() || !WeftaTreeWidget.IsValid())
	{
		return;
	}
	ViewportTabContent->ForEachViewport([this](TSharedRef<SEditorViewport> Viewport) {
		// Reads the tree selection inside the per-viewport callback. An empty selection leaves
		// that viewport's camera untouched.
		const TArray<TSharedPtr<IZEVWeftaTreeItem>> SelectedItems = WeftaTreeWidget->GetSelectedItems();
		if (SelectedItems.IsEmpty())
		{
			return;
		}
		// ForceInit starts an empty box, and each component's bounds are merged into it. Items
		// without a preview component are skipped.
		FBox Box(ForceInit);
		for (const TSharedPtr<IZEVWeftaTreeItem>& Item : SelectedItems)
		{
			if (const USceneComponent* Component = Item->GetPreviewSceneComponent())
			{
				const FBoxSphereBounds& Bounds = Component->Bounds;
				Box += FBox(Bounds.Origin - Bounds.BoxExtent, Bounds.Origin + Bounds.BoxExtent);
			}
		}
		// Pads each side by 50 units. For example, a box spanning -100 to 100 on X becomes -150 to
		// 150.
		Box = Box.ExpandBy(50.0);
		Viewport->GetViewportClient()->FocusViewportOnBox(Box, false);
		Viewport->Invalidate();
	});
}
