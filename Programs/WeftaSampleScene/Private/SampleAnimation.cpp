// Copyright ZEV. All Rights Reserved.

#include <cmath>
#include <cstring>

#include "SampleSkeleton.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
namespace
{
using ZevWeftaCore::Joint;
using ZevWeftaCore::JointFrame;
using ZevWeftaCore::MeshFrame;

constexpr float DegreesToRadians = Pi / 180.0f;
const Vec3 AxisX{1.0f, 0.0f, 0.0f};
const Vec3 AxisY{0.0f, 1.0f, 0.0f};
const Vec3 AxisZ{0.0f, 0.0f, 1.0f};

/** Phase of a frame in one loop of the animation, in radians. */
float Phase(int32_t Frame)
{
	return 2.0f * Pi * float(Frame) / float(AnimationFrameCount);
}

/** How far the body has turned about Z at a frame: out to 20 degrees and back. */
float TurnAngle(int32_t Frame)
{
	return 20.0f * DegreesToRadians * std::sin(Phase(Frame));
}

double FrameTime(int32_t Frame)
{
	return double(Frame) / FramesPerSecond;
}

/** Every vertex of a mesh in its vertex numbering (surface by surface). */
template <typename Visitor>
void ForEachVertex(const SurfaceMesh& Mesh, Visitor&& Visit)
{
	for (const Surface& Part : Mesh.Surfaces)
	{
		for (std::size_t Index = 0; Index < Part.Positions.size(); ++Index)
		{
			Visit(Part.Positions[Index], Part.Normals[Index], Part.Tangents[Index]);
		}
	}
}

/** Rotation of a named joint at a frame, on top of its rest pose. */
Vec4 JointRotation(const std::string& Name, int32_t Frame)
{
	const float Swing = std::sin(Phase(Frame));
	if (Name == "pelvis")
	{
		return AxisAngle(AxisZ, TurnAngle(Frame));
	}
	if (Name == "upperarm_l" || Name == "upperarm_r")
	{
		// Arms flap down and up; the sign keeps both going the same way.
		return AxisAngle(AxisX, (Name == "upperarm_l" ? -1.0f : 1.0f) * 30.0f * DegreesToRadians * Swing);
	}
	if (Name == "lowerarm_l" || Name == "lowerarm_r")
	{
		return AxisAngle(AxisZ, 20.0f * DegreesToRadians * (1.0f - std::cos(Phase(Frame))) * 0.5f);
	}
	if (Name == "thigh_l" || Name == "thigh_r")
	{
		return AxisAngle(AxisY, (Name == "thigh_l" ? 1.0f : -1.0f) * 15.0f * DegreesToRadians * Swing);
	}
	return {0.0f, 0.0f, 0.0f, 1.0f};
}
} // namespace

MeshAnimation BuildSampleMeshAnimation(const SurfaceMesh& Mesh)
{
	MeshAnimation Animation;
	Animation.Mesh = Mesh;
	for (int32_t Frame = 0; Frame < AnimationFrameCount; ++Frame)
	{
		const Vec4 Turn = AxisAngle(AxisZ, TurnAngle(Frame));
		MeshFrame Entry;
		Entry.Time = FrameTime(Frame);
		ForEachVertex(Mesh, [&](const Vec3& Position, const Vec3& Normal, const Vec3& Tangent) {
			Entry.Positions.push_back(QuatRotate(Turn, Position));
			Entry.Normals.push_back(QuatRotate(Turn, Normal));
			Entry.Tangents.push_back(QuatRotate(Turn, Tangent));
		});
		Animation.Frames.push_back(std::move(Entry));
	}
	return Animation;
}

JointAnimation BuildSampleJointAnimation(const SurfaceMesh& Avatar)
{
	JointAnimation Animation;
	Animation.Mesh = Avatar;
	Animation.bFromMetahuman = false;
	for (int32_t Frame = 0; Frame < AnimationFrameCount; ++Frame)
	{
		JointFrame Entry;
		Entry.Time = FrameTime(Frame);
		Entry.Joints = Avatar.Joints;
		for (Joint& Pose : Entry.Joints)
		{
			Pose.Pose.Part3 = QuatMultiply(Pose.Pose.Part3, JointRotation(Pose.Name, Frame));
		}
		Animation.Frames.push_back(std::move(Entry));
	}
	return Animation;
}

// Linear blend skinning: each vertex follows its joints from the rest pose to the frame's pose,
// weighted by its influences.
MeshAnimation BuildSkinnedMeshAnimation(const JointAnimation& Animation)
{
	const SurfaceMesh& Mesh = Animation.Mesh;
	const std::vector<FRigidPose> RestPoses = ComputeModelPoses(Mesh.Joints);
	MeshAnimation Result;
	Result.Mesh = Mesh;
	for (const JointFrame& Frame : Animation.Frames)
	{
		const std::vector<FRigidPose> FramePoses = ComputeModelPoses(Frame.Joints);
		MeshFrame Entry;
		Entry.Time = Frame.Time;
		std::size_t Vertex = 0;
		ForEachVertex(Mesh, [&](const Vec3& Position, const Vec3& Normal, const Vec3& Tangent) {
			Vec3 SkinnedPosition, SkinnedNormal, SkinnedTangent;
			for (const ZevWeftaCore::SkinInfluence& Influence : Mesh.SkinInfluences[Vertex])
			{
				const FRigidPose& Rest = RestPoses[std::size_t(Influence.BoneIndex)];
				const FRigidPose& Posed = FramePoses[std::size_t(Influence.BoneIndex)];
				const Vec4 Delta = QuatMultiply(Posed.Rotation, QuatConjugate(Rest.Rotation));
				SkinnedPosition = SkinnedPosition + Posed.Apply(Rest.ApplyInverse(Position)) * Influence.Weight;
				SkinnedNormal = SkinnedNormal + QuatRotate(Delta, Normal) * Influence.Weight;
				SkinnedTangent = SkinnedTangent + QuatRotate(Delta, Tangent) * Influence.Weight;
			}
			Entry.Positions.push_back(SkinnedPosition);
			Entry.Normals.push_back(Normalize(SkinnedNormal));
			Entry.Tangents.push_back(Normalize(SkinnedTangent));
			++Vertex;
		});
		Result.Frames.push_back(std::move(Entry));
	}
	return Result;
}
} // namespace ZevWeftaSample
