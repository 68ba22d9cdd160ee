// Copyright ZEV. All Rights Reserved.

#pragma once

// The two ways a received material becomes an engine material, and what they share.

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class UMaterialInstance;
class UMaterialInterface;
class UObject;
class UTexture2D;

namespace ZevWeftaCore
{
struct Material;
}

namespace UE::ZEVWeftaEditor::Materials
{
/** The plug-in's folder of template materials, one "M_ZEV_" + type name per material type. */
inline const TCHAR* const TemplateFolder = TEXT("/ZEVWefta/Material/UE");

/** The name of a material type ("Matte", ...), empty for a value outside the known types. */
FString GetMaterialTypeName(int32 Type);

/**
 * Switches on the instance's blend-mode override for a surface with an opacity map: translucent
 * when the project sorts translucent pixels ("r.OIT.SortedPixels" of the renderer settings, false
 * when absent), else masked.
 */
void OverrideBlendModeForOpacity(UMaterialInstance& Instance);

/**
 * The template road: an instance of the type's template material in Outer with the material's
 * channels and type values. OutMaterial receives it as soon as it has its parent.
 */
void CreateTemplateMaterialInstance(UObject* Outer, const TMap<uint32, TObjectPtr<UTexture2D>>& Textures,
	const ZevWeftaCore::Material& Mat, UMaterialInterface*& OutMaterial, bool bForceTranslucent);

/**
 * The Substance road: the bridge's material instance for the material of mesh Name, or a copy of
 * the engine's default surface material in Outer when Substance cannot be used or the bridge fails.
 */
UMaterialInterface* CreateSubstanceOrDefaultMaterial(
	UObject* Outer, const FString& Name, const ZevWeftaCore::Material& Mat);
} // namespace UE::ZEVWeftaEditor::Materials
