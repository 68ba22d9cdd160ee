// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EditorPerProjectUserSettings.generated.h"

// The editor's per-project user settings; read from the class default object. Only the asset
// viewer's profile choice exists.
UCLASS()
class UNREALED_API UEditorPerProjectUserSettings : public UObject
{
	GENERATED_BODY()

public:
	// The asset-viewer profile that preview scenes start with.
	UPROPERTY()
	int32 AssetViewerProfileIndex = 0;
};
