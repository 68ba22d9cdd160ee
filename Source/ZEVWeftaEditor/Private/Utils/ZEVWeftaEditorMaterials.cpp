// Copyright ZEV. All Rights Reserved.

#include "Materials/MaterialInterface.h"
#include "Utils/ZEVWeftaEditorMaterialRoads.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMaterialTypes.h"

void ZEVEditorUtils::CreateMaterialFromZEVMaterial(UObject* Outer, const FString& Name, EObjectFlags Flags,
	const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, const ZevWeftaCore::Material* Mat,
	UMaterialInterface*& OutMaterial, bool bForceTranslucent)
{
	(void)Flags;
	// Mat must not be null: the check stops here rather than letting the dereferences below run on
	// a null pointer.
	check(Mat);
	// A Substance material takes the bridge road and never uses Textures or bForceTranslucent; the
	// template road handles every other material.
	if (Mat->bSubstance)
	{
		OutMaterial = UE::ZEVWeftaEditor::Materials::CreateSubstanceOrDefaultMaterial(Outer, Name, *Mat);
		return;
	}
	UE::ZEVWeftaEditor::Materials::CreateTemplateMaterialInstance(
		Outer, Textures, *Mat, OutMaterial, bForceTranslucent);
}
