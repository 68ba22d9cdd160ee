// Copyright ZEV. All Rights Reserved.

#include "Editor/EditorEngine.h"

#include "Editor.h"

UEditorEngine* GEditor = nullptr;

UEditorEngine::UEditorEngine()
	: TimerManager(MakeShared<FTimerManager>())
{
}

void UEditorEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	(void)bIdleMode;
	TimerManager->Tick(DeltaSeconds);
}
