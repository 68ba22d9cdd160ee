// Copyright ZEV. All Rights Reserved.

#include "SampleSkeleton.h"

namespace ZevWeftaSample
{
// Turns parent-relative joint poses into model-space ones in a single forward pass, keeping
// translation and rotation and dropping each local scale.
std::vector<FRigidPose> ComputeModelPoses(const std::vector<ZevWeftaCore::Joint>& Joints)
{
	std::vector<FRigidPose> Poses(Joints.size());
	for (std::size_t Index = 0; Index < Joints.size(); ++Index)
	{
		const ZevWeftaCore::Transform& Local = Joints[Index].Pose;
		const FRigidPose LocalPose{Local.Part1, Local.Part3};
		const int32_t Parent = Joints[Index].ParentIndex;
		if (Parent < 0)
		{
			Poses[Index] = LocalPose;
			continue;
		}
		// Parent must be lower than Index so that its model pose is already filled in; for
		// example, an unrotated parent at (10,0,0) puts a child with local (0,0,5) at (10,0,5).
		const FRigidPose& ParentPose = Poses[std::size_t(Parent)];
		Poses[Index] = {ParentPose.Apply(LocalPose.Translation), QuatMultiply(ParentPose.Rotation, LocalPose.Rotation)};
	}
	return Poses;
}
} // namespace ZevWeftaSample
