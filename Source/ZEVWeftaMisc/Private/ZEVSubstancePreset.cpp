// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstancePreset.h"

#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "SubstanceAir/SubstanceAirPreset.h"

namespace UE::ZEVWeftaMisc
{
std::string ToPresetText(const FString& PresetXml)
{
	std::string Text;
	Text.reserve(PresetXml.Len());
	for (const TCHAR Character : PresetXml)
	{
		// Each character becomes exactly one byte, so the reserved length is exact. An 'é' (code
		// 233) comes out as '?'.
		Text.push_back(Character < 128 ? static_cast<char>(Character) : '?');
	}
	return Text;
}

bool ApplyFirstPreset(const FString& PresetXml, SubstanceAir::FGraphInstance& Instance)
{
	SubstanceAir::FPresets Presets;
	SubstanceAir::ParsePresets(Presets, ToPresetText(PresetXml));
	// Only the first preset parsed is applied. No preset at all gives false without touching the
	// instance, and Merge leaves the inputs the preset does not name as they are.
	return Presets.Num() > 0 && Presets[0].Apply(Instance, SubstanceAir::FPreset::EApplyMode::Merge);
}
} // namespace UE::ZEVWeftaMisc
