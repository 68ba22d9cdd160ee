// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceParameterGroups.h"

#include "Materials/MaterialInstance.h"

namespace UE::ZEVWeftaMisc
{
namespace
{
// Parameters whose metadata has no group are listed under this name.
const TCHAR* UngroupedGroupName = TEXT("None");

/** Where the material instance editor lists the parameters of material layers and blends. */
const TCHAR* LayerParametersGroupName = TEXT("Global Material Layers Parameter Values");

// Only these four kinds are gathered, so parameters of any other kind are in no group.
const EMaterialParameterType GatheredTypes[] = {EMaterialParameterType::Scalar, EMaterialParameterType::Vector,
	EMaterialParameterType::Texture, EMaterialParameterType::StaticSwitch};

FName GroupNameOf(const FMaterialParameterInfo& Info, const FMaterialParameterMetadata& Metadata)
{
	// Layer and blend parameters go into the one layers group, whatever group their metadata
	// names.
	if (Info.Association != GlobalParameter)
	{
		return LayerParametersGroupName;
	}
	return Metadata.Group.IsNone() ? FName(UngroupedGroupName) : Metadata.Group;
}
} // namespace

TArray<FZEVEditorParameterGroup> GatherParameterGroups(const UMaterialInstance& Material)
{
	TArray<FZEVEditorParameterGroup> Groups;
	// Groups come out in the order they are first met. Scalars are gathered first, then vectors,
	// textures and static switches. Within one kind, the order follows the map.
	for (const EMaterialParameterType Type : GatheredTypes)
	{
		TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Parameters;
		Material.GetAllParametersOfType(Type, Parameters);
		for (const TPair<FMaterialParameterInfo, FMaterialParameterMetadata>& Parameter : Parameters)
		{
			const FName GroupName = GroupNameOf(Parameter.Key, Parameter.Value);
			FZEVEditorParameterGroup* Group = FindParameterGroup(Groups, GroupName);
			if (!Group)
			{
				// The returned pointer is used only until the next addition to Groups, which may
				// move the array. Each pass looks the group up afresh.
				Group = &Groups.AddDefaulted_GetRef();
				Group->GroupName = GroupName;
			}
			// This metadata is filled but never read. Only the call's result matters: with the
			// last argument true, it reports whether this instance itself overrides the parameter.
			// Value holds the effective value from the gathered map either way.
			FMaterialParameterMetadata Overridden;
			FZEVEditorParameterValue& Value = Group->Parameters.AddDefaulted_GetRef();
			Value.Type = Type;
			Value.Info = Parameter.Key;
			Value.Value = Parameter.Value.Value;
			Value.bOverride = Material.GetParameterValue(Type, Parameter.Key, Overridden, true);
		}
	}
	return Groups;
}

FZEVEditorParameterGroup* FindParameterGroup(TArray<FZEVEditorParameterGroup>& Groups, FName GroupName)
{
	return Groups.FindByPredicate([GroupName](const FZEVEditorParameterGroup& Group) {
		return Group.GroupName == GroupName;
	});
}

void WriteOverriddenParameters(UMaterialInstance& Material, const TArray<FZEVEditorParameterGroup>& Groups)
{
	// The context starts by clearing every override of the instance. It applies the edits as one
	// change when it goes out of scope at the end of the function.
	FMaterialInstanceParameterUpdateContext UpdateContext(&Material, EMaterialInstanceClearParameterFlag::All);
	for (const FZEVEditorParameterGroup& Group : Groups)
	{
		for (const FZEVEditorParameterValue& Parameter : Group.Parameters)
		{
			// Skipping parameters that are not overridden leaves them cleared, so they follow the
			// parent.
			if (Parameter.bOverride)
			{
				FMaterialParameterMetadata Metadata;
				Metadata.Value = Parameter.Value;
				UpdateContext.SetParameterValueEditorOnly(Parameter.Info, Metadata);
			}
		}
	}
}
} // namespace UE::ZEVWeftaMisc
