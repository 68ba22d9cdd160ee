#pragma once

#include "CoreMinimal.h"

#include <string>

// Presets: named sets of input values for a graph, read from an "sbspresets" document.
namespace SubstanceAir
{
class FGraphInstance;

struct FPresetInput
{
	FString Identifier;
	TArray<float> Value;
};

struct FPreset
{
	enum class EApplyMode : uint8
	{
		// Inputs the preset does not name go back to their defaults.
		Reset = 0,
		// Inputs the preset does not name keep their values.
		Merge = 1,
	};

	FString Label;
	FString PackageUrl;
	TArray<FPresetInput> Inputs;

	// Sets the named inputs that the graph instance has, with the mode's treatment of the others.
	// True when at least one input was set.
	SUBSTANCECORE_API bool Apply(FGraphInstance& Instance, EApplyMode Mode = EApplyMode::Reset) const;
};

using FPresets = TArray<FPreset>;

// Reads the presets of a document whose root element is "sbspresets" (8-bit text, UTF-8),
// appending them to OutPresets. False, with nothing appended, for a text that is not such a
// document.
SUBSTANCECORE_API bool ParsePresets(FPresets& OutPresets, const std::string& PresetsXml);
} // namespace SubstanceAir
