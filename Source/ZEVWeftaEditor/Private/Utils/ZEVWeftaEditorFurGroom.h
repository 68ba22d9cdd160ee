// Copyright ZEV. All Rights Reserved.

#pragma once

// Grooms from fur strands: the fur of a static mesh's fur materials as transient grooms for the
// preview, one groom from a fabric's strand records, and the hair material's parameters.

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Utils/ZEVWeftaEditorFur.h"
#include "WeftaMaterialTypes.h"

class UGroomAsset;
class UMaterial;
class UMaterialInstanceConstant;
class UStaticMesh;

namespace UE::ZEVWeftaEditor::Fur
{
/** Title of the dialog that lists the fabrics left without fur. */
extern const TCHAR* const FurLimitDialogTitle;

/** The fabric name (compared without case) and strand vertex count of each fabric left without fur. */
using FSkippedFabrics = TMap<FString, int64>;

/**
 * Lists a fabric over the fur vertex limit under its entry NamePosition of FurMaterialNames (its
 * material index, with a line in the log, when the list is short); a later fabric of the same
 * name replaces its count.
 */
void AddSkippedFabric(FSkippedFabrics& Skipped, const TArray<FString>& FurMaterialNames, int32 NamePosition,
	int32 MaterialIndex, int64 StrandVertexCount);

/** Opens the one message dialog that lists the fabrics left without fur; nothing for an empty list. */
void ShowFurLimitDialog(const FSkippedFabrics& Skipped);

/** The plug-in's hair material, or the engine's when the plug-in's content lacks it. */
UMaterial* LoadHairParentMaterial();

/**
 * The fabric of one material of a static mesh: the vertices and triangles of LOD 0's section whose
 * material index is MaterialIndex, with indices counted from the section's first vertex. Empty when
 * the mesh has no render data or no LOD, when no section uses the material (a slot without
 * triangles has none), or, with a line in the log, when the section reaches past its buffers.
 */
FZEVFurFabric GatherStaticMeshFabric(const UStaticMesh& StaticMesh, int32 MaterialIndex);

/** The name of the groom that BuildStaticMeshFur grows on the fabric of a material index. */
FName GroomName(int32 MaterialIndex);

/**
 * One transient groom per fur material of the mesh, in the order of FurSettingsByMaterial (keyed by
 * material index), named "Temp_GroomAsset_<index>". A fabric over the fur vertex limit gets no groom
 * and is listed, by its entry of FurMaterialNames, in one message dialog after all fabrics are done.
 * A fabric without strands (none of its own, or no triangles) gets no groom either.
 */
TArray<UGroomAsset*> BuildStaticMeshFur(const UStaticMesh* StaticMesh,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial, const TArray<FString>& FurMaterialNames,
	const FImageMap& Images);

/**
 * A new groom from a fabric's strand records, drawn with the settings' width, full width at the
 * root and the tip narrowed by Taper. Null, with a line in the log, when the records give no strand.
 */
UGroomAsset* ImportFurGroom(const TArray<FurStrandRecord>& Records, const ZevWeftaCore::FurSettings& Settings,
	UObject* Outer, FName Name, EObjectFlags Flags);

/**
 * Sets the hair material's parameters on a groom's material instance from the fur settings: the
 * pigments, gloss and softness as scalars, the energy, gradation and interpolation options as static
 * switches, and the gradation's middle and tip colours with their positions. Nothing, with a line in
 * the log, without an instance.
 */
void ApplyHairMaterialParameters(const ZevWeftaCore::FurSettings& Settings, UMaterialInstanceConstant* Instance);
} // namespace UE::ZEVWeftaEditor::Fur
