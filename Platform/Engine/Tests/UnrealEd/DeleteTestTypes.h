#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "UObject/Object.h"
#include "DeleteTestTypes.generated.h"

// An object that uses a texture, as a material would.
UCLASS()
class UTestTextureUser : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UTexture> Texture;

	// Any other object it keeps alive.
	UPROPERTY()
	TObjectPtr<UObject> Other;
};
