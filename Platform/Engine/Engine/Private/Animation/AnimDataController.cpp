/*
 * Edits a UAnimDataModel in place: frame count, frame rate, bone tracks and their keys. Setters
 * check their input first, and on failure they log and return without change. Only after that do
 * they call ModifyModel, which marks the model for undo when bShouldTransact is set, so a refused
 * edit leaves no transaction record. Each bone track holds position, rotation and scale keys sized
 * from Model.GetNumberOfKeys(). Bracket calls only count open brackets on the model.
 */
#include "AnimDataController.h"

#include "Animation/AnimData/AnimDataModel.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"

namespace
{
// Makes the track hold NumKeys keys: keys past the end are dropped, new ones repeat the last key.
template <typename KeyType>
void ResizeKeys(TArray<KeyType>& Keys, int32 NumKeys)
{
	// An empty track has no last key to repeat. Last is copied before SetNum because afterwards
	// the tail holds defaulted keys. Shrinking keeps the first NumKeys keys; growing A,B,C to 5
	// gives A,B,C,C,C.
	check(Keys.Num() > 0);
	const KeyType Last = Keys.Last();
	const int32 OldNum = Keys.Num();
	Keys.SetNum(NumKeys);
	for (int32 Index = OldNum; Index < NumKeys; ++Index)
	{
		Keys[Index] = Last;
	}
}
} // namespace

FAnimDataController::FAnimDataController(UAnimDataModel& InModel)
	: Model(InModel)
{
}

TScriptInterface<IAnimationDataModel> FAnimDataController::GetModelInterface() const
{
	return TScriptInterface<IAnimationDataModel>(&Model);
}

void FAnimDataController::ModifyModel(bool bShouldTransact)
{
	if (bShouldTransact)
	{
		Model.Modify();
	}
}

void FAnimDataController::InitializeModel()
{
	Model.Reset();
}

void FAnimDataController::OpenBracket(const FText& InTitle, bool bShouldTransact)
{
	(void)InTitle;
	ModifyModel(bShouldTransact);
	++Model.OpenBracketCount;
}

void FAnimDataController::CloseBracket(bool bShouldTransact)
{
	// A close without a matching open is logged and ignored, so the count never drops below zero.
	if (Model.OpenBracketCount == 0)
	{
		UE_LOG(LogAnimation, Error, TEXT("Animation data of '%s': a bracket was closed that was never opened"),
			*Model.GetPathName());
		return;
	}
	ModifyModel(bShouldTransact);
	--Model.OpenBracketCount;
}

void FAnimDataController::SetNumberOfFrames(FFrameNumber Length, bool bShouldTransact)
{
	if (Length.Value < 1)
	{
		UE_LOG(LogAnimation, Error, TEXT("Animation data of '%s': %d frames refused, a sequence has at least one"),
			*Model.GetPathName(), Length.Value);
		return;
	}
	ModifyModel(bShouldTransact);
	Model.NumberOfFrames = Length.Value;
	// The key count is read after NumberOfFrames is set, so every track is resized to the new
	// length.
	const int32 NumKeys = Model.GetNumberOfKeys();
	for (FBoneAnimationTrack& Track : Model.BoneAnimationTracks)
	{
		ResizeKeys(Track.InternalTrackData.PosKeys, NumKeys);
		ResizeKeys(Track.InternalTrackData.RotKeys, NumKeys);
		ResizeKeys(Track.InternalTrackData.ScaleKeys, NumKeys);
	}
}

void FAnimDataController::SetFrameRate(FFrameRate FrameRate, bool bShouldTransact)
{
	if (!FrameRate.IsValid())
	{
		UE_LOG(LogAnimation, Error, TEXT("Animation data of '%s': frame rate %d/%d refused"), *Model.GetPathName(),
			FrameRate.Numerator, FrameRate.Denominator);
		return;
	}
	ModifyModel(bShouldTransact);
	Model.FrameRateNumerator = FrameRate.Numerator;
	Model.FrameRateDenominator = FrameRate.Denominator;
}

