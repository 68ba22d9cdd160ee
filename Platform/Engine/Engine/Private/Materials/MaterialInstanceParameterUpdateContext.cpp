/*
 * Scoped batch edit of a material instance's parameter overrides. The constructor empties the
 * override arrays that ClearFlags selects, and SetParameterValueEditorOnly routes each typed value
 * to the matching internal setter. The destructor calls UpdateOverridableBaseProperties once, so
 * base properties are refreshed after every edit in the scope rather than after each one. The
 * instance must outlive the context.
 */
#include "Materials/MaterialInstance.h"

FMaterialInstanceParameterUpdateContext::FMaterialInstanceParameterUpdateContext(
	UMaterialInstance* InInstance, EMaterialInstanceClearParameterFlag ClearFlags)
	: Instance(InInstance)
{
	// A null instance stops here, because every later step dereferences it.
	check(Instance);
	// The flags are independent, and Numeric covers both scalars and vectors. For example,
	// Numeric|Texture empties three arrays and keeps the static switches.
	if (EnumHasAnyFlags(ClearFlags, EMaterialInstanceClearParameterFlag::Numeric))
	{
		Instance->ScalarParameterValues.Empty();
		Instance->VectorParameterValues.Empty();
	}
	if (EnumHasAnyFlags(ClearFlags, EMaterialInstanceClearParameterFlag::Texture))
	{
		Instance->TextureParameterValues.Empty();
	}
	if (EnumHasAnyFlags(ClearFlags, EMaterialInstanceClearParameterFlag::Static))
	{
		Instance->StaticParameters.StaticSwitchParameters.Empty();
	}
}

FMaterialInstanceParameterUpdateContext::~FMaterialInstanceParameterUpdateContext()
{
	// Runs at scope end, after all clearing and setting done through this context.
	Instance->UpdateOverridableBaseProperties();
}

void FMaterialInstanceParameterUpdateContext::SetParameterValueEditorOnly(
	const FMaterialParameterInfo& ParameterInfo, const FMaterialParameterMetadata& Meta)
{
	const FMaterialParameterValue& Value = Meta.Value;
	// Only the field that matches Value.Type is read; the other fields of the value are ignored.
	switch (Value.Type)
	{
		case EMaterialParameterType::Scalar:
			Instance->SetScalarParameterValueInternal(ParameterInfo, Value.Float);
			break;
		case EMaterialParameterType::Vector:
			Instance->SetVectorParameterValueInternal(ParameterInfo, Value.Color);
			break;
		case EMaterialParameterType::Texture:
			Instance->SetTextureParameterValueInternal(ParameterInfo, Value.Texture);
			break;
		case EMaterialParameterType::StaticSwitch:
			Instance->SetStaticSwitchParameterValueInternal(ParameterInfo, Value.bStaticSwitch);
			break;
		default:
			// Any other type, such as an unset one, halts in checked builds; where checks are
			// compiled out, nothing is set.
			checkf(false, TEXT("A parameter value without a type cannot be set (%s)"), *ParameterInfo.Name.ToString());
	}
}
