/*
 * Keeps one graph's input values and renders its outputs into textures. The constructor copies the
 * description, gives every input its default value and lists one output per described output, with
 * no texture yet. SetInputValue and ResetInputs change the values. Render derives a seed for each
 * output from the graph, the output and all input values, then paints a procedural BGRA8 image at
 * the size "$outputsize" gives.
 */
#include "SubstanceAir/SubstanceAirGraphInstance.h"

#include "Engine/Texture2D.h"

#include <cstring>

namespace SubstanceAir
{
namespace
{
// FNV-1a over bytes: the seed of an output's image.
uint32 HashBytes(uint32 Hash, const void* Data, SIZE_T Count)
{
	const uint8* Bytes = static_cast<const uint8*>(Data);
	for (SIZE_T Index = 0; Index < Count; ++Index)
	{
		Hash = (Hash ^ Bytes[Index]) * 16777619u;
	}
	return Hash;
}

uint32 HashString(uint32 Hash, const FString& Text)
{
	return HashBytes(Hash, *Text, Text.Len() * sizeof(TCHAR));
}

int32 ClampSizeLog2(float Value)
{
	// Rounds first and clamps after: 13.6 becomes 14 and then 12, and -2 becomes 0, so a side is 1
	// to 4096 pixels.
	return FMath::Clamp(FMath::RoundToInt(Value), 0, MaxOutputSizeLog2);
}
} // namespace

FGraphInstance::FGraphInstance(const FGraphDesc& InDesc)
	: Desc(InDesc)
{
	ResetInputs();
	for (const FOutputDesc& Output : Desc.Outputs)
	{
		Outputs.Add({Output.Identifier, nullptr});
	}
}

const TArray<float>* FGraphInstance::GetInputValue(const FString& Identifier) const
{
	return InputValues.Find(Identifier);
}

bool FGraphInstance::SetInputValue(const FString& Identifier, const TArray<float>& Values)
{
	const FInputDesc* Input = Desc.FindInput(Identifier);
	// For example, an input with two components rejects a value with three.
	if (!Input || Values.Num() != Input->DefaultValue.Num())
	{
		return false;
	}
	TArray<float> Stored = Values;
	if (Input->Type == EInputType::Integer)
	{
		for (float& Component : Stored)
		{
			// Integer inputs are stored rounded, so 2.6 becomes 3.
			Component = static_cast<float>(FMath::RoundToInt(Component));
		}
	}
	// Add replaces any value the identifier already has.
	InputValues.Add(Identifier, Stored);
	return true;
}

void FGraphInstance::ResetInputs()
{
	InputValues.Empty();
	for (const FInputDesc& Input : Desc.Inputs)
	{
		InputValues.Add(Input.Identifier, Input.DefaultValue);
	}
}

FIntPoint FGraphInstance::GetOutputSize() const
{
	const TArray<float>* Size = GetInputValue(OutputSizeInput);
	check(Size && Size->Num() == 2);
	// For example, {9, 10} gives 512 by 1024.
	return FIntPoint(1 << ClampSizeLog2((*Size)[0]), 1 << ClampSizeLog2((*Size)[1]));
}

TArray<uint8> FGraphInstance::RenderOutputPixels(const FString& OutputIdentifier) const
{
	uint32 Seed = HashString(2166136261u, Desc.Identifier);
	Seed = HashString(Seed, OutputIdentifier);
	// Hashing in the description's input order keeps the seed independent of the map's order.
	// FindChecked holds because ResetInputs adds every described input and only known identifiers
	// are ever set.
	for (const FInputDesc& Input : Desc.Inputs)
	{
		const TArray<float>& Value = InputValues.FindChecked(Input.Identifier);
		Seed = HashString(Seed, Input.Identifier);
		Seed = HashBytes(Seed, Value.GetData(), Value.Num() * sizeof(float));
	}

	const FIntPoint Size = GetOutputSize();
	TArray<uint8> Pixels;
	Pixels.SetNumUninitialized(Size.X * Size.Y * 4);
	uint8* Pixel = Pixels.GetData();
	for (int32 Y = 0; Y < Size.Y; ++Y)
	{
		for (int32 X = 0; X < Size.X; ++X)
		{
			// At X = 1, Y = 2 the first byte is the seed's low byte plus 13, the second is its
			// next byte plus 3 and the third is its third byte plus 2.
			Pixel[0] = static_cast<uint8>(Seed + X * 7 + Y * 3);
			Pixel[1] = static_cast<uint8>((Seed >> 8) + (X ^ Y));
			Pixel[2] = static_cast<uint8>((Seed >> 16) + X * Y);
			Pixel[3] = 255;
			Pixel += 4;
		}
	}
	return Pixels;
}

void FGraphInstance::Render()
{
	const FIntPoint Size = GetOutputSize();
	for (FOutputInstance& Output : Outputs)
	{
		UTexture2D* Texture = Output.Texture.Get();
		if (!Texture)
		{
			continue;
		}
		const TArray<uint8> Pixels = RenderOutputPixels(Output.Identifier);
		Texture->Source.Init(Size.X, Size.Y, 1, 1, TSF_BGRA8, Pixels.GetData());
		Texture->UpdateResource();
	}
	// Counts every call, including ones where no output had a texture.
	++RenderCount;
}
} // namespace SubstanceAir
