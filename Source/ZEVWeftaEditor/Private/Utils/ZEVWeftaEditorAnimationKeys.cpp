// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorAnimationKeys.h"

#include "Animation/AnimSequence.h"
#include "ZEVRuntimeUtils.h"

namespace UE::ZEVWeftaEditor::AnimationKeys
{
namespace
{
/** Frame i's pose of one bone, unset where the frame does not name the bone. */
struct FBonePoses
{
	FString BoneName;
	// Indexed by frame: sized to the number of frames when the bone is first seen, so frames
	// before that and frames without the bone stay unset.
	TArray<TOptional<FTransform3f>> Poses;
};

FBoneKeys MakeKeys(const FBonePoses& Bone)
{
	// Frames before the bone's first pose take that pose; a later gap holds the pose before it.
	const TOptional<FTransform3f>* First = Bone.Poses.FindByPredicate([](const TOptional<FTransform3f>& Pose) {
		return Pose.IsSet();
	});
	// Holds for bones made by CollectBoneKeys, since a bone is only added when a joint names it
	// and that joint's pose is then stored.
	checkf(First, TEXT("Bone %s has no pose in any frame"), *Bone.BoneName);
	// Held starts at the first pose so that any unset frames before it repeat that pose.
	FTransform3f Held = First->GetValue();

	FBoneKeys Keys;
	Keys.BoneName = Bone.BoneName;
	// One key per frame plus the closing key; with 3 frames, Key runs 0..3 and key 3 falls past
	// Poses, so it repeats whatever Held last took.
	const int32 NumKeys = Bone.Poses.Num() + 1;
	Keys.Positions.Reserve(NumKeys);
	Keys.Rotations.Reserve(NumKeys);
	Keys.Scales.Reserve(NumKeys);
	for (int32 Key = 0; Key < NumKeys; ++Key)
	{
		// With Poses [unset, P1, unset], Held starts as P1 and is never replaced, so all four keys
		// are P1.
		if (Bone.Poses.IsValidIndex(Key) && Bone.Poses[Key].IsSet())
		{
			Held = Bone.Poses[Key].GetValue();
		}
		Keys.Positions.Add(Held.GetTranslation());
		Keys.Rotations.Add(Held.GetRotation());
		Keys.Scales.Add(Held.GetScale3D());
	}
	return Keys;
}
} // namespace

TArray<FBoneKeys> CollectBoneKeys(const std::vector<ZevWeftaCore::JointFrame>& Frames)
{
	const int32 NumFrames = static_cast<int32>(Frames.size());
	TArray<FBonePoses> Bones;
	// FString keys compare and hash without case.
	TMap<FString, int32> BoneIndices;
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		for (const ZevWeftaCore::Joint& Joint : Frames[Frame].Joints)
		{
			const FString BoneName = UTF8_TO_TCHAR(Joint.Name.c_str());
			int32* Found = BoneIndices.Find(BoneName);
			if (!Found)
			{
				// The index is stored before AddDefaulted_GetRef, so it equals the new bone's
				// index; Found is read before the map is added to again.
				Found = &BoneIndices.Add(BoneName, Bones.Num());
				FBonePoses& Bone = Bones.AddDefaulted_GetRef();
				Bone.BoneName = BoneName;
				Bone.Poses.SetNum(NumFrames);
			}
			TOptional<FTransform3f>& Pose = Bones[*Found].Poses[Frame];
			// A second joint with the same name in one frame is ignored, so the frame keeps its
			// first pose.
			if (!Pose.IsSet())
			{
				Pose = ZEVRuntimeUtils::ToFTransfrom3f(Joint.Pose);
			}
		}
	}

	TArray<FBoneKeys> Result;
	for (const FBonePoses& Bone : Bones)
	{
		Result.Add(MakeKeys(Bone));
	}
	return Result;
}

void WriteAnimationData(UAnimSequence& Sequence, const std::vector<ZevWeftaCore::JointFrame>& Frames)
{
	// With no frames there would be no bones and a model of zero frames.
	check(!Frames.empty());
	IAnimationDataController& Controller = Sequence.GetController();
	Controller.InitializeModel();
	// The bracket groups the steps up to CloseBracket into one change; false here and in the calls
	// below asks for no undo transaction.
	Controller.OpenBracket(FText::FromString(TEXT("Importing ZEV Animation Data")), false);
	// Clears the tracks of any earlier import before the new ones are added.
	Controller.RemoveAllBoneTracks(false);
	// N frames gives the N + 1 keys that each FBoneKeys holds.
	Controller.SetNumberOfFrames(FFrameNumber(static_cast<int32>(Frames.size())), false);

	for (const FBoneKeys& Bone : CollectBoneKeys(Frames))
	{
		const FName BoneName(*Bone.BoneName);
		// Bone names are unique without case, and the tracks were cleared, so a refusal here comes
		// from the skeleton, as the log says.
		if (!Controller.AddBoneCurve(BoneName))
		{
			UE_LOG(LogTemp, Warning, TEXT("Animation %s: joint %s gets no track; the avatar's skeleton lacks it."),
				*Sequence.GetName(), *Bone.BoneName);
			continue;
		}
		if (!Controller.SetBoneTrackKeys(BoneName, Bone.Positions, Bone.Rotations, Bone.Scales, false))
		{
			UE_LOG(LogTemp, Error, TEXT("Animation %s: the keys of joint %s were refused."), *Sequence.GetName(),
				*Bone.BoneName);
		}
	}

	// Sent before the bracket closes so that listeners see a model that is already complete.
	Controller.NotifyPopulated();
	Controller.CloseBracket(false);
}
} // namespace UE::ZEVWeftaEditor::AnimationKeys
