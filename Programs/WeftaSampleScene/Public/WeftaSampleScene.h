// Copyright ZEV. All Rights Reserved.

#pragma once

// A small built-in scene of the design application: a garment and an avatar with their
// animations and the scene status, shared by the peer program, the tests and the benchmarks.
//
// Link-space conventions (the runtime module applies the same ones):
// - Space: the engine's. X forward, Y right, Z up, left-handed, centimetres. Positions, normals
//   and tangents pass unchanged; the avatar stands on Z = 0 facing +X.
// - Triangles: (B - A) x (C - A), computed with the usual component formula, points along the
//   vertex normals (outwards), so no winding needs to be flipped on either side.
// - Transform: Part1 = translation, Part2 = scale, Part3 = rotation quaternion (X, Y, Z, W).
//   Identity is {(0,0,0), (1,1,1), (0,0,0,1)}.
// - Joints: poses are local to the parent joint; the root's ParentIndex is -1.
// - UV transforms use the same layout in UV space: translation X/Y in Part1, scale X/Y in Part2,
//   rotation about Z in Part3.

#include <cstdint>

#include "WeftaTypes.h"

namespace ZevWeftaSample
{
using namespace ZevWeftaCore;

inline constexpr double FramesPerSecond = 30.0;
inline constexpr int32_t AnimationFrameCount = 36;

/** Image key that a channel of the garment refers to but that the images do not hold: no texture. */
inline constexpr int32_t MissingImageKey = 99;

Transform MakeIdentityTransform();
Transform MakeTransform(const Vec3& Translation, const Vec3& Scale, const Vec4& Rotation);

/** All garments of the scene: several surfaces and materials, textures, a translucent surface and fur. Scale multiplies its vertex count (nearly: only the long sides are subdivided further). */
SurfaceMesh BuildSampleGarment(int32_t Scale = 1);
/** A humanoid with a joint hierarchy and skin weights. Scale multiplies its vertex count, as for the garment. */
SurfaceMesh BuildSampleAvatar(int32_t Scale = 1);

/** Per-vertex animation of a mesh of the scene: the object turns about Z and back. */
MeshAnimation BuildSampleMeshAnimation(const SurfaceMesh& Mesh);
/** The avatar's joint animation: the body turns and the arms swing. */
JointAnimation BuildSampleJointAnimation(const SurfaceMesh& Avatar);
/** The avatar's animation as per-vertex frames, skinned from its joint animation. */
MeshAnimation BuildSkinnedMeshAnimation(const JointAnimation& Animation);

/** The scene built once, with lookup by the object and data type a request names. */
class FSampleScene
{
public:
	explicit FSampleScene(int32_t Scale = 1);

	SurfaceMesh Garment;
	SurfaceMesh Avatar;
	MeshAnimation GarmentAnimation;
	MeshAnimation AvatarAnimation;
	JointAnimation AvatarJointAnimation;
	SceneStatus Status;

	/** The surface mesh of an object type; an empty mesh (the type is empty) for types the scene does not hold. */
	const SurfaceMesh& FindMesh(WeftaObjectType ObjectType) const;
	/** Null when the object has no such animation. */
	const MeshAnimation* FindMeshAnimation(WeftaObjectType ObjectType) const;
	const JointAnimation* FindJointAnimation(WeftaObjectType ObjectType) const;

private:
	SurfaceMesh EmptyMesh;
};

/** What a mesh holds, for logs and summaries. */
struct FSurfaceMeshSummary
{
	std::size_t Surfaces = 0;
	std::size_t Vertices = 0;
	std::size_t Triangles = 0;
	std::size_t Materials = 0;
	std::size_t Images = 0;
	std::size_t Joints = 0;
};

FSurfaceMeshSummary Summarize(const SurfaceMesh& Mesh);
} // namespace ZevWeftaSample
