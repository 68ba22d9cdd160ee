// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/MultiBox/MultiBoxExtender.h"

// The extenders other modules give an editor's menus or toolbars, combined when the editor
// builds them. The editor's own asset-editor toolkit is not part of the stand-in; only this list
// of extenders is.
class UNREALED_API FExtensibilityManager
{
public:
	void AddExtender(TSharedPtr<FExtender> Extender) { Extenders.AddUnique(Extender); }
	// Removes that extender; an extender that was never added (or an empty pointer) changes nothing.
	void RemoveExtender(TSharedPtr<FExtender> Extender) { Extenders.Remove(Extender); }
	const TArray<TSharedPtr<FExtender>>& GetExtenders() const { return Extenders; }
	TSharedPtr<FExtender> GetAllExtenders() const { return FExtender::Combine(Extenders); }

private:
	TArray<TSharedPtr<FExtender>> Extenders;
};

class IHasMenuExtensibility
{
public:
	virtual ~IHasMenuExtensibility() = default;
	virtual TSharedPtr<FExtensibilityManager> GetMenuExtensibilityManager() = 0;
};

class IHasToolBarExtensibility
{
public:
	virtual ~IHasToolBarExtensibility() = default;
	virtual TSharedPtr<FExtensibilityManager> GetToolBarExtensibilityManager() = 0;
};
