#pragma once

#include "CoreMinimal.h"
#include "Containers/IndirectArray.h"
#include "Rendering/SkeletalMeshLODRenderData.h"

// What a skeletal mesh draws: one LOD render data per level of detail.
class FSkeletalMeshRenderData
{
public:
	TIndirectArray<FSkeletalMeshLODRenderData> LODRenderData;

	ENGINE_API void InitResources();
	ENGINE_API void ReleaseResources();
	bool IsInitialized() const { return bInitialized; }

private:
	bool bInitialized = false;
};
