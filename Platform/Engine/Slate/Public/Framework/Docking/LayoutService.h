// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Misc/ConfigCacheIni.h"

// Tab layouts saved in a configuration file (the editor's is GEditorLayoutIni), one entry per
// layout name.
class SLATE_API FLayoutSaveRestore
{
public:
	static FString GetAdditionalLayoutConfigIni() { return GEditorLayoutIni; }
	static void SaveToConfig(const FString& InConfigFileName, const TSharedRef<FTabManager::FLayout>& InLayoutToSave);
	// The layout saved under the default layout's name, or the default layout itself when none is
	// saved or what is saved cannot be read.
	static TSharedRef<FTabManager::FLayout> LoadFromConfig(
		const FString& InConfigFileName, const TSharedRef<FTabManager::FLayout>& InDefaultLayout);
};
