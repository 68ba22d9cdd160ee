// Copyright ZEV. All Rights Reserved.

// Update as the user does it: the toolbar's Update button, the warning confirmed, then the wait
// for the garment and the avatar while the progress notification runs.

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EditorHostOutput.h"
#include "Templates/Casts.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Engine/SkeletalMesh.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Async/Async.h"
#include "HAL/PlatformTime.h"
#include "Materials/MaterialInstanceConstant.h"
#include "WindowActions.h"
#include "ZEVWeftaClientComponent.h"

using namespace ZevWeftaCore;

namespace
{
const TCHAR* const UpdateToolTip = TEXT("Bring avatars and garments from ZEV or Drapewell");
const int32 ShownTypes[] = {int32(WeftaObjectType::Garment), int32(WeftaObjectType::Avatar)};

TArray<UMaterialInterface*> GetComponentMaterials(USceneComponent* Component)
{
	TArray<UMaterialInterface*> Materials;
	if (const USkeletalMeshComponent* Skeletal = Cast<USkeletalMeshComponent>(Component))
	{
		if (const USkeletalMesh* Mesh = Skeletal->GetSkeletalMeshAsset())
		{
			for (const FSkeletalMaterial& Slot : Mesh->GetMaterials())
			{
				Materials.Add(Slot.MaterialInterface);
			}
		}
	}
	else if (const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
	{
		for (int32 Index = 0; Index < Primitive->GetNumMaterials(); ++Index)
		{
			Materials.Add(Primitive->GetMaterial(Index));
		}
	}
	return Materials;
}

/** "6 materials (M_ZEV_Fur x1, ...), 1 translucent": instances by their template, others by name. */
FString DescribeMaterials(const TArray<USceneComponent*>& Components)
{
	TMap<FString, int32> Sources;
	int32 Count = 0;
	int32 Translucent = 0;
	for (USceneComponent* Component : Components)
	{
		for (UMaterialInterface* Material : GetComponentMaterials(Component))
		{
			if (!Material)
			{
				continue;
			}
			++Count;
			const UMaterialInstanceConstant* Instance = Cast<UMaterialInstanceConstant>(Material);
			const FString Source = Instance && Instance->Parent ? Instance->Parent->GetName()
																: FString(TEXT("own ")) + Material->GetName();
			++Sources.FindOrAdd(Source);
			Translucent += Material->GetBlendMode() == BLEND_Translucent ? 1 : 0;
		}
	}
	TArray<FString> Names;
	Sources.GetKeys(Names);
	Names.Sort();
	TArray<FString> Parts;
	for (const FString& Name : Names)
	{
		Parts.Add(FString::Printf(TEXT("%s x%d"), *Name, Sources[Name]));
	}
	return FString::Printf(
		TEXT("%d materials (%s), %d translucent"), Count, *FString::Join(Parts, TEXT(", ")), Translucent);
}

bool PressUpdate(FEditorHostSession& Session)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(TEXT("update"));
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	const TSharedPtr<SWidget> Button = View.FindByToolTip(UpdateToolTip);
	if (!Button)
	{
		HostError(TEXT("the window's toolbar has no Update button"));
		return false;
	}

	double Pressed = 0.0;
	TSet<int32> Arrived;
	double LastArrival = 0.0;
	TArray<FString> Timings;
	UZEVWeftaClientComponent* Client = Window->GetClientComponent();
	// The engine calls an event's handlers last added first: this one runs as the value reaches the
	// game thread, carried and decoded, before the window builds from it; the task it queues runs
	// once the window's handler has filed the components.
	const FDelegateHandle Handle = Client->OnSurfaceMeshReceived.AddLambda([&](int32 ObjectType, const SurfaceMesh&) {
		const double Received = FPlatformTime::Seconds();
		// The values come one at a time: the link hands over the next once this one is handled.
		const double Since = LastArrival > 0.0 ? LastArrival : Pressed;
		AsyncTask(ENamedThreads::GameThread, [&, ObjectType, Received, Since] {
			const double Filed = FPlatformTime::Seconds();
			Timings.Add(FString::Printf(TEXT("  %s: transfer and decode %.0f ms, build and scene %.0f ms"),
				*FEditorHostWindowView::GetObjectTypeName(ObjectType), (Received - Since) * 1000.0,
				(Filed - Received) * 1000.0));
			Arrived.Add(ObjectType);
			LastArrival = Filed;
			Session.GetNotifications().Look();
		});
	});
	Session.GetNotifications().TakeLines();
	const int32 LostBefore = Session.GetDialogs().CountAsked(NoConnectionMessage);

	Pressed = FPlatformTime::Seconds();
	FHeadlessUI::Click(Button.ToSharedRef());
	HostPrint(TEXT("Toolbar: pressed Update"));
	const auto BothArrived = [&Arrived] {
		return Arrived.Contains(int32(WeftaObjectType::Garment)) && Arrived.Contains(int32(WeftaObjectType::Avatar));
	};
	const EEditorHostWait Wait = Session.RunUntil(
		[&] {
		return BothArrived() || Session.GetDialogs().CountAsked(NoConnectionMessage) > LostBefore;
		},
		Session.GetOptions().TimeoutSeconds);
	Client->OnSurfaceMeshReceived.Remove(Handle);
	if (Wait == EEditorHostWait::Interrupted)
	{
		return false;
	}
	if (!BothArrived())
	{
		HostError(Wait == EEditorHostWait::TimedOut
				? FString::Printf(
					  TEXT("the garment and the avatar did not both arrive within %g s (garment: %s, avatar: %s)"),
					  Session.GetOptions().TimeoutSeconds,
					  Arrived.Contains(int32(WeftaObjectType::Garment)) ? TEXT("arrived") : TEXT("missing"),
					  Arrived.Contains(int32(WeftaObjectType::Avatar)) ? TEXT("arrived") : TEXT("missing"))
				: FString(TEXT("the design application went away before the garment and the avatar arrived")));
		return false;
	}
	HostPrint(FString::Printf(
		TEXT("Update: the garment and the avatar are in the window after %.0f ms"), (LastArrival - Pressed) * 1000.0));
	for (const FString& Line : Timings)
	{
		HostPrint(Line);
	}
	// The progress notification ends at its next poll, half a second at most, once the window has both.
	Session.RunUntil(
		[] {
		return FSlateNotificationManager::Get().GetProgressNotifications().IsEmpty();
		},
		2.0);
	for (const FString& Line : Session.GetNotifications().TakeLines())
	{
		HostPrint(TEXT("  ") + Line);
	}
	for (const int32 ObjectType : ShownTypes)
	{
		const FZEVWeftaObjectStats Stats = Window->GetObjectStats(ObjectType);
		const TArray<USceneComponent*> Components = Window->GetComponentsOfType(ObjectType);
		HostPrint(FString::Printf(TEXT("%s: %d components, %d triangles, %d vertices; %s"),
			*FEditorHostWindowView::GetObjectTypeName(ObjectType), Stats.ComponentCount, Stats.TriangleCount,
			Stats.VertexCount, *DescribeMaterials(Components)));
	}
	return true;
}
} // namespace

TUniquePtr<IEditorHostAction> MakeUpdateAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("update"), &PressUpdate);
}
