/*
 * Editor-only public setters for a constant material instance. Each one forwards its arguments
 * unchanged to the matching internal setter, which is the same one the dynamic instance and the
 * parameter update context call for parent, scalar, vector, texture and static-switch values. All
 * of it compiles only when WITH_EDITOR is set.
 */
#include "Materials/MaterialInstanceConstant.h"

#if WITH_EDITOR
void UMaterialInstanceConstant::SetParentEditorOnly(UMaterialInterface* NewParent, bool RecacheShader)
{
	// RecacheShader passes straight through, so SetParentInternal alone decides what recaching
	// happens.
	SetParentInternal(NewParent, RecacheShader);
}

void UMaterialInstanceConstant::SetScalarParameterValueEditorOnly(
	const FMaterialParameterInfo& ParameterInfo, float Value)
{
	SetScalarParameterValueInternal(ParameterInfo, Value);
}

void UMaterialInstanceConstant::SetVectorParameterValueEditorOnly(
	const FMaterialParameterInfo& ParameterInfo, FLinearColor Value)
{
	SetVectorParameterValueInternal(ParameterInfo, Value);
}

void UMaterialInstanceConstant::SetTextureParameterValueEditorOnly(
	const FMaterialParameterInfo& ParameterInfo, UTexture* Value)
{
	SetTextureParameterValueInternal(ParameterInfo, Value);
}

void UMaterialInstanceConstant::SetStaticSwitchParameterValueEditorOnly(
	const FMaterialParameterInfo& ParameterInfo, bool Value)
{
	SetStaticSwitchParameterValueInternal(ParameterInfo, Value);
}
#endif
