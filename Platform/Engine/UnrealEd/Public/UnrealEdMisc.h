// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Editor-wide odds and ends: here whether closing an editor saves its tab layout.
class UNREALED_API FUnrealEdMisc
{
public:
	static FUnrealEdMisc& Get();

	bool IsSavingLayoutOnClosedAllowed() const { return bSaveLayoutOnClose; }
	void AllowSavingLayoutOnClose(bool bAllow) { bSaveLayoutOnClose = bAllow; }

private:
	bool bSaveLayoutOnClose = true;
};
