// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateBrush.h"

// A drawer of a status bar: a button that opens a panel of content. Headless, only what the
// drawer is is kept; nothing opens it.
struct FWidgetDrawerConfig
{
	explicit FWidgetDrawerConfig(FName InUniqueId)
		: UniqueId(InUniqueId)
	{
	}

	bool operator==(const FName& OtherId) const { return UniqueId == OtherId; }
	bool operator==(const FWidgetDrawerConfig& Other) const { return UniqueId == Other.UniqueId; }

	FName UniqueId;
	FText ButtonText;
	FText ToolTipText;
	const FSlateBrush* Icon = nullptr;
	FOnGetContent GetDrawerContentDelegate;
};
