// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class IPersonaToolkit;
class UAnimationAsset;

// The module "Persona": makes the toolkits of the skeleton-based editors.
class PERSONA_API FPersonaModule : public IModuleInterface
{
public:
	// A toolkit for an animation asset: its skeleton, its preview mesh (else the skeleton's) and a
	// preview scene showing that mesh, the skeleton's additional preview meshes and the asset.
	TSharedRef<IPersonaToolkit> CreatePersonaToolkit(UAnimationAsset* InAnimationAsset) const;
};
