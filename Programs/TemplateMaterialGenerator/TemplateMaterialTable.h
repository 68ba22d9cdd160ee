// Copyright ZEV. All Rights Reserved.

#pragma once

// The plug-in's template materials: per template the parameters it exposes, with their kinds,
// groups and defaults. The generator writes the shipped content from this; the tests build the
// same templates in memory and check the shipped content against it.

#include "CoreMinimal.h"
#include "MaterialTypes.h"
#include "Math/Color.h"

class UMaterial;

namespace ZEVTemplateMaterials
{
struct FTemplateParameterSpec
{
	FString Name;
	EMaterialParameterType Type;
	FName Group;
	/** The default of a scalar; a vector's is DefaultColor, a texture has none, a switch is off. */
	float DefaultScalar = 0.0f;
	FLinearColor DefaultColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
};

/** The folder of the templates ("/ZEVWefta/Material/UE"). */
inline const TCHAR* const TemplateFolder = TEXT("/ZEVWefta/Material/UE");

/** "M_ZEV_" + each material type's name, "M_ZEV_Default" and "M_ZEV_Hair". */
TArray<FString> GetTemplateAssetNames();

/**
 * What a template exposes. The type templates and the default expose the channel parameters, the
 * type templates also those of their type's own values; the hair template exposes the hair
 * parameters alone.
 */
TArray<FTemplateParameterSpec> GetTemplateParameters(const FString& AssetName);

/**
 * Makes the template AssetName as the object of its package under TemplateFolder: one parameter
 * node per parameter, laid out, opaque, used with skeletal meshes and geometry caches (the hair
 * template with hair strands). The package is left clean.
 */
UMaterial* MakeTemplateMaterial(const FString& AssetName);

/** The Substance bridge's template: "/ZEVWefta/Material/Substance/ZEVSubstance_Standard_Template". */
inline const TCHAR* const SubstanceTemplateFolder = TEXT("/ZEVWefta/Material/Substance");
inline const TCHAR* const SubstanceTemplateName = TEXT("ZEVSubstance_Standard_Template");

/**
 * What the Substance template exposes: the tiling ("Split UV" and the U and V amounts, offsets and
 * rotation) in "Tiling", and a texture parameter per usual Substance output, named after the
 * output, in "Outputs".
 */
TArray<FTemplateParameterSpec> GetSubstanceTemplateParameters();

/** Makes the Substance template in its package, as MakeTemplateMaterial makes the others. */
UMaterial* MakeSubstanceTemplateMaterial();

/** Makes every template of GetTemplateAssetNames. */
void MakeTemplateMaterials();

/** Lets the templates in memory go with the next garbage collection. */
void ReleaseTemplateMaterials();
} // namespace ZEVTemplateMaterials
