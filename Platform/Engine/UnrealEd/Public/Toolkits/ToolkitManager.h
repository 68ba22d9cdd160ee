// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class IToolkit;
class IToolkitHost;

// Keeps every open toolkit alive and starts and ends its hosting in its host.
class UNREALED_API FToolkitManager
{
public:
	static FToolkitManager& Get();

	// Keeps the toolkit and starts its hosting in the toolkit's host, which must exist.
	void RegisterNewToolkit(const TSharedRef<IToolkit> NewToolkit);
	// Ends the toolkit's hosting (when its host still lives) and lets it go.
	void CloseToolkit(TSharedRef<IToolkit> ClosingToolkit);
	// Lets go of every toolkit hosted in that host, which is being destroyed.
	void OnToolkitHostDestroyed(IToolkitHost* HostBeingDestroyed);

private:
	struct FHostedToolkit
	{
		TSharedRef<IToolkit> Toolkit;
		// Compared only: the host may be half destroyed when it reports its destruction.
		IToolkitHost* Host;
	};
	TArray<FHostedToolkit> Toolkits;
};
