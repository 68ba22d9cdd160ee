// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UICommandList.h"

// A command list whose commands can be pinned to a pinned command list. Nothing pins headless;
// it maps and runs commands as any list does.
class SLATE_API FUICommandList_Pinnable : public FUICommandList
{
};
