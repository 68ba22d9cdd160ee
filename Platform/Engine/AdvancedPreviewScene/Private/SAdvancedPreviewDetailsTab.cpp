// Copyright ZEV. All Rights Reserved.

#include "SAdvancedPreviewDetailsTab.h"

#include "AdvancedPreviewScene.h"
#include "AssetViewerSettings.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "SPrevSceneDetailsTab"

void SAdvancedPreviewDetailsTab::Construct(
	const FArguments& InArgs, const TSharedRef<FAdvancedPreviewScene>& InPreviewScene)
{
	PreviewScene = InPreviewScene;
	// The name is taken once, here. A null settings object leaves it empty, and then the extra row
	// is not added.
	AdditionalSettingsName = InArgs._AdditionalSettings ? InArgs._AdditionalSettings->GetName() : FString();
	for (const FAdvancedPreviewSceneModule::FDetailDelegates& Delegates : InArgs._Delegates)
	{
		// Entries with a null event pointer are skipped.
		if (Delegates.OnPreviewSceneChangedDelegate)
		{
			// Bound weakly: the panel may outlive the event's owner or the other way round.
			Delegates.OnPreviewSceneChangedDelegate->AddSP(this, &SAdvancedPreviewDetailsTab::OnPreviewSceneChanged);
		}
	}

	// Both rows are bound to getters, so their text is recomputed from the scene each time it is
	// read, not fixed at construction.
	TSharedRef<SVerticalBox> Rows = SNew(SVerticalBox) +
		SVerticalBox::Slot()[SNew(STextBlock).Text(this, &SAdvancedPreviewDetailsTab::GetProfileText)] +
		SVerticalBox::Slot()[SNew(STextBlock).Text(this, &SAdvancedPreviewDetailsTab::GetFloorText)];
	if (!AdditionalSettingsName.IsEmpty())
	{
		Rows->AddSlot()[SNew(STextBlock)
							.Text(FText::Format(LOCTEXT("AdditionalSettings", "Settings: {0}"),
								FText::FromString(AdditionalSettingsName)))];
	}
	ChildSlot[Rows];
}

FText SAdvancedPreviewDetailsTab::GetProfileText() const
{
	// Pinning fails once the scene is destroyed, and the panel then says so instead of showing old
	// values.
	const TSharedPtr<FAdvancedPreviewScene> Scene = PreviewScene.Pin();
	if (!Scene)
	{
		return LOCTEXT("NoScene", "No preview scene");
	}
	const TArray<FPreviewSceneProfile>& Profiles = UAssetViewerSettings::Get()->Profiles;
	const int32 Index = Scene->GetCurrentProfileIndex();
	// An index outside the profile list, for example 3 with one profile, shows an empty name
	// instead of reading past the array.
	const FString Name = Profiles.IsValidIndex(Index) ? Profiles[Index].ProfileName : FString();
	return FText::Format(LOCTEXT("Profile", "Profile: {0}"), FText::FromString(Name));
}

FText SAdvancedPreviewDetailsTab::GetFloorText() const
{
	const TSharedPtr<FAdvancedPreviewScene> Scene = PreviewScene.Pin();
	// A destroyed scene shows 0 as the offset.
	return FText::Format(
		LOCTEXT("FloorOffset", "Floor Offset: {0}"), FText::AsNumber(Scene ? Scene->GetFloorOffset() : 0.0f));
}

void SAdvancedPreviewDetailsTab::OnPreviewSceneChanged(TSharedRef<FAdvancedPreviewScene> NewScene)
{
	// Swapping the weak pointer is enough: the bound getters read the new scene the next time they
	// run.
	PreviewScene = NewScene;
}

#undef LOCTEXT_NAMESPACE
