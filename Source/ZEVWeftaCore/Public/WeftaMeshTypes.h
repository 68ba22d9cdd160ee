// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "WeftaEnums.h"
#include "WeftaMaterialTypes.h"
#include "WeftaMathTypes.h"

namespace ZevWeftaCore
{
/** Triangles of one surface that share a material. */
struct SurfaceGroup
{
	/** Key into SurfaceMesh::Materials. */
	int32_t MaterialId = 0;
	/** Three per triangle. */
	std::vector<int32_t> Indices;
	std::vector<int32_t> SecondaryIndices;

	bool operator==(const SurfaceGroup&) const = default;
};

/** One mesh of a scene object. */
struct Surface
{
	std::string Name;
	SurfaceKind Kind = {};
	TransparencyType Transparency = {};
	/** Index of the surface's first vertex in the object's vertex numbering, which SurfaceMesh::SkinInfluences follows. */
	int32_t BaseVertexIndex = 0;
	int32_t Extra = 0;
	std::vector<Vec3> Positions;
	std::vector<Vec3> Normals;
	std::vector<Vec3> Tangents;
	/** One per vertex, or empty when the surface has no texture coordinates. */
	std::vector<Vec2> UVs;
	std::vector<SurfaceGroup> Groups;

	bool operator==(const Surface&) const = default;
};

/** A joint of a skeleton, or its pose in one animation frame. */
struct Joint
{
	/** Index of the parent in the same joint list. */
	int32_t ParentIndex = 0;
	Transform Pose;
	std::string Name;

	bool operator==(const Joint&) const = default;
};

struct SkinInfluence
{
	/** Index into SurfaceMesh::Joints. */
	int32_t BoneIndex = 0;
	/** 0 to 1. */
	float Weight = 0.0f;

	bool operator==(const SkinInfluence&) const = default;
};

/** One object of the scene (all garments, or the avatar). No surfaces means the object type is now empty. */
struct SurfaceMesh
{
	std::vector<Surface> Surfaces;
	/** Empty for an object without skeleton. */
	std::vector<Joint> Joints;
	/** One list of influences per vertex. */
	std::vector<std::vector<SkinInfluence>> SkinInfluences;
	std::map<int32_t, Material> Materials;
	std::map<int32_t, Image> Images;

	bool operator==(const SurfaceMesh&) const = default;
};

/** One frame of a per-vertex animation, one entry per vertex. */
struct MeshFrame
{
	std::vector<Vec3> Positions;
	std::vector<Vec3> Normals;
	std::vector<Vec3> Tangents;
	/** Seconds. */
	double Time = 0.0;

	bool operator==(const MeshFrame&) const = default;
};

struct MeshAnimation
{
	SurfaceMesh Mesh;
	std::vector<MeshFrame> Frames;

	bool operator==(const MeshAnimation&) const = default;
};

/** The pose of every joint at one time. */
struct JointFrame
{
	std::vector<Joint> Joints;
	/** Seconds. */
	double Time = 0.0;

	bool operator==(const JointFrame&) const = default;
};

struct JointAnimation
{
	SurfaceMesh Mesh;
	std::vector<JointFrame> Frames;
	/** The source skeletal mesh carries the engine's "MHAssetVersion" metadata. */
	bool bFromMetahuman = false;

	bool operator==(const JointAnimation&) const = default;
};
} // namespace ZevWeftaCore
