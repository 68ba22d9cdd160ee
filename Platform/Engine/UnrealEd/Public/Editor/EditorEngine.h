// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "EditorEngine.generated.h"

// The editor's engine object (GEditor), made by the engine loop's Init and released by its Exit.
// Of the engine's editor it keeps the editor timers, which the engine loop ticks each frame, and
// the editor subsystems, each made when first asked for.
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

private:
	TSharedRef<FTimerManager> TimerManager;
	UPROPERTY()
	TArray<TObjectPtr<UEditorSubsystem>> Subsystems;
};
