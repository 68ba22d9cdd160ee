// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "SEditorViewport.h"

// The viewport of an asset editor. Its layout commands do not exist headless; BindCommands maps
// the editor viewport's.
class UNREALED_API SAssetEditorViewport : public SEditorViewport
{
protected:
	void BindCommands() override { SEditorViewport::BindCommands(); }
};
