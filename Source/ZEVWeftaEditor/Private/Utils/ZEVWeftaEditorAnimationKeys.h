// Copyright ZEV. All Rights Reserved.

#pragma once

// The keys of a received joint animation, gathered per bone for an animation sequence's tracks.

#include "CoreMinimal.h"
#include "WeftaMeshTypes.h"

#include <vector>

class UAnimSequence;

namespace UE::ZEVWeftaEditor::AnimationKeys
{
/**
 * One bone's keys: key i is the bone's pose in received frame i, and one more key at the end
 * repeats the last frame's pose, since a sequence of N frames holds N + 1 keys per track. A frame
 * without the bone holds the pose of the frame before it (the first frame that has it, for frames
 * before that), so that every key stays at its own frame.
 */
struct FBoneKeys
{
	/** The name as first seen; later frames may spell it in another case. */
	FString BoneName;
	TArray<FVector3f> Positions;
	TArray<FQuat4f> Rotations;
	TArray<FVector3f> Scales;
};

/**
 * The keys of every bone named in the frames, in the order the names are first seen. Names compare
 * without case, as the engine's bone names do. A bone named twice within one frame keeps its first
 * pose of that frame. No frames give no bones.
 */
TArray<FBoneKeys> CollectBoneKeys(const std::vector<ZevWeftaCore::JointFrame>& Frames);

/**
 * Fills the sequence's data model through its controller: a fresh model of one frame per received
 * frame (at the controller's default rate; frame times are not read) with one track per bone of the
 * frames that its skeleton has. A bone without a track is reported in the log. The frames must not
 * be empty.
 */
void WriteAnimationData(UAnimSequence& Sequence, const std::vector<ZevWeftaCore::JointFrame>& Frames);
} // namespace UE::ZEVWeftaEditor::AnimationKeys
