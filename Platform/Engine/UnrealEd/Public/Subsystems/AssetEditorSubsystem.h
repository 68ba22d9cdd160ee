// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FTabManager;
class UObject;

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
	virtual bool IsPrimaryEditor() const = 0;
	virtual void InvokeTab(const struct FTabId& TabId) = 0;
	virtual TSharedPtr<FTabManager> GetAssociatedTabManager() = 0;
	virtual double GetLastActivationTime() = 0;
	virtual void RemoveEditingAsset(UObject* Asset) = 0;
};
