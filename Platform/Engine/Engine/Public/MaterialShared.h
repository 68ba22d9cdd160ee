#pragma once

#include "CoreMinimal.h"
#include "RHIGlobals.h"

class UMaterial;
class UMaterialInstance;
class UMaterialInterface;

// Collects materials whose compiled state changed and brings everything that draws them up to date
// when it ends (on destruction): each added instance, and every instance whose parent chain holds
// an added material, recaches its base properties. Game thread only.
class FMaterialUpdateContext
{
public:
	struct EOptions
	{
		enum Type
		{
			ReregisterComponents = 1 << 0,
			SyncWithRenderingThread = 1 << 1,
			RecreateRenderStates = 1 << 2,
			Default = RecreateRenderStates | SyncWithRenderingThread,
		};
	};

	ENGINE_API explicit FMaterialUpdateContext(
		uint32 Options = EOptions::Default, EShaderPlatform InShaderPlatform = GMaxRHIShaderPlatform);
	ENGINE_API ~FMaterialUpdateContext();
	FMaterialUpdateContext(const FMaterialUpdateContext&) = delete;
	FMaterialUpdateContext& operator=(const FMaterialUpdateContext&) = delete;

	ENGINE_API void AddMaterial(UMaterial* Material);
	ENGINE_API void AddMaterialInstance(UMaterialInstance* Instance);
	ENGINE_API void AddMaterialInterface(UMaterialInterface* Interface);

	uint32 GetOptions() const { return Options; }
	EShaderPlatform GetShaderPlatform() const { return ShaderPlatform; }

private:
	uint32 Options;
	EShaderPlatform ShaderPlatform;
	TSet<UMaterial*> UpdatedMaterials;
	TSet<UMaterialInstance*> UpdatedInstances;
};
