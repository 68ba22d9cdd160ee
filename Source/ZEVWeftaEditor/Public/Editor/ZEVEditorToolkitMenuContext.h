// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZEVEditorToolkitMenuContext.generated.h"

class FZEVEditorToolkit;

// Put into the tool-menu context of a toolkit's toolbar and main menu, so that dynamic menu
// sections find the toolkit they are built for. It keeps neither the toolkit nor its window alive.
UCLASS()
class ZEVWEFTAEDITOR_API UZEVEditorToolkitMenuContext : public UObject
{
	GENERATED_BODY()

public:
	TWeakPtr<FZEVEditorToolkit> Toolkit;
};
