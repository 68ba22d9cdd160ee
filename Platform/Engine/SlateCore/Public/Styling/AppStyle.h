// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

// The application's own style set, by default "CoreStyle". The headless editor registers none of
// its own: whoever sets up the application registers a set under this name before it is asked for.
class SLATECORE_API FAppStyle
{
public:
	// The registered set of the app style's name; stops with an assertion when none is registered.
	static const ISlateStyle& Get();
	static const FName GetAppStyleSetName();
	static void SetAppStyleSetName(const FName& InName);
	static const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetBrush(PropertyName, Specifier);
	}
	static FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().GetSlateColor(PropertyName, Specifier);
	}
};
