// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVExtensibilityManager.h"

void FZEVExtensibilityManager::AddExtender(TSharedPtr<FExtender> Extender)
{
	Extenders.AddUnique(Extender);
}

void FZEVExtensibilityManager::RemoveExtender(TSharedPtr<FExtender> Extender)
{
	Extenders.Remove(Extender);
}

TSharedPtr<FExtender> FZEVExtensibilityManager::GetAllExtenders(
	const TSharedRef<FUICommandList>& CommandList, const TArray<UObject*>& ContextSensitiveObjects)
{
	// The directly added extenders come first, then one extender from each bound factory, made for
	// this command list and these objects; unbound factories are skipped.
	TArray<TSharedPtr<FExtender>> OutExtenders = Extenders;
	for (const FZEVAssetEditorExtender& Factory : ExtenderDelegates)
	{
		if (Factory.IsBound())
		{
			OutExtenders.Add(Factory.Execute(CommandList, ContextSensitiveObjects));
		}
	}
	return FExtender::Combine(OutExtenders);
}

TSharedPtr<FExtender> FZEVExtensibilityManager::GetAllExtenders()
{
	// Factories are not asked here.
	return FExtender::Combine(Extenders);
}
