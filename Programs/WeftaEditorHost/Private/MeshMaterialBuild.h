// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaMeshTypes.h"

/** What building the textures and materials of one received mesh made, as the host reports it. */
struct FMeshMaterialBuild
{
	/** The name the editor gives the mesh: "SkeletalMesh" with joints, "DynamicMesh" without. */
	FString MeshName;
	int32 Textures = 0;
	int32 MaterialInstances = 0;
	int32 Translucent = 0;
	/** Parent material name to how many instances have it. */
	TMap<FString, int32> Templates;
	/** One line per material that did not get the template of its type. */
	TArray<FString> Fallbacks;
	/** One line per image that got no texture, with the rule that refused it. */
	TArray<FString> SkippedImages;

	/** The summary: "6 textures, 6 material instances (M_ZEV_Fur x1, ...), 1 translucent", parents in name order. */
	FString ToString() const;
};

/**
 * Builds the texture set and the materials of a received mesh into the transient package, as the
 * editor's mesh builders do: the textures "T_<MeshName>_<key>", then one material per entry of the
 * mesh's materials in ascending id order, translucent where a translucent surface uses it.
 */
FMeshMaterialBuild BuildMeshMaterials(const ZevWeftaCore::SurfaceMesh& Mesh);