bool FAnimDataController::AddBoneCurve(FName BoneName, bool bShouldTransact)
{
	if (Model.FindBoneTrackByName(BoneName))
	{
		UE_LOG(LogAnimation, Warning, TEXT("Animation data of '%s': bone '%s' has a track already"),
			*Model.GetPathName(), *BoneName.ToString());
		return false;
	}
	const UAnimSequence* Sequence = Model.GetAnimationSequence();
	const USkeleton* Skeleton = Sequence ? Sequence->GetSkeleton() : nullptr;
	// A missing sequence or skeleton also yields INDEX_NONE, so these cases fail the same way, and
	// the log says which one applied.
	const int32 BoneIndex = Skeleton ? Skeleton->GetReferenceSkeleton().FindBoneIndex(BoneName) : INDEX_NONE;
	if (BoneIndex == INDEX_NONE)
	{
		UE_LOG(LogAnimation, Warning, TEXT("Animation data of '%s': no track for bone '%s', %s"), *Model.GetPathName(),
			*BoneName.ToString(),
			Skeleton ? TEXT("which the skeleton does not have") : TEXT("the sequence has no skeleton"));
		return false;
	}
	ModifyModel(bShouldTransact);
	// A new track holds the bone's reference pose at every key until SetBoneTrackKeys replaces it.
	const FTransform3f Pose(Skeleton->GetReferenceSkeleton().GetRefBonePose()[BoneIndex]);
	FBoneAnimationTrack& Track = Model.BoneAnimationTracks.AddDefaulted_GetRef();
	Track.Name = BoneName;
	Track.BoneTreeIndex = BoneIndex;
	const int32 NumKeys = Model.GetNumberOfKeys();
	Track.InternalTrackData.PosKeys.Init(Pose.GetTranslation(), NumKeys);
	Track.InternalTrackData.RotKeys.Init(Pose.GetRotation(), NumKeys);
	Track.InternalTrackData.ScaleKeys.Init(Pose.GetScale3D(), NumKeys);
	return true;
}

void FAnimDataController::RemoveAllBoneTracks(bool bShouldTransact)
{
	ModifyModel(bShouldTransact);
	Model.BoneAnimationTracks.Reset();
}

bool FAnimDataController::SetBoneTrackKeys(FName BoneName, const TArray<FVector3f>& PositionalKeys,
	const TArray<FQuat4f>& RotationalKeys, const TArray<FVector3f>& ScalingKeys, bool bShouldTransact)
{
	FBoneAnimationTrack* Track = Model.FindMutableBoneTrackByName(BoneName);
	if (!Track)
	{
		UE_LOG(LogAnimation, Warning, TEXT("Animation data of '%s': bone '%s' has no track to set keys of"),
			*Model.GetPathName(), *BoneName.ToString());
		return false;
	}
	const int32 NumKeys = Model.GetNumberOfKeys();
	// All three arrays must match the model's key count exactly. A mismatched set is rejected
	// whole rather than resized.
	if (PositionalKeys.Num() != NumKeys || RotationalKeys.Num() != NumKeys || ScalingKeys.Num() != NumKeys)
	{
		UE_LOG(LogAnimation, Error,
			TEXT("Animation data of '%s': keys of bone '%s' refused: %d positions, %d rotations and %d scales given, "
				 "%d frames need %d of each"),
			*Model.GetPathName(), *BoneName.ToString(), PositionalKeys.Num(), RotationalKeys.Num(), ScalingKeys.Num(),
			Model.GetNumberOfFrames(), NumKeys);
		return false;
	}
	ModifyModel(bShouldTransact);
	Track->InternalTrackData.PosKeys = PositionalKeys;
	Track->InternalTrackData.RotKeys = RotationalKeys;
	Track->InternalTrackData.ScaleKeys = ScalingKeys;
	return true;
}

void FAnimDataController::NotifyPopulated()
{
	// Sets the flag without calling ModifyModel.
	Model.bPopulated = true;
}
