// Copyright ZEV. All Rights Reserved.

#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
// Builds transforms in the link's Part1/Part2/Part3 layout, holds one built copy of the sample
// scene with lookups by object type, counts what a mesh holds and fingerprints a joint animation.
// FSampleScene derives every animation from the meshes it has just built, and its lookups hand out
// references to members that live as long as the scene. The checksum feeds the raw bytes of each
// value, in order, through one running 64-bit hash.
Transform MakeIdentityTransform()
{
	return MakeTransform({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

Transform MakeTransform(const Vec3& Translation, const Vec3& Scale, const Vec4& Rotation)
{
	Transform Result;
	Result.Part1 = Translation;
	Result.Part2 = Scale;
	Result.Part3 = Rotation;
	return Result;
}

FSampleScene::FSampleScene(int32_t Scale)
	: Garment(BuildSampleGarment(Scale))
	, Avatar(BuildSampleAvatar(Scale))
	, GarmentAnimation(BuildSampleMeshAnimation(Garment))
	, AvatarJointAnimation(BuildSampleJointAnimation(Avatar))
	, Status(BuildSampleSceneStatus())
{
	// Members start in declaration order, and AvatarAnimation comes before AvatarJointAnimation,
	// so it cannot be built from it in the initializer list; it is default-built there and
	// assigned here once the joint animation exists.
	AvatarAnimation = BuildSkinnedMeshAnimation(AvatarJointAnimation);
}

const SurfaceMesh& FSampleScene::FindMesh(WeftaObjectType ObjectType) const
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			return Garment;
		case WeftaObjectType::Avatar:
			return Avatar;
		default:
			// Outfit, Prop and every other type get the member EmptyMesh, so the returned
			// reference stays valid for the scene's lifetime.
			return EmptyMesh;
	}
}

const MeshAnimation* FSampleScene::FindMeshAnimation(WeftaObjectType ObjectType) const
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			return &GarmentAnimation;
		case WeftaObjectType::Avatar:
			return &AvatarAnimation;
		default:
			return nullptr;
	}
}

const JointAnimation* FSampleScene::FindJointAnimation(WeftaObjectType ObjectType) const
{
	return ObjectType == WeftaObjectType::Avatar ? &AvatarJointAnimation : nullptr;
}

FSurfaceMeshSummary Summarize(const SurfaceMesh& Mesh)
{
	FSurfaceMeshSummary Summary;
	Summary.Surfaces = Mesh.Surfaces.size();
	for (const Surface& Part : Mesh.Surfaces)
	{
		Summary.Vertices += Part.Positions.size();
		for (const SurfaceGroup& Group : Part.Groups)
		{
			// Integer division: a group holding 7 indices counts as 2 triangles.
			Summary.Triangles += Group.Indices.size() / 3;
		}
	}
	Summary.Materials = Mesh.Materials.size();
	Summary.Images = Mesh.Images.size();
	Summary.Joints = Mesh.Joints.size();
	return Summary;
}
} // namespace ZevWeftaSample

namespace ZevWeftaSample
{
namespace
{
void HashBytes(uint64_t& Hash, const void* Data, std::size_t Size)
{
	const unsigned char* Bytes = static_cast<const unsigned char*>(Data);
	for (std::size_t Index = 0; Index < Size; ++Index)
	{
		// XOR in one byte, then multiply; the unsigned multiplication wraps modulo 2^64. Floats go
		// in as their host-order bytes, so 0.0f and -0.0f give different hashes.
		Hash = (Hash ^ Bytes[Index]) * 1099511628211ull;
	}
}

void HashVector(uint64_t& Hash, const Vec3& Value)
{
	for (const float Component : {Value.X, Value.Y, Value.Z})
	{
		HashBytes(Hash, &Component, sizeof(Component));
	}
}
} // namespace

uint64_t ChecksumPoses(const JointAnimation& Animation)
{
	uint64_t Hash = 14695981039346656037ull;
	for (const JointFrame& Frame : Animation.Frames)
	{
		HashBytes(Hash, &Frame.Time, sizeof(Frame.Time));
		for (const Joint& Pose : Frame.Joints)
		{
			HashBytes(Hash, &Pose.ParentIndex, sizeof(Pose.ParentIndex));
			HashVector(Hash, Pose.Pose.Part1);
			HashVector(Hash, Pose.Pose.Part2);
			for (const float Component : {Pose.Pose.Part3.X, Pose.Pose.Part3.Y, Pose.Pose.Part3.Z, Pose.Pose.Part3.W})
			{
				HashBytes(Hash, &Component, sizeof(Component));
			}
		}
	}
	return Hash;
}
} // namespace ZevWeftaSample
