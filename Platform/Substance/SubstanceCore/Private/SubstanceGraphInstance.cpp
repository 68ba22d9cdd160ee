/*
 * Editor object around an FGraphInstance: it sets integer inputs, links output textures again
 * after loading and prepares those textures for saving.
 */
#include "SubstanceGraphInstance.h"

#include "Engine/Texture2D.h"
#include "UObject/Package.h"

bool USubstanceGraphInstance::SetInputInt(const FString& Identifier, const TArray<int32>& Values)
{
	check(Instance);
	const SubstanceAir::FInputDesc* Input = Instance->GetDesc().FindInput(Identifier);
	// Float inputs are refused here; SetInputValue checks the count of components.
	if (!Input || Input->Type != SubstanceAir::EInputType::Integer)
	{
		return false;
	}
	TArray<float> Components;
	for (const int32 Value : Values)
	{
		Components.Add(static_cast<float>(Value));
	}
	return Instance->SetInputValue(Identifier, Components);
}

void USubstanceGraphInstance::PrepareOutputsForSave()
{
	for (UTexture2D* Texture : OutputTextures)
	{
		if (Texture)
		{
			// Outputs are created transient, and these flags let them be saved as assets.
			Texture->ClearFlags(RF_Transient);
			Texture->SetFlags(RF_Public | RF_Standalone);
		}
	}
}

void USubstanceGraphInstance::SaveAllOutputs(bool bPromptToSave)
{
	checkf(!bPromptToSave, TEXT("The save dialog for Substance outputs is not supported"));
	for (UTexture2D* Texture : OutputTextures)
	{
		if (Texture)
		{
			// Only marks each output's package dirty; nothing is written here.
			Texture->MarkPackageDirty();
		}
	}
}

void USubstanceGraphInstance::PostLoad()
{
	Super::PostLoad();
	if (!Instance)
	{
		return;
	}
	for (SubstanceAir::FOutputInstance& Output : Instance->GetOutputs())
	{
		// Links are rebuilt from the texture names: identifier "basecolor" takes
		// "Brick_Inst_basecolor". With several matches the last one wins. With none, the output
		// stays unlinked and Render skips it.
		Output.Texture = nullptr;
		for (UTexture2D* Texture : OutputTextures)
		{
			if (Texture && Texture->GetName().EndsWith(TEXT("_") + Output.Identifier))
			{
				Output.Texture = Texture;
			}
		}
	}
}
