// Copyright ZEV. All Rights Reserved.

// Mesh and joint animations, and the records of the temporary file.

#include "WeftaEncodingDetail.h"

namespace ZevWeftaCore
{
using namespace EncodingDetail;

namespace
{
// Encodes mesh and joint animations, and the files' records, as plain sequences of fields with no
// tags. Each type lists its fields once in a std::tie helper, which is an abbreviated template
// used as const by Write and as mutable by Read, so both sides always walk the same fields in the
// same order, and that order is the layout on the wire. A record is an ObjectTypeInfo followed by
// its object, the same order in which onDataReceive reads an ObjectData payload.
auto MeshFrameFields(auto& Value)
{
	// Time comes after the three vectors; reordering these fields changes the encoding, and both
	// ends of the link must agree on it.
	return std::tie(Value.Positions, Value.Normals, Value.Tangents, Value.Time);
}

auto MeshAnimationFields(auto& Value)
{
	return std::tie(Value.Mesh, Value.Frames);
}

auto JointFrameFields(auto& Value)
{
	return std::tie(Value.Joints, Value.Time);
}

auto JointAnimationFields(auto& Value)
{
	// The bool goes through Write(Archive, bool) rather than WriteScalar, which rejects bool.
	return std::tie(Value.Mesh, Value.Frames, Value.bFromMetahuman);
}
} // namespace

void Write(cereal::BinaryOutputArchive& Archive, const MeshFrame& Value)
{
	WriteFields(Archive, MeshFrameFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, MeshFrame& Value)
{
	ReadFields(Archive, MeshFrameFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const MeshAnimation& Value)
{
	WriteFields(Archive, MeshAnimationFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, MeshAnimation& Value)
{
	// Reads into the existing Value, so its containers are resized and reused rather than rebuilt.
	ReadFields(Archive, MeshAnimationFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const JointFrame& Value)
{
	WriteFields(Archive, JointFrameFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, JointFrame& Value)
{
	ReadFields(Archive, JointFrameFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const JointAnimation& Value)
{
	WriteFields(Archive, JointAnimationFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, JointAnimation& Value)
{
	ReadFields(Archive, JointAnimationFields(Value));
}

void WriteSurfaceMeshRecord(cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const SurfaceMesh& Mesh)
{
	// Info must come first, because a reader needs its DataType before it knows which object
	// follows.
	Write(Archive, Info);
	Write(Archive, Mesh);
}

void WriteMeshAnimationRecord(
	cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const MeshAnimation& Animation)
{
	Write(Archive, Info);
	Write(Archive, Animation);
}

void WriteJointAnimationRecord(
	cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const JointAnimation& Animation)
{
	Write(Archive, Info);
	Write(Archive, Animation);
}
} // namespace ZevWeftaCore
