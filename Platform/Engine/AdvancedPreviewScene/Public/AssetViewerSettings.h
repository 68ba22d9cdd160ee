#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AssetViewerSettings.generated.h"

// One look of the asset viewers' preview scenes.
USTRUCT()
struct FPreviewSceneProfile
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Profile")
	FString ProfileName;

	UPROPERTY(EditAnywhere, Category = "Profile")
	bool bPostProcessingEnabled = true;
};

// The asset viewers' profiles, shared by every preview scene; one default profile exists. A
// change is announced with the name of the property that changed (none for a new profile list).
UCLASS()
class ADVANCEDPREVIEWSCENE_API UAssetViewerSettings : public UObject
{
	GENERATED_BODY()

public:
	UAssetViewerSettings();

	// The one settings object (the class default object).
	static UAssetViewerSettings* Get();

	DECLARE_EVENT_OneParam(UAssetViewerSettings, FOnAssetViewerSettingsChangedEvent, const FName&);
	FOnAssetViewerSettingsChangedEvent& OnAssetViewerSettingsChanged() { return OnAssetViewerSettingsChangedEvent; }
	// Tells the change event (what the details panel does after an edit).
	void NotifySettingsChanged(FName PropertyName) { OnAssetViewerSettingsChangedEvent.Broadcast(PropertyName); }

	UPROPERTY(EditAnywhere, Category = "Settings")
	TArray<FPreviewSceneProfile> Profiles;

private:
	FOnAssetViewerSettingsChangedEvent OnAssetViewerSettingsChangedEvent;
};
