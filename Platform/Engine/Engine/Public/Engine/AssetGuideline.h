// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/AssetUserData.h"
#include "AssetGuideline.generated.h"

// One setting of a configuration file: Filename is relative to the project's folder
// ("/Config/DefaultEngine.ini").
USTRUCT()
struct FIniStringValue
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "General")
	FString Section;

	UPROPERTY(EditAnywhere, Category = "General")
	FString Key;

	UPROPERTY(EditAnywhere, Category = "General")
	FString Value;

	UPROPERTY(EditAnywhere, Category = "General")
	FString Filename;
};

// Project settings that an asset needs. Its post-load step compares them with the project's
// configuration files and, when any is missing or different, offers them in a notification whose
// "Apply" button writes them into their files (the engine reads them at its next start) and whose
// "Dismiss" button leaves the project alone. The stand-in checks project settings only; the
// engine's guideline also names plug-ins, which no user of the stand-in needs.
UCLASS(MinimalAPI)
class UAssetGuideline : public UAssetUserData
{
	GENERATED_BODY()

public:
	ENGINE_API void PostLoad() override;

	UPROPERTY(EditAnywhere, Category = "General")
	FName GuidelineName;

	UPROPERTY(EditAnywhere, Category = "General")
	TArray<FIniStringValue> ProjectSettings;

	// The notification's title, and the text it shows once the settings are applied.
	static ENGINE_API const TCHAR* MissingSettingsTitle;
	static ENGINE_API const TCHAR* AppliedSettingsText;
};
