// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Refers to one timer of a timer manager. A default handle refers to none; the manager fills it
// in SetTimer and clears it in ClearTimer.
struct FTimerHandle
{
	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }

	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }

	FString ToString() const { return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle)); }

private:
	friend class FTimerManager;

	uint64 Handle = 0;
};
