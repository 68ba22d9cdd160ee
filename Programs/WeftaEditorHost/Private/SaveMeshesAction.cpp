// Copyright ZEV. All Rights Reserved.

#include "SaveMeshesAction.h"

#include "Components/SkeletalMeshComponent.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaTypes.h"
#include "WindowActions.h"

namespace
{
const TCHAR* const SavePath = TEXT("/Game/Wefta");
}

bool FSaveMeshesAction::Run(FEditorHostSession&)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(GetName());
	if (!Window)
	{
		return false;
	}
	// The garment is handled first, then the avatar. Each is saved or reported on its own, so the
	// output always has one line per type in that order.
	for (const int32 ObjectType :
		{int32(ZevWeftaCore::WeftaObjectType::Garment), int32(ZevWeftaCore::WeftaObjectType::Avatar)})
	{
		const FString Name = FEditorHostWindowView::GetObjectTypeName(ObjectType);
		const TArray<USceneComponent*> Components = Window->GetComponentsOfType(ObjectType);
		TArray<USkeletalMeshComponent*> Skeletal;
		for (USceneComponent* Component : Components)
		{
			if (USkeletalMeshComponent* Mesh = Cast<USkeletalMeshComponent>(Component))
			{
				Skeletal.Add(Mesh);
			}
		}
		// A skeletal save needs every component of the type to be a skeletal mesh component. For
		// example, two skeletal components of three sends all three down the static mesh path.
		if (Components.IsEmpty())
		{
			HostPrint(FString::Printf(TEXT("%s not saved: the window shows none"), *Name));
		}
		else if (Skeletal.Num() == Components.Num())
		{
			ZEVEditorUtils::SaveAsSkeletalMesh(SavePath, Name, Skeletal);
			HostPrint(FString::Printf(TEXT("%s saved as a skeletal mesh: %s/%s"), *Name, SavePath, *Name));
		}
		else
		{
			ZEVEditorUtils::SaveAsStaticMesh(SavePath, Name, Components);
			HostPrint(FString::Printf(TEXT("%s saved as a static mesh: %s/%s"), *Name, SavePath, *Name));
		}
	}
	// A type the window does not show is printed, not treated as a failure.
	return true;
}
