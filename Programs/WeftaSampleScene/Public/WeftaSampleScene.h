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
#include <optional>
#include <vector>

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

/**
 * All garments of the scene: several surfaces and materials, textures, a translucent surface and
 * fur. Scale subdivides every surface Scale times as finely along its length (never across), so
 * the vertex count grows linearly with it: see CountSampleVertices.
 */
SurfaceMesh BuildSampleGarment(int32_t Scale = 1);
/** A humanoid with a joint hierarchy and skin weights. Scale subdivides its boxes along their length, as for the garment. */
SurfaceMesh BuildSampleAvatar(int32_t Scale = 1);

/** Per-vertex animation of a mesh of the scene: the object turns about Z and back. */
MeshAnimation BuildSampleMeshAnimation(const SurfaceMesh& Mesh);
MeshAnimation BuildSampleMeshAnimation(SurfaceMesh&& Mesh);
/** The avatar's joint animation: the body turns and the arms swing. */
JointAnimation BuildSampleJointAnimation(const SurfaceMesh& Avatar);
JointAnimation BuildSampleJointAnimation(SurfaceMesh&& Avatar);
/** The avatar's animation as per-vertex frames, skinned from its joint animation. */
MeshAnimation BuildSkinnedMeshAnimation(const JointAnimation& Animation);
/** The same, made from the avatar alone, which it keeps as the animation's mesh. */
MeshAnimation BuildSkinnedMeshAnimation(SurfaceMesh&& Avatar);

/**
 * The largest scale at which every vertex of the garment and of the avatar still has a 32-bit
 * index, as the link numbers them; larger scales cannot be built.
 */
int32_t GetMaxSampleScale();
/** Throws std::out_of_range for a scale above GetMaxSampleScale, which would number vertices past 32 bits. */
void CheckSampleScale(int32_t Scale);

/**
 * Vertices of the garment or the avatar at a scale (zero for the other object types). The count
 * is linear in the scale: CountSampleVertices(Type, 1) + (Scale - 1) * GetSampleVerticesPerScale(Type).
 */
int64_t CountSampleVertices(WeftaObjectType ObjectType, int32_t Scale);
int64_t GetSampleVerticesPerScale(WeftaObjectType ObjectType);

/**
 * The one answer of the scene a request names, built when it is asked for so that only one is
 * held at a time: a surface mesh (empty for object types the scene lacks), a mesh or joint
 * animation (nothing when the object has none) and the scene status.
 */
SurfaceMesh BuildSampleMesh(WeftaObjectType ObjectType, int32_t Scale);
std::optional<MeshAnimation> BuildSampleMeshAnimationOf(WeftaObjectType ObjectType, int32_t Scale);
std::optional<JointAnimation> BuildSampleJointAnimationOf(WeftaObjectType ObjectType, int32_t Scale);
SceneStatus BuildSampleSceneStatus();

/**
 * About how many bytes the answer to a request encodes to at a scale, never less than it does
 * (zero when the scene has no such data), worked out without building it. The payload grows
 * linearly with the scale but for the skin weights near the joints, which the estimate bounds.
 */
uint64_t EstimateAnswerBytes(const ObjectTypeInfo& Info, int32_t Scale);

/** Every answer the scene can give, for callers that look for the largest. */
std::vector<ObjectTypeInfo> ListSampleAnswers();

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

/**
 * A fingerprint of a joint animation's poses (every frame's time and every joint's parent and
 * pose, in order; FNV-1a over their bytes), so that both ends of the link can say they hold the
 * same animation in one number.
 */
uint64_t ChecksumPoses(const JointAnimation& Animation);
} // namespace ZevWeftaSample
