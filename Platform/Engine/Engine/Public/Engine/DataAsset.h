// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataAsset.generated.h"

// An asset that only holds data; subclasses add the properties.
UCLASS(Abstract, MinimalAPI)
class UDataAsset : public UObject
{
	GENERATED_BODY()
};
