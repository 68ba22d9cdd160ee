/*
 * Derives per-section skinning limits from the soft vertices: the highest influence slot in use,
 * and whether any weighted bone index needs more than 8 bits.
 */
#include "Rendering/SkeletalMeshLODModel.h"

#include "Rendering/SkinnedVertexLimits.h"

using UE::Engine::Private::Largest8BitBoneIndex;

void FSkelMeshSection::CalcMaxBoneInfluences()
{
	MaxBoneInfluences = 1;
	for (const FSoftSkinVertex& Vertex : SoftVertices)
	{
		// Slots are scanned from the top down to the current maximum, so each vertex stops at its
		// highest non-zero weight. For example, weights in slots 0 and 2 raise the count to 3. The
		// result is at least 1, even with no vertices.
		for (int32 Slot = MAX_TOTAL_INFLUENCES - 1; Slot >= MaxBoneInfluences; --Slot)
		{
			if (Vertex.InfluenceWeights[Slot] != 0)
			{
				MaxBoneInfluences = Slot + 1;
				break;
			}
		}
	}
}

void FSkelMeshSection::CalcUse16BitBoneIndex()
{
	bUse16BitBoneIndex = false;
	for (const FSoftSkinVertex& Vertex : SoftVertices)
	{
		for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
		{
			// Zero-weight slots are ignored, whatever bone index they hold.
			if (Vertex.InfluenceWeights[Slot] != 0 && Vertex.InfluenceBones[Slot] > Largest8BitBoneIndex)
			{
				bUse16BitBoneIndex = true;
				return;
			}
		}
	}
}
