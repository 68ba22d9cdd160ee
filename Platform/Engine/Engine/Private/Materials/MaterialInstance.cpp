/*
 * Lets a material instance override parameters and base properties of a parent, which may itself
 * be an instance. Overrides are kept in one array per parameter kind, with at most one entry per
 * parameter info, written by the Set*Internal methods. GetParameterValue walks the parent chain
 * for the base value and lays this instance's override on top; GetAllParametersOfType builds on
 * it. The cached blend mode, two-sidedness and shadow flag reflect the overrides and parent only
 * as of the last edit, duplication, load or reparenting with RecacheShaders.
 */
#include "Materials/MaterialInstance.h"

#include "Materials/Material.h"
#include "Templates/Casts.h"

DEFINE_LOG_CATEGORY_STATIC(LogMaterial, Log, All);

namespace
{
template <typename EntryType>
EntryType* FindEntry(TArray<EntryType>& Entries, const FMaterialParameterInfo& ParameterInfo)
{
	// Matches on the whole parameter info, so the same name under another association is a
	// separate entry.
	return Entries.FindByPredicate([&ParameterInfo](const EntryType& Entry) {
		return Entry.ParameterInfo == ParameterInfo;
	});
}

template <typename EntryType>
const EntryType* FindEntry(const TArray<EntryType>& Entries, const FMaterialParameterInfo& ParameterInfo)
{
	// The const overload reuses the mutable search; the entry it finds is still handed out as
	// const.
	return FindEntry(const_cast<TArray<EntryType>&>(Entries), ParameterInfo);
}

template <typename EntryType, typename ValueType>
void SetEntry(TArray<EntryType>& Entries, const FMaterialParameterInfo& ParameterInfo, const ValueType& Value)
{
	EntryType* Entry = FindEntry(Entries, ParameterInfo);
	if (!Entry)
	{
		// A new entry is added only when none matches, so each parameter info has at most one
		// entry per array.
		Entry = &Entries.AddDefaulted_GetRef();
		Entry->ParameterInfo = ParameterInfo;
	}
	Entry->ParameterValue = Value;
}
} // namespace

UMaterialInstance::UMaterialInstance()
	: bOverrideSubsurfaceProfile(false)
{
}

UMaterial* UMaterialInstance::GetMaterial()
{
	// Walks up to the base material; returns null when the chain ends without one.
	return Parent ? Parent->GetMaterial() : nullptr;
}

const UMaterial* UMaterialInstance::GetMaterial() const
{
	return Parent ? static_cast<const UMaterialInterface*>(Parent.Get())->GetMaterial() : nullptr;
}

void UMaterialInstance::UpdateOverridableBaseProperties()
{
	const FMaterialInstanceBasePropertyOverrides& Overrides = BasePropertyOverrides;
	// Each property takes the instance's override, else the parent's value, else opaque or false
	// when there is no parent.
	CachedBlendMode = Overrides.bOverride_BlendMode ? Overrides.BlendMode.GetValue()
		: Parent                                    ? Parent->GetBlendMode()
													: BLEND_Opaque;
	bCachedTwoSided = Overrides.bOverride_TwoSided ? static_cast<bool>(Overrides.TwoSided)
		: Parent                                   ? Parent->IsTwoSided()
												   : false;
	bCachedCastDynamicShadowAsMasked = Overrides.bOverride_CastDynamicShadowAsMasked
		? static_cast<bool>(Overrides.bCastDynamicShadowAsMasked)
		: Parent ? Parent->GetCastDynamicShadowAsMasked()
				 : false;
}

USubsurfaceProfile* UMaterialInstance::GetSubsurfaceProfile_Internal() const
{
	if (bOverrideSubsurfaceProfile)
	{
		return SubsurfaceProfile;
	}
	return Parent ? Parent->GetSubsurfaceProfile_Internal() : nullptr;
}

bool UMaterialInstance::CheckMaterialUsage_Concurrent(const EMaterialUsage Usage) const
{
	return Parent && Parent->CheckMaterialUsage_Concurrent(Usage);
}

