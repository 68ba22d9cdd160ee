// Copyright ZEV. All Rights Reserved.

#pragma once

// The received skeleton and skin weights as the skeletal mesh takes them: what makes a joint list a
// bone hierarchy the engine accepts, and how a vertex's influences become 16-bit bone weights.

#include "CoreMinimal.h"
#include "Rendering/SkeletalMeshLODModel.h"

#include <vector>

namespace ZevWeftaCore
{
struct Joint;
struct SkinInfluence;
} // namespace ZevWeftaCore

namespace UE::ZEVWeftaEditor::SkinWeights
{
/** A vertex's influences: bone index and 16-bit weight, largest weight first. */
using FSortedInfluences = TArray<TPair<FBoneIndexType, uint16>>;

/** The 16-bit weight of an influence of weight 0 to 1: 1 for 0, 65535 for 1. */
uint16 ToSkinWeight(float Weight);

/**
 * Why the joints cannot become the bones of a reference skeleton (empty when they can): the first
 * joint must be the root (parent -1), every other joint's parent an earlier joint, and every name
 * present and unique without regard to case.
 */
FString FindHierarchyProblem(const std::vector<ZevWeftaCore::Joint>& Joints);

/**
 * The influences of one vertex, one per bone (a bone listed twice keeps its last weight), sorted by
 * weight, largest first. Influences naming no joint, or with a weight outside 0 to 1, are left out
 * and counted in OutDropped.
 */
FSortedInfluences SortInfluences(
	const std::vector<ZevWeftaCore::SkinInfluence>& Influences, int32 NumJoints, int32& OutDropped);

/**
 * Fills the vertex's bone and weight slots: the first MAX_TOTAL_INFLUENCES sorted influences, the
 * first weight absorbing what is missing to 65535. Without influences the vertex is bound to bone 0
 * alone. Weights so large that the first could not absorb the difference are scaled down to 65535.
 */
void ApplyInfluences(const FSortedInfluences& Influences, FSoftSkinVertex& Vertex);
} // namespace UE::ZEVWeftaEditor::SkinWeights
