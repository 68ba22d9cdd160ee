#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimData/IAnimationDataModel.h"
#include "UObject/Object.h"
#include "AnimDataModel.generated.h"

// One bone's keys, one of each kind per key of the model.
struct FRawAnimSequenceTrack
{
	TArray<FVector3f> PosKeys;
	TArray<FQuat4f> RotKeys;
	TArray<FVector3f> ScaleKeys;
};

struct FBoneAnimationTrack
{
	FRawAnimSequenceTrack InternalTrackData;
	// The bone's index in the skeleton when the track was added.
	int32 BoneTreeIndex = INDEX_NONE;
	FName Name;
};

// The data model of an animation sequence, made with the sequence as its outer. The frame count
// and rate are reflected properties; the tracks are bulk data ("BoneTracks"), saved beside them and
// handed to a duplicate the same way. Saved data that breaks the key rule is not loaded.
UCLASS(MinimalAPI)
class UAnimDataModel : public UObject, public IAnimationDataModel
{
	GENERATED_BODY()

public:
	ENGINE_API virtual UAnimSequence* GetAnimationSequence() const override;
	ENGINE_API virtual double GetPlayLength() const override;
	virtual int32 GetNumberOfFrames() const override { return NumberOfFrames; }
	virtual int32 GetNumberOfKeys() const override { return NumberOfFrames + 1; }
	virtual FFrameRate GetFrameRate() const override { return FFrameRate(FrameRateNumerator, FrameRateDenominator); }
	virtual int32 GetNumBoneTracks() const override { return BoneAnimationTracks.Num(); }
	ENGINE_API virtual void GetBoneTrackNames(TArray<FName>& OutNames) const override;
	ENGINE_API virtual bool IsValidBoneTrackName(const FName& TrackName) const override;
	ENGINE_API virtual FTransform GetBoneTrackTransform(
		FName TrackName, const FFrameNumber& FrameNumber) const override;
	ENGINE_API virtual void GetBoneTrackTransforms(FName TrackName, TArray<FTransform>& OutTransforms) const override;

	const TArray<FBoneAnimationTrack>& GetBoneAnimationTracks() const { return BoneAnimationTracks; }
	ENGINE_API const FBoneAnimationTrack* FindBoneTrackByName(FName TrackName) const;

	// The stand-in's view for tests: whether the controller said the model is filled, and how many
	// of its brackets are open.
	bool HasBeenPopulated() const { return bPopulated; }
	int32 GetOpenBracketCount() const { return OpenBracketCount; }

	ENGINE_API virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	ENGINE_API virtual void LoadBulkBlobs(const FBulkBlobReader& Reader) override;
	// A saved frame count below one or a rate that is not positive resets the model to one frame at
	// 30 frames per second without tracks, with a warning.
	ENGINE_API virtual void PostLoad() override;

private:
	friend class FAnimDataController;

	FBoneAnimationTrack* FindMutableBoneTrackByName(FName TrackName);
	void Reset();

	UPROPERTY()
	int32 NumberOfFrames = 1;

	UPROPERTY()
	int32 FrameRateNumerator = 30;

	UPROPERTY()
	int32 FrameRateDenominator = 1;

	TArray<FBoneAnimationTrack> BoneAnimationTracks;
	bool bPopulated = false;
	int32 OpenBracketCount = 0;
};
