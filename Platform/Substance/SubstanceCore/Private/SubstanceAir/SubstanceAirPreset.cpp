/*
 * Reads presets from an "sbspresets" XML document and applies them to a graph instance.
 * ParsePresets keeps each "sbspreset" child and its "presetinput" children, turning each value
 * attribute into floats. Apply passes them to FGraphInstance::SetInputValue, which drops
 * identifiers the graph lacks and values with the wrong count of components.
 */
#include "SubstanceAir/SubstanceAirPreset.h"

#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "SubstanceCoreLog.h"
#include "XmlFile.h"

namespace SubstanceAir
{
namespace
{
// A preset input's value: its components separated by commas ("0.5" or "9,9").
TArray<float> ParseValue(const FString& Text)
{
	TArray<FString> Parts;
	// Empty parts are dropped: "1,,2" gives two components. An empty attribute gives none, which
	// no input accepts.
	Text.ParseIntoArray(Parts, TEXT(","), true);
	TArray<float> Value;
	for (const FString& Part : Parts)
	{
		Value.Add(FCString::Atof(*Part.TrimStartAndEnd()));
	}
	return Value;
}
} // namespace

bool FPreset::Apply(FGraphInstance& Instance, EApplyMode Mode) const
{
	if (Mode == EApplyMode::Reset)
	{
		// The reset happens even when no preset input matches afterwards, so Apply can return
		// false after changing the instance.
		Instance.ResetInputs();
	}
	bool bAnySet = false;
	for (const FPresetInput& Input : Inputs)
	{
		// One match is enough: a preset naming one known and one unknown input returns true.
		bAnySet |= Instance.SetInputValue(Input.Identifier, Input.Value);
	}
	return bAnySet;
}

bool ParsePresets(FPresets& OutPresets, const std::string& PresetsXml)
{
	const FXmlFile Document(FString(UTF8_TO_TCHAR(PresetsXml.c_str())), EConstructMethod::ConstructFromBuffer);
	const FXmlNode* Root = Document.GetRootNode();
	if (!Root || Root->GetTag() != TEXT("sbspresets"))
	{
		UE_LOG(LogSubstanceCore, Warning, TEXT("Not a presets document: %s"),
			Root ? *FString::Printf(TEXT("root element %s"), *Root->GetTag()) : *Document.GetLastError());
		return false;
	}
	for (const FXmlNode* PresetNode : Root->GetChildrenNodes())
	{
		if (PresetNode->GetTag() != TEXT("sbspreset"))
		{
			continue;
		}
		FPreset& Preset = OutPresets.AddDefaulted_GetRef();
		Preset.Label = PresetNode->GetAttribute(TEXT("label"));
		Preset.PackageUrl = PresetNode->GetAttribute(TEXT("pkgurl"));
		for (const FXmlNode* InputNode : PresetNode->GetChildrenNodes())
		{
			if (InputNode->GetTag() == TEXT("presetinput"))
			{
				Preset.Inputs.Add(
					{InputNode->GetAttribute(TEXT("identifier")), ParseValue(InputNode->GetAttribute(TEXT("value")))});
			}
		}
	}
	return true;
}
} // namespace SubstanceAir
