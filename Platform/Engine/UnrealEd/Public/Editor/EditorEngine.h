// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "Engine/World.h"
#include "RHIDefinitions.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "EditorEngine.generated.h"

class FEditorUndoClient;
class UActorComponent;
class SWindow;
class USelection;

// The platform the editor previews its rendering for. While a preview is active its feature
// level is the effective one, otherwise the editor's own (GMaxRHIFeatureLevel).
struct UNREALED_API FPreviewPlatformInfo
{
	ERHIFeatureLevel::Type PreviewFeatureLevel = ERHIFeatureLevel::SM5;
	bool bPreviewFeatureLevelActive = false;

	ERHIFeatureLevel::Type GetEffectivePreviewFeatureLevel() const;
};

// The editor's engine object (GEditor), made by the engine loop's Init and released by its Exit.
// Of the engine's editor it keeps the editor timers, which the engine loop ticks each frame, and
// the editor subsystems, each made when first asked for, the editor's selections, the preview
// platform and the editor's main world (made when first asked for).
UCLASS()
class UNREALED_API UEditorEngine : public UObject
{
	GENERATED_BODY()

public:
	UEditorEngine();

	// The manager of the editor's timers.
	TSharedRef<FTimerManager> GetTimerManager() { return TimerManager; }

	// One frame of the editor: ticks the editor timers by DeltaSeconds.
	virtual void Tick(float DeltaSeconds, bool bIdleMode);

	template <typename TSubsystemClass>
	TSubsystemClass* GetEditorSubsystem()
	{
		return static_cast<TSubsystemClass*>(GetEditorSubsystemBase(TSubsystemClass::StaticClass()));
	}
	UEditorSubsystem* GetEditorSubsystemBase(UClass* SubsystemClass);

	// The editor's selections: objects (the details panels' subjects), actors and components.
	USelection* GetSelectedObjects();
	USelection* GetSelectedActors();
	USelection* GetSelectedComponents();
	// Deselects every actor, component and object; notes the change when asked. BSP surfaces do
	// not exist, so the second flag changes nothing.
	void SelectNone(bool bNoteSelectionChange, bool bDeselectBSPSurfs, bool WarnAboutManyActors = true);
	// Selects or deselects a component in the component selection; notes the change when bNotify.
	void SelectComponent(
		UActorComponent* InComponent, bool bInSelected, bool bNotify, bool bSelectEvenIfHidden = false);
	// Selects or deselects an object in the object selection; notes the change when bNotify.
	void SelectObject(UObject* InObject, bool bInSelected, bool bNotify);
	// Tells USelection::SelectionChangedEvent, with the object selection.
	void NoteSelectionChange(bool bNotify = true);

	// Clients told after each undo and redo; registering twice keeps one entry.
	void RegisterForUndo(FEditorUndoClient* Client);
	void UnregisterForUndo(FEditorUndoClient* Client);
	bool IsRegisteredForUndo(const FEditorUndoClient* Client) const;
	// There is no transaction buffer (nothing records changes), so an undo or redo changes
	// nothing and fails; the registered clients are still told, with false, as after a failed
	// undo in the engine.
	bool UndoTransaction(bool bCanRedo = true);
	bool RedoTransaction();

	// Shows the window modally over the editor's main frame and returns once it has closed
	// (FSlateApplication::AddModalWindow).
	void EditorAddModalWindow(TSharedRef<SWindow> InModalWindow) const;

	// The editor's main world.
	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);

	FPreviewPlatformInfo PreviewPlatform;
	DECLARE_MULTICAST_DELEGATE_OneParam(FPreviewFeatureLevelChanged, ERHIFeatureLevel::Type);
	FPreviewFeatureLevelChanged& OnPreviewFeatureLevelChanged() { return PreviewFeatureLevelChanged; }
	// Sets the preview platform and tells the preview-feature-level event the new effective level.
	void SetPreviewPlatform(const FPreviewPlatformInfo& NewPreviewPlatform, bool bSaveSettings);

private:
	USelection* GetOrMakeSelection(TObjectPtr<USelection>& Selection);

	UPROPERTY()
	TObjectPtr<USelection> SelectedObjects;
	UPROPERTY()
	TObjectPtr<USelection> SelectedActors;
	UPROPERTY()
	TObjectPtr<USelection> SelectedComponents;
	UPROPERTY()
	TObjectPtr<UWorld> EditorWorld;

	FWorldContext EditorWorldContext;
	TArray<FEditorUndoClient*> UndoClients;
	FPreviewFeatureLevelChanged PreviewFeatureLevelChanged;

	TSharedRef<FTimerManager> TimerManager;
	UPROPERTY()
	TArray<TObjectPtr<UEditorSubsystem>> Subsystems;
};
