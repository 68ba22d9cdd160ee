// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "WeftaMeshTypes.h"

#include "Utils/ZEVWeftaEditorUtils.h"

class UMaterialInterface;

/**
 * The host's way to the editor module's private texture and material builders. The host stands in
 * for the editor, whose mesh builders call these from inside the module; nothing else in the
 * editor calls them, so they stay private rather than grow a public entry for the host alone.
 */
struct FZEVEditorUtilsHostAccess
{
	static TMap<uint32, TObjectPtr<UTexture2D>> CreateTextureSet(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName)
	{
		return ZEVEditorUtils::CreateTextureSet(Mesh, MeshName);
	}

	static void CreateMaterialFromZEVMaterial(UObject* Outer, const FString& Name, EObjectFlags Flags,
		const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, const ZevWeftaCore::Material* Mat,
		UMaterialInterface*& OutMaterial, bool bForceTranslucent)
	{
		ZEVEditorUtils::CreateMaterialFromZEVMaterial(
			Outer, Name, Flags, Textures, Mat, OutMaterial, bForceTranslucent);
	}
};
