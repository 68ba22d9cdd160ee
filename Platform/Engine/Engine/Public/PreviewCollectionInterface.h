// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;

// What an asset that lists extra preview meshes offers the animation editor. The stand-in's
// reflection has no interfaces, so this is a plain C++ interface: ask an object for it with
// Cast<IPreviewCollectionInterface>. The animation blueprints the engine pairs with the meshes are
// left out.
class IPreviewCollectionInterface
{
public:
	virtual ~IPreviewCollectionInterface() = default;

	// The meshes to show, in order; entries that name no mesh are left out.
	virtual void GetPreviewSkeletalMeshes(TArray<USkeletalMesh*>& OutList) const = 0;
};
