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
	// Frame 0 has phase 0, and frame AnimationFrameCount would reach 2π, which is frame 0 again.
	// So frames 0 to AnimationFrameCount - 1 form a loop that never repeats a pose.
	return 2.0f * Pi * float(Frame) / float(AnimationFrameCount);
}

/** How far the body has turned about Z at a frame: out to 20 degrees and back. */
float TurnAngle(int32_t Frame)
{
	// The turn reaches +20 degrees a quarter of the way into the loop, is back at 0 halfway, and
	// reaches -20 degrees at three quarters.
	return 20.0f * DegreesToRadians * std::sin(Phase(Frame));
}

double FrameTime(int32_t Frame)
{
	// The time in seconds from the first frame; frame 0 is at time 0.
	return double(Frame) / FramesPerSecond;
}

/** Every vertex of a mesh in its vertex numbering (surface by surface). */
template <typename Visitor>
void ForEachVertex(const SurfaceMesh& Mesh, Visitor&& Visit)
{
	// Positions, Normals and Tangents of a surface are read at the same index, so all three must
	// have the same length.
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
	// Swing runs from -1 to 1 over one loop.
	const float Swing = std::sin(Phase(Frame));
	if (Name == "pelvis")
	{
		// The pelvis uses the same TurnAngle as MakeTurnFrames, so the skeleton turns in step with
		// the rigidly turned meshes.
		return AxisAngle(AxisZ, TurnAngle(Frame));
	}
	if (Name == "upperarm_l" || Name == "upperarm_r")
	{
		// Arms flap down and up; the sign keeps both going the same way.
		return AxisAngle(AxisX, (Name == "upperarm_l" ? -1.0f : 1.0f) * 30.0f * DegreesToRadians * Swing);
	}
	if (Name == "lowerarm_l" || Name == "lowerarm_r")
	{
		// (1 - cos) / 2 runs 0 → 1 → 0 over the loop, so the forearms bend from 0 to 20 degrees
		// and back, and never the other way. Halfway through, cos is -1, giving the full 20
		// degrees.
		return AxisAngle(AxisZ, 20.0f * DegreesToRadians * (1.0f - std::cos(Phase(Frame))) * 0.5f);
	}
	if (Name == "thigh_l" || Name == "thigh_r")
	{
		// The two thighs swing with opposite signs about Y, so one leg moves forward while the
		// other moves back.
		return AxisAngle(AxisY, (Name == "thigh_l" ? 1.0f : -1.0f) * 15.0f * DegreesToRadians * Swing);
	}
	// Any other joint gets the identity rotation and stays in its rest pose.
	return {0.0f, 0.0f, 0.0f, 1.0f};
}
// The vertex total over all surfaces is used to reserve each frame's arrays exactly.
std::size_t CountVertices(const SurfaceMesh& Mesh)
{
	std::size_t Count = 0;
	for (const Surface& Part : Mesh.Surfaces)
	{
		Count += Part.Positions.size();
	}
	return Count;
}

// Every frame rotates every vertex about the Z axis through the origin. Positions, normals and
// tangents share one quaternion, so lengths and angles are kept.
std::vector<MeshFrame> MakeTurnFrames(const SurfaceMesh& Mesh)
{
	const std::size_t Vertices = CountVertices(Mesh);
	// Each frame holds a full copy of the vertex data, so the result grows as frames × vertices.
	std::vector<MeshFrame> Frames(AnimationFrameCount);
	for (int32_t Frame = 0; Frame < AnimationFrameCount; ++Frame)
	{
		const Vec4 Turn = AxisAngle(AxisZ, TurnAngle(Frame));
		MeshFrame& Entry = Frames[std::size_t(Frame)];
		Entry.Time = FrameTime(Frame);
		// With the space reserved, the push_back calls below never reallocate.
		Entry.Positions.reserve(Vertices);
		Entry.Normals.reserve(Vertices);
		Entry.Tangents.reserve(Vertices);
		ForEachVertex(Mesh, [&](const Vec3& Position, const Vec3& Normal, const Vec3& Tangent) {
			Entry.Positions.push_back(QuatRotate(Turn, Position));
			Entry.Normals.push_back(QuatRotate(Turn, Normal));
			Entry.Tangents.push_back(QuatRotate(Turn, Tangent));
		});
	}
	return Frames;
}

std::vector<JointFrame> MakeJointFrames(const std::vector<Joint>& RestJoints)
{
	std::vector<JointFrame> Frames(AnimationFrameCount);
	for (int32_t Frame = 0; Frame < AnimationFrameCount; ++Frame)
	{
		JointFrame& Entry = Frames[std::size_t(Frame)];
		Entry.Time = FrameTime(Frame);
		// Each frame starts from a copy of the rest joints. The animated rotation is then combined
		// with each joint's Part3 by QuatMultiply, with the rest rotation first.
		Entry.Joints = RestJoints;
		for (Joint& Pose : Entry.Joints)
		{
			Pose.Pose.Part3 = QuatMultiply(Pose.Pose.Part3, JointRotation(Pose.Name, Frame));
		}
	}
	return Frames;
}

