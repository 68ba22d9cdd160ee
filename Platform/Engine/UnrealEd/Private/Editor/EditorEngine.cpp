// Copyright ZEV. All Rights Reserved.

#include "Editor/EditorEngine.h"

#include "Editor.h"
#include "EditorUndoClient.h"
#include "Components/ActorComponent.h"
#include "RHIGlobals.h"
#include "Selection.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWindow.h"

// Starts null; nothing in this file assigns it.
UEditorEngine* GEditor = nullptr;

UEditorEngine::UEditorEngine()
	: TimerManager(MakeShared<FTimerManager>())
{
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	(void)bIdleMode;
	// Ticking only advances the timers; the idle flag is ignored.
	TimerManager->Tick(DeltaSeconds);
}

UEditorSubsystem* UEditorEngine::GetEditorSubsystemBase(UClass* SubsystemClass)
{
	for (UEditorSubsystem* Subsystem : Subsystems)
	{
		// Classes are compared exactly, so a request for a parent class never returns a subclass
		// instance.
		if (Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	// On the first request for a class, the subsystem is made with the engine as its outer and
	// kept.
	UEditorSubsystem* Subsystem = NewObject<UEditorSubsystem>(this, SubsystemClass);
	Subsystems.Add(Subsystem);
	return Subsystem;
}

ERHIFeatureLevel::Type FPreviewPlatformInfo::GetEffectivePreviewFeatureLevel() const
{
	// Without an active preview, GMaxRHIFeatureLevel is used.
	return bPreviewFeatureLevelActive ? PreviewFeatureLevel : GMaxRHIFeatureLevel;
}

USelection* UEditorEngine::GetOrMakeSelection(TObjectPtr<USelection>& Selection)
{
	// Each selection set is made transient on first use, so the getters never return null.
	if (!Selection)
	{
		Selection = NewObject<USelection>(this, NAME_None, RF_Transient);
	}
	return Selection;
}

USelection* UEditorEngine::GetSelectedObjects()
{
	return GetOrMakeSelection(SelectedObjects);
}

USelection* UEditorEngine::GetSelectedActors()
{
	return GetOrMakeSelection(SelectedActors);
}

USelection* UEditorEngine::GetSelectedComponents()
{
	return GetOrMakeSelection(SelectedComponents);
}

void UEditorEngine::SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors)
{
	(void)bDeselectBSPSurfs;
	(void)WarnAboutManyActors;
	// Actors, then components, then objects are cleared, and only then is the change announced.
	GetSelectedActors()->DeselectAll();
	GetSelectedComponents()->DeselectAll();
	GetSelectedObjects()->DeselectAll();
	if (bNoteSelectionChange)
	{
		NoteSelectionChange();
	}
}

void UEditorEngine::SelectComponent(
	UActorComponent* InComponent, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden)
{
	(void)bSelectEvenIfHidden;
	// A null component halts here.
	checkf(InComponent, TEXT("SelectComponent without a component"));
	GetSelectedComponents()->Select(InComponent, bInSelected);
	if (bNotify)
	{
		NoteSelectionChange();
	}
}

void UEditorEngine::SelectObject(UObject* InObject, bool bInSelected, bool bNotify)
{
	GetSelectedObjects()->Select(InObject, bInSelected);
	if (bNotify)
	{
		NoteSelectionChange();
	}
}

void UEditorEngine::NoteSelectionChange(bool bNotify)
{
	if (bNotify)
	{
		// Listeners always get the object selection, even when actors or components changed.
		USelection::SelectionChangedEvent.Broadcast(GetSelectedObjects());
	}
}

FWorldContext& UEditorEngine::GetEditorWorldContext(bool bEnsureIsGWorld)
{
	(void)bEnsureIsGWorld;
	// The world is created on the first request and placed into the context once.
	if (!EditorWorld)
	{
		EditorWorld = NewObject<UWorld>(this, TEXT("EditorWorld"), RF_Transient);
		EditorWorldContext.SetCurrentWorld(EditorWorld);
	}
	return EditorWorldContext;
}

void UEditorEngine::SetPreviewPlatform(const FPreviewPlatformInfo& NewPreviewPlatform, bool bSaveSettings)
{
	// Asking to save the settings halts.
	checkf(!bSaveSettings, TEXT("SetPreviewPlatform: saving the preview platform is not supported"));
	PreviewPlatform = NewPreviewPlatform;
	// Listeners get the effective level, e.g. an inactive preview announces GMaxRHIFeatureLevel.
	PreviewFeatureLevelChanged.Broadcast(PreviewPlatform.GetEffectivePreviewFeatureLevel());
}

void UEditorEngine::RegisterForUndo(FEditorUndoClient* Client)
{
	check(Client);
	// AddUnique means registering a client twice keeps one entry, and one Unregister removes it.
	UndoClients.AddUnique(Client);
}

void UEditorEngine::UnregisterForUndo(FEditorUndoClient* Client)
{
	UndoClients.Remove(Client);
}

bool UEditorEngine::IsRegisteredForUndo(const FEditorUndoClient* Client) const
{
	return UndoClients.Contains(Client);
}

bool UEditorEngine::UndoTransaction(bool bCanRedo)
{
	(void)bCanRedo;
	// Iterates over a copy, so a client that unregisters in PostUndo does not disturb the loop.
	const TArray<FEditorUndoClient*> Clients = UndoClients;
	for (FEditorUndoClient* Client : Clients)
	{
		Client->PostUndo(false);
	}
	return false;
}

bool UEditorEngine::RedoTransaction()
{
	const TArray<FEditorUndoClient*> Clients = UndoClients;
	for (FEditorUndoClient* Client : Clients)
	{
		Client->PostRedo(false);
	}
	return false;
}

void UEditorEngine::EditorAddModalWindow(TSharedRef<SWindow> InModalWindow) const
{
	// The window is added as a modal window with no parent window.
	FSlateApplication::Get().AddModalWindow(InModalWindow, nullptr);
}
