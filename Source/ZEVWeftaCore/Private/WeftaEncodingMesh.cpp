// Copyright ZEV. All Rights Reserved.

// Surface meshes: surfaces with their triangle groups, the skeleton and the skin.

#include "WeftaEncodingDetail.h"

namespace ZevWeftaCore
{
using namespace EncodingDetail;

namespace
{
auto SurfaceGroupFields(auto& Value)
{
	return std::tie(Value.MaterialId, Value.Indices, Value.SecondaryIndices);
}

// Groups comes after Positions, Normals, Tangents and UVs in this tie, so a reader has every
// per-vertex array of a surface before any of its groups' indices.
auto SurfaceFields(auto& Value)
{
	return std::tie(Value.Name, Value.Kind, Value.Transparency, Value.BaseVertexIndex, Value.Extra, Value.Positions,
		Value.Normals, Value.Tangents, Value.UVs, Value.Groups);
}

auto JointFields(auto& Value)
{
	return std::tie(Value.ParentIndex, Value.Pose, Value.Name);
}

auto SkinInfluenceFields(auto& Value)
{
	return std::tie(Value.BoneIndex, Value.Weight);
}

// A mesh goes through in this order: its Surfaces, then Joints, SkinInfluences, Materials and
// Images. The materials and images come after all the geometry and skin data.
auto SurfaceMeshFields(auto& Value)
{
	return std::tie(Value.Surfaces, Value.Joints, Value.SkinInfluences, Value.Materials, Value.Images);
}
} // namespace

void Write(cereal::BinaryOutputArchive& Archive, const SurfaceGroup& Value)
{
	WriteFields(Archive, SurfaceGroupFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, SurfaceGroup& Value)
{
	ReadFields(Archive, SurfaceGroupFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Surface& Value)
{
	WriteFields(Archive, SurfaceFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Surface& Value)
{
	ReadFields(Archive, SurfaceFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Joint& Value)
{
	WriteFields(Archive, JointFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Joint& Value)
{
	ReadFields(Archive, JointFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const SkinInfluence& Value)
{
	WriteFields(Archive, SkinInfluenceFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, SkinInfluence& Value)
{
	ReadFields(Archive, SkinInfluenceFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const SurfaceMesh& Value)
{
	WriteFields(Archive, SurfaceMeshFields(Value));
}

// Only the five tied members are overwritten. Any other member of the target SurfaceMesh keeps the
// value it had, since this function clears nothing beforehand.
void Read(cereal::BinaryInputArchive& Archive, SurfaceMesh& Value)
{
	ReadFields(Archive, SurfaceMeshFields(Value));
}
} // namespace ZevWeftaCore
