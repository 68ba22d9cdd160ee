/*
 * Typed parameter lookups built on the generic GetParameterValue and GetAllParametersOfType. A
 * template helper fetches the metadata for one parameter type and copies out a single field of the
 * value, chosen by a pointer-to-member, so each Get*ParameterValue differs only in the type and
 * field it passes. GetGroupName tries every parameter type in turn.
 */
#include "Materials/MaterialInterface.h"

namespace
{
// OutValue is written only when the lookup succeeds, so on a false return it keeps whatever the
// caller put there.
template <typename ValueType>
bool GetTypedParameterValue(const UMaterialInterface& Material, EMaterialParameterType Type,
	const FHashedMaterialParameterInfo& ParameterInfo, bool bOveriddenOnly, ValueType FMaterialParameterValue::*Member,
	ValueType& OutValue)
{
	FMaterialParameterMetadata Result;
	if (!Material.GetParameterValue(Type, ParameterInfo, Result, bOveriddenOnly))
	{
		return false;
	}
	OutValue = Result.Value.*Member;
	return true;
}
} // namespace

void UMaterialInterface::GetAllTextureParameterInfo(
	TArray<FMaterialParameterInfo>& OutParameterInfo, TArray<FGuid>& OutParameterIds) const
{
	TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Parameters;
	GetAllParametersOfType(EMaterialParameterType::Texture, Parameters);
	// Both outputs are reset after the query, so earlier contents are dropped and the arrays are
	// refilled from scratch.
	OutParameterInfo.Reset();
	OutParameterIds.Reset();
	for (const TPair<FMaterialParameterInfo, FMaterialParameterMetadata>& Pair : Parameters)
	{
		OutParameterInfo.Add(Pair.Key);
		// Each entry gets a default-constructed FGuid, so the ids array matches the info array in
		// length but carries no real ids.
		OutParameterIds.Add(FGuid());
	}
}

bool UMaterialInterface::GetScalarParameterValue(
	const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue, bool bOveriddenOnly) const
{
	return GetTypedParameterValue(*this, EMaterialParameterType::Scalar, ParameterInfo, bOveriddenOnly,
		&FMaterialParameterValue::Float, OutValue);
}

bool UMaterialInterface::GetVectorParameterValue(
	const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue, bool bOveriddenOnly) const
{
	return GetTypedParameterValue(*this, EMaterialParameterType::Vector, ParameterInfo, bOveriddenOnly,
		&FMaterialParameterValue::Color, OutValue);
}

bool UMaterialInterface::GetTextureParameterValue(
	const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue, bool bOveriddenOnly) const
{
	return GetTypedParameterValue(*this, EMaterialParameterType::Texture, ParameterInfo, bOveriddenOnly,
		&FMaterialParameterValue::Texture, OutValue);
}

bool UMaterialInterface::GetStaticSwitchParameterValue(
	const FHashedMaterialParameterInfo& ParameterInfo, bool& OutValue, bool bOveriddenOnly) const
{
	return GetTypedParameterValue(*this, EMaterialParameterType::StaticSwitch, ParameterInfo, bOveriddenOnly,
		&FMaterialParameterValue::bStaticSwitch, OutValue);
}

bool UMaterialInterface::GetGroupName(const FHashedMaterialParameterInfo& ParameterInfo, FName& OutGroup) const
{
	// Types are tried in enum order up to Num. The first type holding a parameter with this info
	// supplies the group, so when two types share the info, the earlier enum value wins.
	for (int32 Type = 0; Type < static_cast<int32>(EMaterialParameterType::Num); ++Type)
	{
		FMaterialParameterMetadata Result;
		// No bOveriddenOnly argument is given, so the lookup uses GetParameterValue's default for
		// it.
		if (GetParameterValue(static_cast<EMaterialParameterType>(Type), ParameterInfo, Result))
		{
			OutGroup = Result.Group;
			return true;
		}
	}
	// Returns false when no type holds the parameter, and OutGroup is then left untouched.
	return false;
}
