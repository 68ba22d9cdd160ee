// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/LayoutService.h"

namespace
{
// Config section under which every layout is stored, keyed by the layout's name.
const TCHAR* const LayoutSection = TEXT("EditorLayouts");
}

void FLayoutSaveRestore::SaveToConfig(
	const FString& InConfigFileName, const TSharedRef<FTabManager::FLayout>& InLayoutToSave)
{
	checkf(GConfig, TEXT("Saving a layout needs the configuration system"));
	// Stores the layout's JSON text under its name, overwriting any earlier save with that name.
	GConfig->SetString(
		LayoutSection, *InLayoutToSave->GetLayoutName().ToString(), *InLayoutToSave->ToString(), InConfigFileName);
}

// Falls back to the default layout when the entry is absent, when the text does not parse, or when
// the saved name differs from the default's, so a layout is always returned.
TSharedRef<FTabManager::FLayout> FLayoutSaveRestore::LoadFromConfig(
	const FString& InConfigFileName, const TSharedRef<FTabManager::FLayout>& InDefaultLayout)
{
	checkf(GConfig, TEXT("Loading a layout needs the configuration system"));
	FString Saved;
	if (!GConfig->GetString(LayoutSection, *InDefaultLayout->GetLayoutName().ToString(), Saved, InConfigFileName))
	{
		return InDefaultLayout;
	}
	TSharedPtr<FTabManager::FLayout> Loaded = FTabManager::FLayout::NewFromString(Saved);
	if (!Loaded.IsValid() || Loaded->GetLayoutName() != InDefaultLayout->GetLayoutName())
	{
		return InDefaultLayout;
	}
	return Loaded.ToSharedRef();
}
