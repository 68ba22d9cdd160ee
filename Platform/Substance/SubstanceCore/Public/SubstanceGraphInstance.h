#pragma once

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "UObject/Object.h"
#include "SubstanceGraphInstance.generated.h"

class UMaterialInterface;
class UMaterialInstance;
class USubstanceInstanceFactory;
class UTexture2D;

// The asset of one graph instance: the framework's graph instance, the textures its outputs are
// rendered into and the material made from them.
UCLASS()
class SUBSTANCECORE_API USubstanceGraphInstance : public UObject
{
	GENERATED_BODY()

public:
	// Sets an integer input of the graph (for "$outputsize" the log2 of width and height). False
	// when the graph has no such input or the count of values differs from the input's.
	bool SetInputInt(const FString& Identifier, const TArray<int32>& Values);

	// Makes the output textures persistent assets, ready to be saved with the instance.
	void PrepareOutputsForSave();

	// Marks the packages of the output textures dirty, so that the editor's save stores them.
	// Saving through the editor's save dialog is not supported here.
	void SaveAllOutputs(bool bPromptToSave);

	// Links the framework's outputs to the output textures again, by output identifier.
	virtual void PostLoad() override;

	// The framework's graph instance; shared with the renderer.
	TSharedPtr<SubstanceAir::FGraphInstance> Instance;

	UPROPERTY()
	TObjectPtr<USubstanceInstanceFactory> ParentFactory;

	// One texture per output, in the graph's output order.
	UPROPERTY(VisibleAnywhere, Category = "Outputs")
	TArray<TObjectPtr<UTexture2D>> OutputTextures;

	// The material the created material instance derives from.
	UPROPERTY(EditAnywhere, Category = "Material")
	TObjectPtr<UMaterialInterface> ParentMaterial;

	// The material instance made from the outputs, when one was made.
	UPROPERTY(VisibleAnywhere, Category = "Material")
	TObjectPtr<UMaterialInstance> CreatedMaterial;
};
