// Copyright ZEV. All Rights Reserved.

#include "Animation/AnimSequence.h"
#include "Animation/DebugSkelMeshComponent.h"
#include "Animation/PoseAsset.h"
#include "Engine/SkeletalMesh.h"
#include "Export/ZEVWeftaExportConversion.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

namespace
{
using namespace UE::ZEVWeftaEditor::Export;

/** Per bone track, in track order, the parent index of the mesh joint of its name (any case); unset without one. */
TArray<TOptional<int32>> FindTrackParents(
	const TArray<FName>& TrackNames, const std::vector<ZevWeftaCore::Joint>& Joints)
{
	// One entry per track, in track order. A track whose name matches no joint stays unset, and
	// the callers skip it.
	TArray<TOptional<int32>> Parents;
	for (const FName& Track : TrackNames)
	{
		const FString TrackName = Track.ToString();
		TOptional<int32>& Parent = Parents.AddDefaulted_GetRef();
		for (const ZevWeftaCore::Joint& Joint : Joints)
		{
			// A later joint of the same name replaces an earlier match.
			if (TrackName.Equals(FString(ANSI_TO_TCHAR(Joint.Name.c_str())), ESearchCase::IgnoreCase))
			{
				// For example, with joints "root" (parent -1) and "spine" (parent 0), the track
				// "Spine" gets 0.
				Parent = Joint.ParentIndex;
			}
		}
	}
	return Parents;
}

ZevWeftaCore::Joint MakeJoint(std::string Name, int32 ParentIndex, const FTransform& Pose)
{
	ZevWeftaCore::Joint Joint;
	Joint.Name = MoveTemp(Name);
	Joint.ParentIndex = ParentIndex;
	// The engine transform is converted by ToLinkTransform; the name is moved in as given.
	Joint.Pose = ToLinkTransform(Pose);
	return Joint;
}
} // namespace

void ZEVEditorUtils::ConvertAnimSequenceToJointAnimation(
	const UAnimSequence* Sequence, ZevWeftaCore::JointAnimation* OutAnimation)
{
	// With either pointer null, OutAnimation is left untouched.
	if (OutAnimation == nullptr || Sequence == nullptr)
	{
		return;
	}
	// The mesh must be converted first: the parent lookup below reads its joints.
	ConvertSkeletalMeshToSurfaceMesh(Sequence->GetPreviewMesh(), &OutAnimation->Mesh);

	const TScriptInterface<IAnimationDataModel> Model = Sequence->GetDataModelInterface();
	const FFrameRate FrameRate = Model->GetFrameRate();
	TArray<FName> TrackNames;
	Model->GetBoneTrackNames(TrackNames);
	const int32 NumFrames = Model->GetNumberOfFrames();
	const TArray<TOptional<int32>> Parents = FindTrackParents(TrackNames, OutAnimation->Mesh.Joints);

	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		ZevWeftaCore::JointFrame& Out = OutAnimation->Frames.emplace_back();
		// Frame time in seconds is Frame × Denominator / Numerator; at 30/1, frame 15 gives 0.5.
		Out.Time = static_cast<double>(Frame) * FrameRate.Denominator / FrameRate.Numerator;
		for (int32 Track = 0; Track < TrackNames.Num(); ++Track)
		{
			// Unmatched tracks are dropped, so a frame can hold fewer joints than there are
			// tracks; the rest keep track order.
			if (Parents[Track].IsSet())
			{
				const FTransform Pose = Model->GetBoneTrackTransform(TrackNames[Track], FFrameNumber(Frame));
				Out.Joints.push_back(
					MakeJoint(ToAnsiName(TrackNames[Track].ToString()), Parents[Track].GetValue(), Pose));
			}
		}
	}
}

// The joints come from the preview component's mesh and current pose, while the surface mesh comes
// from the pose asset's preview mesh.
void ZEVEditorUtils::ConvertPoseAssetToJointAnimation(
	const UPoseAsset* PoseAsset, UDebugSkelMeshComponent* PreviewComponent, ZevWeftaCore::JointAnimation* OutAnimation)
{
	if (OutAnimation == nullptr || PoseAsset == nullptr || PreviewComponent == nullptr)
	{
		return;
	}
	ConvertSkeletalMeshToSurfaceMesh(PoseAsset->GetPreviewMesh(), &OutAnimation->Mesh);

	const USkeletalMesh* Mesh = PreviewComponent->GetSkeletalMeshAsset();
	if (Mesh == nullptr)
	{
		// Returns with the surface mesh filled but no frames.
		return;
	}
	const FReferenceSkeleton& RefSkeleton = Mesh->GetRefSkeleton();
	const TArray<FMeshBoneInfo>& Bones = RefSkeleton.GetRawRefBoneInfo();
	const TArray<FTransform>& ReferencePose = RefSkeleton.GetRawRefBonePose();
	// The shown pose is read per bone with the same index as the reference skeleton's raw bone
	// list.
	const TArray<FTransform>& ShownPose = PreviewComponent->GetBoneSpaceTransforms();

	// The pose as the editor shows it, then the reference pose it is measured against, one second later.
	ZevWeftaCore::JointFrame& Shown = OutAnimation->Frames.emplace_back();
	Shown.Time = 0.0;
	for (int32 Bone = 0; Bone < Bones.Num(); ++Bone)
	{
		// Bones keep their raw reference order, and each parent index points into that same order.
		Shown.Joints.push_back(MakeJoint(ToAnsiName(Bones[Bone].ExportName), Bones[Bone].ParentIndex, ShownPose[Bone]));
	}
	ZevWeftaCore::JointFrame& Reference = OutAnimation->Frames.emplace_back();
	// Frame times 0 and 1 give the shown pose and the reference pose one second apart.
	Reference.Time = 1.0;
	for (int32 Bone = 0; Bone < Bones.Num(); ++Bone)
	{
		Reference.Joints.push_back(
			MakeJoint(ToAnsiName(Bones[Bone].ExportName), Bones[Bone].ParentIndex, ReferencePose[Bone]));
	}
}
