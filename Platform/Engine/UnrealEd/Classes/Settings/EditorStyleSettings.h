// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EditorStyleSettings.generated.h"

// Where asset editors open.
enum class EAssetEditorOpenLocation : uint8
{
	Default,
	NewWindow,
	MainWindow,
	ContentBrowser,
	LastDockedWindowOrNewWindow,
	LastDockedWindowOrMainWindow,
	LastDockedWindowOrContentBrowser,
};

// The editor's appearance settings; read from the class default object.
UCLASS()
class UNREALED_API UEditorStyleSettings : public UObject
{
	GENERATED_BODY()

public:
	EAssetEditorOpenLocation AssetEditorOpenLocation = EAssetEditorOpenLocation::Default;
};
