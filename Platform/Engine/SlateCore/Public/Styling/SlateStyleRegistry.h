// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

// The process-wide list of style sets, found by name. The registry refers to the sets; their
// owners keep them alive while they are registered.
class SLATECORE_API FSlateStyleRegistry
{
public:
	// Registering a second set under a name already taken stops with an assertion.
	static void RegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static void UnRegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static void UnRegisterSlateStyle(const FName StyleSetName);
	static const ISlateStyle* FindSlateStyle(const FName& InSlateStyleName);
	static void GetAllResources(TArray<const FSlateBrush*>& OutResources);
};
