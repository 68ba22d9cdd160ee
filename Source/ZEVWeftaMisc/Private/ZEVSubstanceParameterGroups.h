// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "MaterialTypes.h"

class UMaterialInstance;

namespace UE::ZEVWeftaMisc
{
/** One parameter of a material instance as the material instance editor lists it. */
struct FZEVEditorParameterValue
{
	EMaterialParameterType Type = EMaterialParameterType::Num;
	FMaterialParameterInfo Info;
	FMaterialParameterValue Value;
	bool bOverride = false;
	/** The slider's range; both 0 while the parameter keeps its template's. */
	float SliderMin = 0.0f;
	float SliderMax = 0.0f;
};

/** The parameters the material instance editor shows under one group name. */
struct FZEVEditorParameterGroup
{
	FName GroupName;
	TArray<FZEVEditorParameterValue> Parameters;
};

/**
 * The instance's parameters of every type in their groups, as the material instance editor lists
 * them: grouped by their metadata's group, "None" for a parameter without one, one group for the
 * parameters of material layers; each with its current value and whether the instance overrides it.
 */
TArray<FZEVEditorParameterGroup> GatherParameterGroups(const UMaterialInstance& Material);

/** The group named GroupName, or null. */
FZEVEditorParameterGroup* FindParameterGroup(TArray<FZEVEditorParameterGroup>& Groups, FName GroupName);

/**
 * Writes the overridden parameters of the groups to the instance as one edit, after clearing
 * every override it had: a parameter that is not overridden there takes its parent's value.
 */
void WriteOverriddenParameters(UMaterialInstance& Material, const TArray<FZEVEditorParameterGroup>& Groups);
} // namespace UE::ZEVWeftaMisc
