#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Texture2D.generated.h"

// A two-dimensional texture asset.
UCLASS(MinimalAPI, BlueprintType)
class UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	// The size of the built texture: 0 until UpdateResource has built it from a source.
	ENGINE_API int32 GetSizeX() const;
	ENGINE_API int32 GetSizeY() const;
};
