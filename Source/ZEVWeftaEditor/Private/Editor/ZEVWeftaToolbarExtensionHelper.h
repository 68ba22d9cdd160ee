// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxExtender.h"

class IAnimationEditor;

// Hooks a toolbar extension into another editor: subscribes its extender factory there, builds
// the extender for each opened editor and takes it out again.
class ZEVWEFTAEDITOR_API IZEVWeftaToolbarExtensionHelper
{
public:
	IZEVWeftaToolbarExtensionHelper() = default;
	IZEVWeftaToolbarExtensionHelper(const IZEVWeftaToolbarExtensionHelper&) = default;
	IZEVWeftaToolbarExtensionHelper& operator=(const IZEVWeftaToolbarExtensionHelper&) = default;
	virtual ~IZEVWeftaToolbarExtensionHelper() = default;

	virtual void SubscribeExtender() = 0;
	virtual void UnsubscribeExtender() = 0;
	// Builds the extender for that editor, keeps it in Extender and returns it.
	virtual TSharedRef<FExtender> GetToolbarExtender(
		const TSharedRef<FUICommandList> CommandList, TSharedRef<IAnimationEditor> InAnimationEditor) = 0;

protected:
	// The extender last built; UnsubscribeExtender takes it out of the other editor.
	TSharedPtr<FExtender> Extender;
};