bool UMaterialInstance::GetParameterValue(EMaterialParameterType Type,
	const FHashedMaterialParameterInfo& ParameterInfo, FMaterialParameterMetadata& OutResult, bool bOveriddenOnly) const
{
	// An override counts only for a parameter the parent chain exposes.
	FMaterialParameterMetadata Inherited;
	// A parameter the parent chain does not expose gives false even when this instance holds an
	// entry for it, because the Set methods accept any parameter info.
	if (!Parent || !Parent->GetParameterValue(Type, ParameterInfo, Inherited, false))
	{
		return false;
	}
	bool bOverridden = false;
	switch (Type)
	{
		case EMaterialParameterType::Scalar:
			if (const FScalarParameterValue* Entry = FindEntry(ScalarParameterValues, ParameterInfo))
			{
				Inherited.Value = FMaterialParameterValue(Entry->ParameterValue);
				bOverridden = true;
			}
			break;
		case EMaterialParameterType::Vector:
			if (const FVectorParameterValue* Entry = FindEntry(VectorParameterValues, ParameterInfo))
			{
				Inherited.Value = FMaterialParameterValue(Entry->ParameterValue);
				bOverridden = true;
			}
			break;
		case EMaterialParameterType::Texture:
			if (const FTextureParameterValue* Entry = FindEntry(TextureParameterValues, ParameterInfo))
			{
				Inherited.Value = FMaterialParameterValue(Entry->ParameterValue.Get());
				bOverridden = true;
			}
			break;
		case EMaterialParameterType::StaticSwitch:
			// A static switch entry counts only when its bOverride is set, which
			// SetStaticSwitchParameterValueInternal always does.
			if (const FStaticSwitchParameter* Entry = FindEntry(StaticParameters.StaticSwitchParameters, ParameterInfo);
				Entry && Entry->bOverride)
			{
				Inherited.Value = FMaterialParameterValue(Entry->Value);
				bOverridden = true;
			}
			break;
		default:
			break;
	}
	if (!bOverridden)
	{
		// The parent's own override counts as an override of this instance too.
		FMaterialParameterMetadata ParentOverride;
		// Example: material M has scalar Rough at 0.5, instance A of M sets 0.8, and instance B of
		// A sets nothing. B gets 0.8 from A and finds no entry of its own, but A reports its own
		// override, so B answers 0.8 even when asked for overrides only.
		bOverridden = Parent->GetParameterValue(Type, ParameterInfo, ParentOverride, true);
	}
	if (bOveriddenOnly && !bOverridden)
	{
		return false;
	}
	// The parent's metadata is kept; only its value is replaced by this instance's override.
	OutResult = Inherited;
	return true;
}

void UMaterialInstance::GetAllParametersOfType(
	EMaterialParameterType Type, TMap<FMaterialParameterInfo, FMaterialParameterMetadata>& OutParameters) const
{
	OutParameters.Reset();
	if (!Parent)
	{
		return;
	}
	// Only the parent chain's parameters are listed, and each value is then resolved again through
	// this instance's overrides.
	Parent->GetAllParametersOfType(Type, OutParameters);
	for (TPair<FMaterialParameterInfo, FMaterialParameterMetadata>& Pair : OutParameters)
	{
		GetParameterValue(Type, Pair.Key, Pair.Value);
	}
}

void UMaterialInstance::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
	UpdateOverridableBaseProperties();
}

void UMaterialInstance::PostDuplicate(bool bDuplicateForPIE)
{
	Super::PostDuplicate(bDuplicateForPIE);
	UpdateOverridableBaseProperties();
}

void UMaterialInstance::PostLoad()
{
	Super::PostLoad();
	UpdateOverridableBaseProperties();
}

void UMaterialInstance::SetParentInternal(UMaterialInterface* NewParent, bool RecacheShaders)
{
	// Follows the new parent's chain through instances up to the first parent that is not an
	// instance. Meeting this instance along the way would close a cycle, so the parent is left
	// unchanged. A null parent skips the walk and clears Parent.
	for (const UMaterialInterface* Ancestor = NewParent; Ancestor;)
	{
		if (Ancestor == this)
		{
			UE_LOG(LogMaterial, Warning, TEXT("%s cannot take %s as its parent: the parents would make a cycle."),
				*GetPathName(), *NewParent->GetPathName());
			return;
		}
		const UMaterialInstance* AncestorInstance = Cast<UMaterialInstance>(Ancestor);
		Ancestor = AncestorInstance ? AncestorInstance->Parent.Get() : nullptr;
	}
	Parent = NewParent;
	// The cached base properties are refreshed only when RecacheShaders is set.
	if (RecacheShaders)
	{
		UpdateOverridableBaseProperties();
	}
}

void UMaterialInstance::SetScalarParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, float Value)
{
	SetEntry(ScalarParameterValues, ParameterInfo, Value);
}

void UMaterialInstance::SetVectorParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, FLinearColor Value)
{
	SetEntry(VectorParameterValues, ParameterInfo, Value);
}

void UMaterialInstance::SetTextureParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, UTexture* Value)
{
	SetEntry(TextureParameterValues, ParameterInfo, TObjectPtr<UTexture>(Value));
}

void UMaterialInstance::SetStaticSwitchParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, bool Value)
{
	FStaticSwitchParameter* Entry = FindEntry(StaticParameters.StaticSwitchParameters, ParameterInfo);
	if (!Entry)
	{
		Entry = &StaticParameters.StaticSwitchParameters.AddDefaulted_GetRef();
		Entry->ParameterInfo = ParameterInfo;
	}
	Entry->Value = Value;
	// bOverride is set so that GetParameterValue counts this value as an override.
	Entry->bOverride = true;
}
