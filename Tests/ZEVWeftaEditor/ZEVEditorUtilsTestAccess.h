// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "WeftaMeshTypes.h"

#include "Utils/ZEVWeftaEditorUtils.h"

// A forward declaration is enough because the type is only passed by reference.
struct FGeometryCacheMeshData;

/** The tests' and benchmarks' way to the private builders of ZEVEditorUtils. */
struct FZEVEditorUtilsTestAccess
{
	static UTexture2D* CreateTexture2DFromZEVImage(UObject* Outer, const FString& Name, EObjectFlags Flags,
		TEnumAsByte<TextureCompressionSettings> Compression, const ZevWeftaCore::Image* Img, bool bSRGB)
	{
		// Each member forwards its arguments unchanged to the ZEVEditorUtils function of the same
		// name and hands back its result.
		return ZEVEditorUtils::CreateTexture2DFromZEVImage(Outer, Name, Flags, Compression, Img, bSRGB);
	}

	static TMap<uint32, TObjectPtr<UTexture2D>> CreateTextureSet(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName)
	{
		// Returns the created textures in a map keyed by a uint32.
		return ZEVEditorUtils::CreateTextureSet(Mesh, MeshName);
	}

	static void GenerateMeshDataFromMeshSequence(
		const ZevWeftaCore::SurfaceMesh& Mesh, FGeometryCacheMeshData& MeshData)
	{
		ZEVEditorUtils::GenerateMeshDataFromMeshSequence(Mesh, MeshData);
	}

	static void CreateMaterialFromZEVMaterial(UObject* Outer, const FString& Name, EObjectFlags Flags,
		const TMap<uint32, TObjectPtr<UTexture2D>>& Textures, const ZevWeftaCore::Material* Mat,
		UMaterialInterface*& OutMaterial, bool bForceTranslucent)
	{
		// The material comes back only through OutMaterial.
		ZEVEditorUtils::CreateMaterialFromZEVMaterial(
			Outer, Name, Flags, Textures, Mat, OutMaterial, bForceTranslucent);
	}
};
