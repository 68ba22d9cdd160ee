#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimationAsset.h"
#include "PoseAsset.generated.h"

// A set of named poses of a skeleton's bones ("tracks"): per pose, one local transform per track.
// The stand-in keeps poses in memory only (they are not saved with the asset) and has no curves.
UCLASS(MinimalAPI, BlueprintType)
class UPoseAsset : public UAnimationAsset
{
	GENERATED_BODY()

public:
	// Adds the pose PoseName, or replaces the pose of that name: the local transform of each of
	// TrackNames (one transform per name). Tracks the asset does not have yet are added; in the
	// other poses they hold the identity. Curve values are not supported and must be empty.
	ENGINE_API void AddOrUpdatePose(const FName& PoseName, const TArray<FName>& TrackNames,
		const TArray<FTransform>& LocalTransform, const TArray<float>& CurveValues);

	int32 GetNumPoses() const { return Poses.Num(); }
	int32 GetNumTracks() const { return Tracks.Num(); }
	ENGINE_API TArray<FName> GetPoseFNames() const;
	// The bones the poses set, in the order they were first added.
	TArray<FName> GetTrackNames() const { return Tracks; }
	// The pose's transform of every track, in track order; false for a pose index the asset lacks.
	ENGINE_API bool GetFullPose(int32 PoseIndex, TArray<FTransform>& OutTransforms) const;

private:
	struct FPose
	{
		FName Name;
		TArray<FTransform> LocalSpacePose;
	};

	TArray<FName> Tracks;
	TArray<FPose> Poses;
};
