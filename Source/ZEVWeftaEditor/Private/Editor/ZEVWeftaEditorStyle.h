// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateStyle.h"

// The plug-in's style set: the window icon and the tree-item icons, drawn from the plug-in's
// Resources folder. It is registered at module start-up and stays for the rest of the editor run.
class FZEVWeftaEditorStyle
{
public:
	// Makes and registers the set; a second call keeps the first set.
	static void Initialize();
	static void Shutdown();
	// Has the renderer read the icons again, when there is a Slate application.
	static void ReloadTextures();
	static const ISlateStyle& Get();
	static FName GetStyleSetName();

private:
	static TSharedRef<FSlateStyleSet> Create();

	static TSharedPtr<FSlateStyleSet> StyleInstance;
};
