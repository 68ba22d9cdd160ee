// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxExtender.h"

class UObject;

// Makes an extender for a command list and the objects the menu or toolbar is built for.
DECLARE_DELEGATE_RetVal_TwoParams(
	TSharedRef<FExtender>, FZEVAssetEditorExtender, const TSharedRef<FUICommandList>, const TArray<UObject*>);

// The menu or toolbar extenders that others add to one of our menus or toolbars, directly or
// through factories asked each time the menu or toolbar is built.
class ZEVWEFTAEDITOR_API FZEVExtensibilityManager
{
public:
	FZEVExtensibilityManager() = default;
	FZEVExtensibilityManager(const FZEVExtensibilityManager&) = default;
	FZEVExtensibilityManager& operator=(const FZEVExtensibilityManager&) = default;
	virtual ~FZEVExtensibilityManager() = default;

	// Appends the extender unless the same extender object is in the list already.
	virtual void AddExtender(TSharedPtr<FExtender> Extender);
	// Removes every entry of that extender object; the others keep their order.
	virtual void RemoveExtender(TSharedPtr<FExtender> Extender);
	virtual TArray<FZEVAssetEditorExtender>& GetExtenderDelegates() { return ExtenderDelegates; }
	// The added extenders, then the extender of each bound factory in order, as one extender.
	virtual TSharedPtr<FExtender> GetAllExtenders(
		const TSharedRef<FUICommandList>& CommandList, const TArray<UObject*>& ContextSensitiveObjects);
	// The added extenders alone, as one extender.
	virtual TSharedPtr<FExtender> GetAllExtenders();

private:
	TArray<TSharedPtr<FExtender>> Extenders;
	TArray<FZEVAssetEditorExtender> ExtenderDelegates;
};