// Linear blend skinning: each vertex follows its joints from the rest pose to the frame's pose,
// weighted by its influences.
std::vector<MeshFrame> MakeSkinnedFrames(const SurfaceMesh& Mesh, const std::vector<JointFrame>& JointFrames)
{
	// The model-space poses of the rest skeleton do not change between frames, so they are
	// computed once.
	const std::vector<FRigidPose> RestPoses = ComputeModelPoses(Mesh.Joints);
	const std::size_t Vertices = CountVertices(Mesh);
	std::vector<MeshFrame> Frames(JointFrames.size());
	for (std::size_t Index = 0; Index < JointFrames.size(); ++Index)
	{
		// These poses are recomputed every frame, because a parent's rotation carries down to all
		// its children.
		const std::vector<FRigidPose> FramePoses = ComputeModelPoses(JointFrames[Index].Joints);
		MeshFrame& Entry = Frames[Index];
		Entry.Time = JointFrames[Index].Time;
		Entry.Positions.reserve(Vertices);
		Entry.Normals.reserve(Vertices);
		Entry.Tangents.reserve(Vertices);
		std::size_t Vertex = 0;
		ForEachVertex(Mesh, [&](const Vec3& Position, const Vec3& Normal, const Vec3& Tangent) {
			Vec3 SkinnedPosition, SkinnedNormal, SkinnedTangent;
			// SkinInfluences is indexed in the same vertex order that ForEachVertex visits, which
			// is why Vertex counts on across surfaces.
			for (const ZevWeftaCore::SkinInfluence& Influence : Mesh.SkinInfluences[Vertex])
			{
				const FRigidPose& Rest = RestPoses[std::size_t(Influence.BoneIndex)];
				const FRigidPose& Posed = FramePoses[std::size_t(Influence.BoneIndex)];
				// Delta turns a direction from the rest pose into the frame's pose. Positions
				// instead go into the bone's rest frame and come out through the posed one.
				const Vec4 Delta = QuatMultiply(Posed.Rotation, QuatConjugate(Rest.Rotation));
				// Positions keep their scale only when a vertex's weights add up to 1.
				SkinnedPosition = SkinnedPosition + Posed.Apply(Rest.ApplyInverse(Position)) * Influence.Weight;
				SkinnedNormal = SkinnedNormal + QuatRotate(Delta, Normal) * Influence.Weight;
				SkinnedTangent = SkinnedTangent + QuatRotate(Delta, Tangent) * Influence.Weight;
			}
			Entry.Positions.push_back(SkinnedPosition);
			// Normals are renormalised because a weighted sum of unit vectors from bones that
			// disagree comes out shorter than unit length.
			Entry.Normals.push_back(Normalize(SkinnedNormal));
			Entry.Tangents.push_back(Normalize(SkinnedTangent));
			++Vertex;
		});
	}
	return Frames;
}
} // namespace

MeshAnimation BuildSampleMeshAnimation(const SurfaceMesh& Mesh)
{
	// The mesh is copied and handed to the overload that takes ownership, so both overloads share
	// one path.
	return BuildSampleMeshAnimation(SurfaceMesh(Mesh));
}

MeshAnimation BuildSampleMeshAnimation(SurfaceMesh&& Mesh)
{
	MeshAnimation Animation;
	// The frames are made while Mesh is still intact; the move on the next line empties it.
	Animation.Frames = MakeTurnFrames(Mesh);
	Animation.Mesh = std::move(Mesh);
	return Animation;
}

JointAnimation BuildSampleJointAnimation(const SurfaceMesh& Avatar)
{
	return BuildSampleJointAnimation(SurfaceMesh(Avatar));
}

JointAnimation BuildSampleJointAnimation(SurfaceMesh&& Avatar)
{
	JointAnimation Animation;
	Animation.bFromMetahuman = false;
	// The joint frames are read from Avatar.Joints before the move below takes the mesh.
	Animation.Frames = MakeJointFrames(Avatar.Joints);
	Animation.Mesh = std::move(Avatar);
	return Animation;
}

MeshAnimation BuildSkinnedMeshAnimation(const JointAnimation& Animation)
{
	MeshAnimation Result;
	Result.Frames = MakeSkinnedFrames(Animation.Mesh, Animation.Frames);
	// The mesh is copied, so the joint animation passed in stays whole.
	Result.Mesh = Animation.Mesh;
	return Result;
}

MeshAnimation BuildSkinnedMeshAnimation(SurfaceMesh&& Avatar)
{
	MeshAnimation Result;
	// The joint frames exist only to drive the skinning and are dropped afterward; the result
	// carries vertex frames only.
	Result.Frames = MakeSkinnedFrames(Avatar, MakeJointFrames(Avatar.Joints));
	Result.Mesh = std::move(Avatar);
	return Result;
}
} // namespace ZevWeftaSample
