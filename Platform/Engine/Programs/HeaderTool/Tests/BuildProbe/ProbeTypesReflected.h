/*
 * Probe header with one reflected class and its generated include.
 */
#pragma once

#include "UObject/Object.h"
#include "ProbeTypes.generated.h"

struct FProbeValue
{
	int Value = 1;
};

UCLASS()
class UProbeThing : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	int32 Count = 0;
};
