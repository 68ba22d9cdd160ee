// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

#include <string>

namespace SubstanceAir
{
class FGraphInstance;
}

namespace UE::ZEVWeftaMisc
{
/** The preset text as the Substance framework reads it: 8-bit, every character from code 128 on as '?'. */
std::string ToPresetText(const FString& PresetXml);

/**
 * Applies the first preset of PresetXml to the graph instance, keeping the inputs it does not
 * name. True when it set at least one input, that is when the outputs must be rendered again.
 */
bool ApplyFirstPreset(const FString& PresetXml, SubstanceAir::FGraphInstance& Instance);
} // namespace UE::ZEVWeftaMisc
