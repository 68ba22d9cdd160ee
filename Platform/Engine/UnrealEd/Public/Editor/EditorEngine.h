// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "TimerManager.h"
#include "UObject/Object.h"
#include "EditorEngine.generated.h"

// The editor's engine object (GEditor), made by the engine loop's Init and released by its Exit.
// Of the engine's editor it keeps the editor timers, which the engine loop ticks each frame.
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

private:
	TSharedRef<FTimerManager> TimerManager;
};
