/*
 * CPU copy of per-vertex bone influences. Init checks every non-zero weight against the buffer's
 * influence count and bone-index width, and stores the weights. It then zeroes the slots beyond
 * the influence count, so GetBoneIndex and GetBoneWeight read zero there.
 */
#include "Rendering/SkinWeightVertexBuffer.h"

#include "Rendering/SkinnedVertexLimits.h"

using UE::Engine::Private::Largest8BitBoneIndex;

void FSkinWeightVertexBuffer::Init(
	const TArray<FSkinWeightInfo>& InWeights, int32 InMaxBoneInfluences, bool b16BitBoneIndex)
{
	// The influence count must lie between 1 and MAX_TOTAL_INFLUENCES.
	checkf(InMaxBoneInfluences >= 1 && InMaxBoneInfluences <= MAX_TOTAL_INFLUENCES, TEXT("%d influences per vertex"),
		InMaxBoneInfluences);
	for (int32 VertexIndex = 0; VertexIndex < InWeights.Num(); ++VertexIndex)
	{
		const FSkinWeightInfo& Info = InWeights[VertexIndex];
		for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
		{
			// Zero-weight slots are exempt, so a stale bone index in an unused slot never trips
			// the checks.
			if (Info.InfluenceWeights[Slot] == 0)
			{
				continue;
			}
			checkf(Slot < InMaxBoneInfluences, TEXT("Vertex %d weighs influence %d of a buffer of %d influences"),
				VertexIndex, Slot, InMaxBoneInfluences);
			// In 8-bit mode, any weighted bone index above 255 halts.
			checkf(b16BitBoneIndex || Info.InfluenceBones[Slot] <= Largest8BitBoneIndex,
				TEXT("Vertex %d: bone index %d does not fit 8 bits"), VertexIndex, Info.InfluenceBones[Slot]);
		}
	}
	Weights = InWeights;
	MaxBoneInfluences = InMaxBoneInfluences;
	bUse16BitBoneIndex = b16BitBoneIndex;
	// Slots past the stored influences are not kept: they read back as zero.
	for (FSkinWeightInfo& Info : Weights)
	{
		for (int32 Slot = MaxBoneInfluences; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
		{
			Info.InfluenceBones[Slot] = 0;
			Info.InfluenceWeights[Slot] = 0;
		}
		if (!bUse16BitBoneIndex)
		{
			for (int32 Slot = 0; Slot < MaxBoneInfluences; ++Slot)
			{
				// Keeps only the low 8 bits in 8-bit mode. Weighted slots have already passed the
				// check, so only zero-weight slots change; for example, 300 becomes 44.
				Info.InfluenceBones[Slot] &= Largest8BitBoneIndex;
			}
		}
	}
}

FSkinWeightInfo FSkinWeightVertexBuffer::GetVertexSkinWeights(uint32 VertexIndex) const
{
	checkf(
		VertexIndex < GetNumVertices(), TEXT("Vertex %u of a skin-weight buffer of %u"), VertexIndex, GetNumVertices());
	// Returns a copy of the stored entry; the vertex range is checked here for every reader.
	return Weights[static_cast<int32>(VertexIndex)];
}

uint32 FSkinWeightVertexBuffer::GetBoneIndex(uint32 VertexIndex, uint32 InfluenceIndex) const
{
	// The slot range is checked here, and the vertex range inside GetVertexSkinWeights.
	checkf(InfluenceIndex < MAX_TOTAL_INFLUENCES, TEXT("Influence %u"), InfluenceIndex);
	return GetVertexSkinWeights(VertexIndex).InfluenceBones[InfluenceIndex];
}

uint16 FSkinWeightVertexBuffer::GetBoneWeight(uint32 VertexIndex, uint32 InfluenceIndex) const
{
	checkf(InfluenceIndex < MAX_TOTAL_INFLUENCES, TEXT("Influence %u"), InfluenceIndex);
	return GetVertexSkinWeights(VertexIndex).InfluenceWeights[InfluenceIndex];
}
