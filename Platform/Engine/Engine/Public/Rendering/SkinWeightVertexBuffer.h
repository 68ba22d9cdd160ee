#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "GPUSkinPublicDefs.h"

// The influences of one skinned vertex: bone indices relative to its section's bone map and
// 16-bit weights, all MAX_TOTAL_INFLUENCES slots (those the buffer does not store read as zero).
struct FSkinWeightInfo
{
	FBoneIndexType InfluenceBones[MAX_TOTAL_INFLUENCES] = {};
	uint16 InfluenceWeights[MAX_TOTAL_INFLUENCES] = {};
};

// The skin weights of a skeletal mesh LOD's vertices as the GPU reads them: MaxBoneInfluences
// slots per vertex, bone indices in 8 bits (16 when some section needs them), weights in 16 bits.
class FSkinWeightVertexBuffer
{
public:
	// Stores the vertices' influences, MaxBoneInfluences (1 to MAX_TOTAL_INFLUENCES) of each. A
	// weighted slot beyond that, or a bone index that 8 bits cannot hold without b16BitBoneIndex,
	// fails a check: the GPU would read something else.
	ENGINE_API void Init(const TArray<FSkinWeightInfo>& InWeights, int32 InMaxBoneInfluences, bool b16BitBoneIndex);

	uint32 GetNumVertices() const { return static_cast<uint32>(Weights.Num()); }
	uint32 GetMaxBoneInfluences() const { return static_cast<uint32>(MaxBoneInfluences); }
	bool Use16BitBoneIndex() const { return bUse16BitBoneIndex; }
	bool Use16BitBoneWeight() const { return true; }

	ENGINE_API FSkinWeightInfo GetVertexSkinWeights(uint32 VertexIndex) const;
	ENGINE_API uint32 GetBoneIndex(uint32 VertexIndex, uint32 InfluenceIndex) const;
	ENGINE_API uint16 GetBoneWeight(uint32 VertexIndex, uint32 InfluenceIndex) const;

private:
	TArray<FSkinWeightInfo> Weights;
	int32 MaxBoneInfluences = 0;
	bool bUse16BitBoneIndex = false;
};
