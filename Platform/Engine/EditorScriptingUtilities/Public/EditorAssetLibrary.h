#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EditorAssetLibrary.generated.h"

// Asset queries for editor scripts. An asset path is an object path
// ("/Game/Folder/Asset.Asset") or a package name ("/Game/Folder/Asset", meaning
// the object named like the package). In the engine the class derives from the
// editor's scripting library base; nothing here needs that base.
UCLASS()
class EDITORSCRIPTINGUTILITIES_API UEditorAssetLibrary : public UObject
{
	GENERATED_BODY()

public:
	// Whether the asset is in memory (outside the transient package) or in its
	// package file on disk. Nothing is loaded. Logs an error for a path that
	// names no asset.
	static bool DoesAssetExist(const FString& AssetPath);

	// The asset, loading its package when needed; null with an error when it
	// cannot be had.
	static UObject* LoadAsset(const FString& AssetPath);
};
