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

UEditorSubsystem* UEditorEngine::GetEditorSubsystemBase(UClass* SubsystemClass)
{
	for (UEditorSubsystem* Subsystem : Subsystems)
	{
		if (Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	UEditorSubsystem* Subsystem = NewObject<UEditorSubsystem>(this, SubsystemClass);
	Subsystems.Add(Subsystem);
	return Subsystem;
}
