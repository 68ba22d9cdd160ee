/*
 * Declares the abstract base of material nodes that read a texture.
 */
#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialExpression.h"
#include "MaterialExpressionTextureBase.generated.h"

class UTexture;

// A node that reads a texture.
UCLASS(Abstract, MinimalAPI)
class UMaterialExpressionTextureBase : public UMaterialExpression
{
	GENERATED_BODY()

public:
	// May be null; texture parameter nodes report it as their default value.
	UPROPERTY(EditAnywhere, Category = "MaterialExpressionTexture")
	TObjectPtr<UTexture> Texture;
};
