// Copyright ZEV. All Rights Reserved.

#include "Toolkits/ToolkitManager.h"

#include "Toolkits/IToolkit.h"
#include "Toolkits/IToolkitHost.h"

// One process-wide instance, made on first call.
FToolkitManager& FToolkitManager::Get()
{
	static FToolkitManager Instance;
	return Instance;
}

// The host's raw pointer is stored with the toolkit so OnToolkitHostDestroyed can match toolkits
// to it; the host is told only after the toolkit is listed.
void FToolkitManager::RegisterNewToolkit(const TSharedRef<IToolkit> NewToolkit)
{
	const TSharedRef<IToolkitHost> Host = NewToolkit->GetToolkitHost();
	Toolkits.Add(FHostedToolkit{NewToolkit, &Host.Get()});
	Host->OnToolkitHostingStarted(NewToolkit);
}

// A toolkit not in the list is ignored, so a second close does nothing. The entry is removed
// before the host is told.
void FToolkitManager::CloseToolkit(TSharedRef<IToolkit> ClosingToolkit)
{
	const int32 Index = Toolkits.IndexOfByPredicate([&ClosingToolkit](const FHostedToolkit& Entry) {
		return Entry.Toolkit == ClosingToolkit;
	});
	if (Index == INDEX_NONE)
	{
		return;
	}
	Toolkits.RemoveAt(Index);
	if (ClosingToolkit->IsHosted())
	{
		ClosingToolkit->GetToolkitHost()->OnToolkitHostingFinished(ClosingToolkit);
	}
}

void FToolkitManager::OnToolkitHostDestroyed(IToolkitHost* HostBeingDestroyed)
{
	// Matches are gathered first, since CloseToolkit removes from Toolkits while this loop would
	// still be walking it.
	TArray<TSharedRef<IToolkit>> Closing;
	for (const FHostedToolkit& Entry : Toolkits)
	{
		if (Entry.Host == HostBeingDestroyed)
		{
			Closing.Add(Entry.Toolkit);
		}
	}
	for (const TSharedRef<IToolkit>& Toolkit : Closing)
	{
		CloseToolkit(Toolkit);
	}
}
