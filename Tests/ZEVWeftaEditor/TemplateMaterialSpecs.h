// Copyright ZEV. All Rights Reserved.

#pragma once

// The plug-in's template materials as the material code expects them: per material type the
// parameters it exposes, with their kinds and groups. The tests build the templates from this in
// memory; the shipped content must expose the same.

#include "CoreMinimal.h"
#include "MaterialTypes.h"

class UMaterial;

namespace ZEVWeftaEditorTests
{
struct FTemplateParameterSpec
{
	FString Name;
	EMaterialParameterType Type;
	FName Group;
};

/** The folder of the templates and their asset names: "M_ZEV_" + type name, and the default. */
inline const TCHAR* const TemplateFolder = TEXT("/ZEVWefta/Material/UE");
TArray<FString> GetTemplateAssetNames();

/** What a template exposes: the channel parameters of every template, then those of its type. */
TArray<FTemplateParameterSpec> GetTemplateParameters(const FString& AssetName);

/** The defaults the in-memory templates give their parameters, apart from any value the code sets. */
inline constexpr float TemplateScalarDefault = -7.5f;
inline const FLinearColor TemplateVectorDefault(0.25f, 0.5f, 0.75f, 1.0f);

/**
 * Makes the template AssetName in its package under TemplateFolder, with one parameter node per
 * parameter (scalars, vectors, textures and static switches at the defaults above, switches off),
 * used with skeletal meshes and geometry caches.
 */
UMaterial* MakeTemplateMaterial(const FString& AssetName);

/** Makes every template of GetTemplateAssetNames. */
void MakeTemplateMaterials();

/** Lets the templates go with the next garbage collection. */
void ReleaseTemplateMaterials();
} // namespace ZEVWeftaEditorTests
