#pragma once

#include "CoreMinimal.h"
#include "Containers/IndirectArray.h"
#include "Rendering/SkeletalMeshLODModel.h"

// A skeletal mesh's imported geometry, one LOD model per level of detail.
class FSkeletalMeshModel
{
public:
	TIndirectArray<FSkeletalMeshLODModel> LODModels;

	// Drops the copies of the LOD models kept as sources for reduction. The stand-in reduces
	// nothing and keeps no such copies, so there is nothing to drop.
	void EmptyOriginalReductionSourceMeshData() {}
};
