#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"
#include "UObject/ScriptInterface.h"

class IAnimationDataModel;

// The one way to change an animation sequence's data model. Calls report what they refuse to
// LogAnimation and leave the model as it was. There is no transaction buffer: bShouldTransact only
// decides whether the model is marked as modified (its package dirty).
class IAnimationDataController
{
public:
	virtual ~IAnimationDataController() = default;

	virtual TScriptInterface<IAnimationDataModel> GetModelInterface() const = 0;

	// Resets the model to one frame at 30 frames per second without tracks.
	virtual void InitializeModel() = 0;

	// Brackets group a series of changes; they nest, and every open bracket needs its close.
	virtual void OpenBracket(const FText& InTitle, bool bShouldTransact = true) = 0;
	virtual void CloseBracket(bool bShouldTransact = true) = 0;

	// At least one frame. Existing tracks keep their keys up to the new end; a longer model repeats
	// each track's last key.
	virtual void SetNumberOfFrames(FFrameNumber Length, bool bShouldTransact = true) = 0;
	virtual void SetFrameRate(FFrameRate FrameRate, bool bShouldTransact = true) = 0;

	// Adds a track for a bone of the sequence's skeleton, holding the bone's reference pose at
	// every key. False for a bone the skeleton lacks (or without a skeleton) and for a bone that
	// already has a track (names compare without case).
	virtual bool AddBoneCurve(FName BoneName, bool bShouldTransact = true) = 0;
	virtual void RemoveAllBoneTracks(bool bShouldTransact = true) = 0;

	// Replaces every key of the track. Each array must hold exactly the model's number of keys (the
	// number of frames plus one); otherwise, or without such a track, nothing changes and the
	// answer is false.
	virtual bool SetBoneTrackKeys(FName BoneName, const TArray<FVector3f>& PositionalKeys,
		const TArray<FQuat4f>& RotationalKeys, const TArray<FVector3f>& ScalingKeys, bool bShouldTransact = true) = 0;

	// Tells the model that it has been filled with its data.
	virtual void NotifyPopulated() = 0;
};
