/*
 * Creates runtime material instances and sets their parameters by bare name. Create makes a
 * transient object and gives it a parent, and each setter wraps the name in an
 * FMaterialParameterInfo before calling the shared internal setter.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "UObject/Package.h"

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(
	UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name)
{
	// With no outer given, the instance lives in the transient package.
	UObject* Outer = InOuter ? InOuter : GetTransientPackage();
	// RF_Transient keeps the instance out of saved data.
	UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(Outer, Name, RF_Transient);
	Instance->SetParentInternal(ParentMaterial, true);
	return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
	// Only the name is supplied; the rest of the info keeps its constructor defaults.
	SetScalarParameterValueInternal(FMaterialParameterInfo(ParameterName), Value);
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
	SetVectorParameterValueInternal(FMaterialParameterInfo(ParameterName), Value);
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
	SetTextureParameterValueInternal(FMaterialParameterInfo(ParameterName), Value);
}
