#pragma once

#include "CoreMinimal.h"
#include "MaterialDomain.generated.h"

// What a material is drawn onto.
UENUM()
enum EMaterialDomain : int
{
	// Meshes in the world.
	MD_Surface,
	MD_DeferredDecal,
	MD_LightFunction,
	MD_Volume,
	MD_PostProcess,
	MD_UI,
	MD_RuntimeVirtualTexture,
	MD_MAX,
};
