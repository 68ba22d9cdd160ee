#pragma once

#include "CoreMinimal.h"
#include "PerPlatformProperties.generated.h"

// A float setting that platforms may override. The stand-in builds for one platform, so only
// the default value exists.
USTRUCT()
struct FPerPlatformFloat
{
	GENERATED_BODY()

	FPerPlatformFloat() = default;
	FPerPlatformFloat(float InDefault)
		: Default(InDefault)
	{
	}

	UPROPERTY(EditAnywhere, Category = PerPlatform)
	float Default = 0.0f;

	float GetDefault() const { return Default; }
};
