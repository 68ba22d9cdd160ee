// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Rendering/SlateRenderer.h"

// The UI application: one per process, made by whoever starts the editor (the host, or a test)
// and shut down by it. It owns the headless renderer.
class SLATE_API FSlateApplication
{
public:
	static void Create();
	static void Shutdown();
	static bool IsInitialized();
	static FSlateApplication& Get();

	FSlateRenderer* GetRenderer() const { return Renderer.Get(); }

private:
	FSlateApplication();

	TUniquePtr<FSlateRenderer> Renderer;
};
