#pragma once

#include "CoreMinimal.h"
#include "MaterialTypes.h"
#include "StaticParameterSet.generated.h"

// The value a material instance gives one static switch of its parent.
USTRUCT()
struct FStaticSwitchParameter
{
	GENERATED_BODY()

	UPROPERTY()
	FMaterialParameterInfo ParameterInfo;

	UPROPERTY()
	bool Value = false;

	UPROPERTY()
	bool bOverride = false;
};

// The static parameters of a material instance: together they select its shader permutation.
USTRUCT()
struct FStaticParameterSet
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FStaticSwitchParameter> StaticSwitchParameters;
};
