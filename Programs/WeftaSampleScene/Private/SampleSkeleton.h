// Copyright ZEV. All Rights Reserved.

#pragma once

#include <vector>

#include "SampleMath.h"
#include "WeftaTypes.h"

namespace ZevWeftaSample
{
/** A joint's pose in model space, without scale (the sample never scales joints). */
struct FRigidPose
{
	Vec3 Translation;
	Vec4 Rotation{0.0f, 0.0f, 0.0f, 1.0f};

	Vec3 Apply(const Vec3& Point) const { return QuatRotate(Rotation, Point) + Translation; }
	Vec3 ApplyInverse(const Vec3& Point) const { return QuatRotate(QuatConjugate(Rotation), Point - Translation); }
};

/** Model-space poses of joints whose poses are local to their parents; parents come before their children. */
std::vector<FRigidPose> ComputeModelPoses(const std::vector<ZevWeftaCore::Joint>& Joints);
} // namespace ZevWeftaSample
