// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FTabManager;
class UObject;

// How an asset editor was opened: to change the asset or only to look at it.
enum class EAssetOpenMethod : uint8
{
	Edit,
	View,
};

enum class EAssetEditorCloseReason : uint8
{
	System,
	AssetEditorHostClosed,
	AssetUnloadingOrInvalid,
	CloseAllEditorsForAsset,
	CloseOtherEditors,
	RemoveAssetFromAllEditors,
	CloseAllAssetEditors,
};

// An open asset editor as the asset-editor subsystem sees it.
class IAssetEditorInstance
{
public:
	virtual ~IAssetEditorInstance() = default;

	virtual FName GetEditorName() const = 0;
	virtual void FocusWindow(UObject* ObjectToFocusOn = nullptr) = 0;
	virtual bool CloseWindow(EAssetEditorCloseReason InCloseReason)
	{
		(void)InCloseReason;
		return CloseWindow();
	}
	virtual bool CloseWindow() = 0;
	// Whether the restart prompt offers to reopen the asset; per asset, the editor's answer.
	virtual bool IncludeAssetInRestoreOpenAssetsPrompt(UObject* Asset) const
	{
		(void)Asset;
		return IncludeAssetInRestoreOpenAssetsPrompt();
	}
	virtual bool IncludeAssetInRestoreOpenAssetsPrompt() const { return true; }
	virtual bool IsPrimaryEditor() const = 0;
	virtual void InvokeTab(const struct FTabId& TabId) = 0;
	// Editors have no toolbar tab any more.
	virtual FName GetToolbarTabId() const { return NAME_None; }
	virtual FName GetEditingAssetTypeName() const { return NAME_None; }
	virtual TSharedPtr<FTabManager> GetAssociatedTabManager() = 0;
	virtual double GetLastActivationTime() = 0;
	virtual void RemoveEditingAsset(UObject* Asset) = 0;
	virtual EAssetOpenMethod GetOpenMethod() const { return EAssetOpenMethod::Edit; }
};
