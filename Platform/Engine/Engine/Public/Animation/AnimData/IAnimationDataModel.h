#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"

class UAnimSequence;

// What an animation sequence holds, read-only: a frame rate, a number of frames and one bone
// track per animated bone. A track has a key at each frame boundary, so a model of N frames has
// N + 1 keys per track (key i at frame number i). Changes go through the sequence's
// IAnimationDataController.
class IAnimationDataModel
{
public:
	virtual ~IAnimationDataModel() = default;

	virtual UAnimSequence* GetAnimationSequence() const = 0;

	// Number of frames over the frame interval, in seconds.
	virtual double GetPlayLength() const = 0;
	virtual int32 GetNumberOfFrames() const = 0;
	// Always the number of frames plus one.
	virtual int32 GetNumberOfKeys() const = 0;
	virtual FFrameRate GetFrameRate() const = 0;

	virtual int32 GetNumBoneTracks() const = 0;
	// The tracks' bone names in the order the tracks were added.
	virtual void GetBoneTrackNames(TArray<FName>& OutNames) const = 0;
	virtual bool IsValidBoneTrackName(const FName& TrackName) const = 0;

	// The track's key at a frame number (no sub-frame). The track must exist and the frame number
	// must name a key.
	virtual FTransform GetBoneTrackTransform(FName TrackName, const FFrameNumber& FrameNumber) const = 0;
	// Every key of the track, in frame order.
	virtual void GetBoneTrackTransforms(FName TrackName, TArray<FTransform>& OutTransforms) const = 0;
};
