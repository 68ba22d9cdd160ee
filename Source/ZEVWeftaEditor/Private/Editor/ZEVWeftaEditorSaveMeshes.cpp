// Copyright ZEV. All Rights Reserved.

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"

// Gathers the preview components of the selected items and saves them together under one picked
// path and name.
void FZEVWeftaEditor::OnSaveAsStaticMesh()
{
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = GetSelectedTreeItems();
	// An item outlives its component only until the tree rebuilds; such an item has nothing to save.
	TArray<USceneComponent*> Components;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
	{
		// Null items and items without a component add nothing.
		if (USceneComponent* Component = Item ? Item->GetPreviewSceneComponent() : nullptr)
		{
			Components.Add(Component);
		}
	}
	if (Components.IsEmpty())
	{
		// With nothing to save, no progress notification is started.
		ShowNothingSelectedError();
		return;
	}

	// One unit of work per component. Two items with components give a total of 2.
	BeginProgressNotification(Components.Num(), FText::FromString(TEXT("Save As StaticMesh")), true);
	SaveWherePicked(TEXT("StaticMesh"), TEXT("ConvertToStaticMeshPickName"), TEXT("Choose New StaticMesh Location"),
		[&Components](const FString& Path, const FString& Name) {
		// Components is captured by reference.
		ZEVEditorUtils::SaveAsStaticMesh(Path, Name, Components);
	});
}

// Saves the skeletal preview components of the selection under one picked path and name.
void FZEVWeftaEditor::OnSaveAsSkeletalMesh()
{
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected;
	if (!BeginSelectionSave(TEXT("Saving As SkeletalMesh"), Selected))
	{
		return;
	}

	// Only the avatar has a skeleton; garments are left out.
	TArray<USkeletalMeshComponent*> Components;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
	{
		USceneComponent* Component = Item ? Item->GetPreviewSceneComponent() : nullptr;
		// Dynamic mesh components are skipped before the cast.
		if (Component == nullptr || Component->IsA<UDynamicMeshComponent>())
		{
			continue;
		}
		if (USkeletalMeshComponent* SkeletalComponent = Cast<USkeletalMeshComponent>(Component))
		{
			Components.Add(SkeletalComponent);
		}
	}
	if (Components.IsEmpty())
	{
		// Ends the notification that BeginSelectionSave left open, since nothing is saved and no
		// error is shown.
		EndProgressNotification();
		return;
	}

	// -1 keeps the total from BeginSelectionSave and marks step 2.
	SetProgressNotification(FText::FromString(TEXT("ZEVMesh Prepared")), 2, -1);
	SaveWherePicked(TEXT("SkeletalMesh"), TEXT("ConvertToSkeletalMeshPickName"),
		TEXT("Choose Location for New Skeletal Mesh"), [&Components](const FString& Path, const FString& Name) {
			ZEVEditorUtils::SaveAsSkeletalMesh(Path, Name, Components);
		});
}
