/*
 * Keeps named poses over one shared, growing list of track names. Each pose's LocalSpacePose holds
 * one transform per track, in that list's order.
 */
#include "Animation/PoseAsset.h"

void UPoseAsset::AddOrUpdatePose(const FName& PoseName, const TArray<FName>& TrackNames,
	const TArray<FTransform>& LocalTransform, const TArray<float>& CurveValues)
{
	checkf(CurveValues.Num() == 0, TEXT("The stand-in's pose assets have no curves"));
	checkf(TrackNames.Num() == LocalTransform.Num(), TEXT("Pose '%s': %d tracks but %d transforms"),
		*PoseName.ToString(), TrackNames.Num(), LocalTransform.Num());
	for (const FName& Track : TrackNames)
	{
		// A new track appends an identity transform to every existing pose, so all poses keep one
		// entry per known track.
		if (!Tracks.Contains(Track))
		{
			Tracks.Add(Track);
			for (FPose& Pose : Poses)
			{
				Pose.LocalSpacePose.Add(FTransform::Identity);
			}
		}
	}
	FPose* Pose = Poses.FindByPredicate([&PoseName](const FPose& Existing) {
		return Existing.Name == PoseName;
	});
	if (Pose == nullptr)
	{
		Pose = &Poses.AddDefaulted_GetRef();
		Pose->Name = PoseName;
	}
	// The pose is rebuilt whole. For example, with tracks A and B known and only B passed, A goes
	// back to identity. If a name is repeated in TrackNames, its last transform wins.
	Pose->LocalSpacePose.Init(FTransform::Identity, Tracks.Num());
	for (int32 Index = 0; Index < TrackNames.Num(); ++Index)
	{
		Pose->LocalSpacePose[Tracks.IndexOfByKey(TrackNames[Index])] = LocalTransform[Index];
	}
	Modify();
}

TArray<FName> UPoseAsset::GetPoseFNames() const
{
	TArray<FName> Names;
	for (const FPose& Pose : Poses)
	{
		Names.Add(Pose.Name);
	}
	return Names;
}

bool UPoseAsset::GetFullPose(int32 PoseIndex, TArray<FTransform>& OutTransforms) const
{
	if (!Poses.IsValidIndex(PoseIndex))
	{
		return false;
	}
	OutTransforms = Poses[PoseIndex].LocalSpacePose;
	return true;
}
