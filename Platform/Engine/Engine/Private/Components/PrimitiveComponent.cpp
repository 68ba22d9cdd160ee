/*
 * Primitives at this level have no material slots, so setting a material here always fails a
 * check.
 */
#include "Components/PrimitiveComponent.h"

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	(void)Material;
	checkf(false, TEXT("SetMaterial(%d) on %s, a primitive without material slots"), ElementIndex, *GetName());
}
