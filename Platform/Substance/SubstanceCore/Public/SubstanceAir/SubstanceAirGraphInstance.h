#pragma once

#include "CoreMinimal.h"
#include "SubstanceAir/SubstanceAirPackage.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UTexture2D;

namespace SubstanceAir
{
// An output of a graph instance and the texture it is rendered into.
struct FOutputInstance
{
	FString Identifier;
	TWeakObjectPtr<UTexture2D> Texture;
};

// A graph with input values of its own. Rendering writes each output's image into its texture.
class SUBSTANCECORE_API FGraphInstance
{
public:
	explicit FGraphInstance(const FGraphDesc& InDesc);

	const FGraphDesc& GetDesc() const { return Desc; }

	// The current value of the input; null for an unknown identifier.
	const TArray<float>* GetInputValue(const FString& Identifier) const;
	// Sets the input's components (as many as the input has). False for an unknown identifier or
	// when Values has a different count of components than the input.
	bool SetInputValue(const FString& Identifier, const TArray<float>& Values);
	// Every input back to its default value.
	void ResetInputs();

	TArray<FOutputInstance>& GetOutputs() { return Outputs; }
	const TArray<FOutputInstance>& GetOutputs() const { return Outputs; }

	// Output width and height in pixels from "$outputsize" (log2 values clamped to 0..12).
	FIntPoint GetOutputSize() const;

	// Renders every output synchronously: a procedural image that depends only on the graph, the
	// output's identifier, the input values and the size. Outputs without a texture are skipped.
	void Render();
	int32 GetRenderCount() const { return RenderCount; }

	// The BGRA8 pixels one output renders for the current inputs.
	TArray<uint8> RenderOutputPixels(const FString& OutputIdentifier) const;

private:
	FGraphDesc Desc;
	TMap<FString, TArray<float>> InputValues;
	TArray<FOutputInstance> Outputs;
	int32 RenderCount = 0;
};
} // namespace SubstanceAir
