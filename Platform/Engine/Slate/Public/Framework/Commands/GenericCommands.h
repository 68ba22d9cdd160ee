// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/Commands.h"

// The commands every editor shares (cut, copy, paste, undo, ...) with their usual shortcuts; editors
// map them onto their own command lists. Whoever plays the editor registers the set, after the
// application style set it names.
class SLATE_API FGenericCommands : public TCommands<FGenericCommands>
{
public:
	FGenericCommands();

	void RegisterCommands() override;

	TSharedPtr<FUICommandInfo> Cut;
	TSharedPtr<FUICommandInfo> Copy;
	TSharedPtr<FUICommandInfo> Paste;
	TSharedPtr<FUICommandInfo> Duplicate;
	TSharedPtr<FUICommandInfo> Undo;
	TSharedPtr<FUICommandInfo> Redo;
	TSharedPtr<FUICommandInfo> Delete;
	TSharedPtr<FUICommandInfo> Rename;
	TSharedPtr<FUICommandInfo> SelectAll;
};
