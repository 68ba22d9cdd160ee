// Copyright ZEV. All Rights Reserved.

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "Misc/MessageDialog.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"

void FZEVWeftaEditor::OnSaveAsStaticMesh()
{
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected =
		WeftaTreeWidget ? WeftaTreeWidget->GetSelectedItems() : TArray<TSharedPtr<IZEVWeftaTreeItem>>();
	// An item outlives its component only until the tree rebuilds; such an item has nothing to save.
	TArray<USceneComponent*> Components;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
	{
		if (USceneComponent* Component = Item ? Item->GetPreviewSceneComponent() : nullptr)
		{
			Components.Add(Component);
		}
	}
	if (Components.IsEmpty())
	{
		ShowNothingSelectedError();
		return;
	}

	BeginProgressNotification(Components.Num(), FText::FromString(TEXT("Save As StaticMesh")), true);
	FString Path;
	FString Name;
	if (PickAssetPath(TEXT("StaticMesh"), TEXT("ConvertToStaticMeshPickName"), TEXT("Choose New StaticMesh Location"),
			Path, Name) == EAppReturnType::Ok)
	{
		ZEVEditorUtils::SaveAsStaticMesh(Path, Name, Components);
	}
	EndProgressNotification();
}

void FZEVWeftaEditor::OnSaveAsSkeletalMesh()
{
	BeginProgressNotification(5, FText::FromString(TEXT("Saving As SkeletalMesh")), true);
	SetProgressNotification(FText::FromString(TEXT("Preparing ZEVMesh")), 1, -1);

	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected =
		WeftaTreeWidget ? WeftaTreeWidget->GetSelectedItems() : TArray<TSharedPtr<IZEVWeftaTreeItem>>();
	if (Selected.IsEmpty())
	{
		ShowNothingSelectedError();
		EndProgressNotification();
		return;
	}

	// Only the avatar has a skeleton; garments are left out.
	TArray<USkeletalMeshComponent*> Components;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
	{
		USceneComponent* Component = Item ? Item->GetPreviewSceneComponent() : nullptr;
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
		EndProgressNotification();
		return;
	}

	SetProgressNotification(FText::FromString(TEXT("ZEVMesh Prepared")), 2, -1);
	FString Path;
	FString Name;
	if (PickAssetPath(TEXT("SkeletalMesh"), TEXT("ConvertToSkeletalMeshPickName"),
			TEXT("Choose Location for New Skeletal Mesh"), Path, Name) == EAppReturnType::Ok)
	{
		ZEVEditorUtils::SaveAsSkeletalMesh(Path, Name, Components);
	}
	EndProgressNotification();
}
