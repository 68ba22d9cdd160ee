// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AssetUserData.generated.h"

// Data of its own that an asset or a tool attaches to something. The stand-in keeps only the class:
// nothing draws or edits user data.
UCLASS(MinimalAPI, Abstract)
class UAssetUserData : public UObject
{
	GENERATED_BODY()
};
