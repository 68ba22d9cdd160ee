// Copyright ZEV. All Rights Reserved.

#pragma once

// Binary encoding of the message model through cereal's plain binary archives. Each value is its
// fields in declaration order with nothing before, between or after them: numbers little-endian,
// enumerations as int32, bools as one byte, counts as uint64, wide strings as UTF-16 code units.
//
// A reader fills an existing value field by field; containers take the read count, map entries
// are inserted one by one, so a repeated key keeps its first value. A payload that ends early, or
// announces more elements than its bytes can hold, fails with cereal::Exception; so does a write
// that the stream does not take in full.

#include <string>

#include <cereal/archives/binary.hpp>

#include "WeftaPayloadArchive.h"
#include "WeftaTypes.h"

namespace ZevWeftaCore
{
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, bool Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, bool& Value);

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const std::string& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, std::string& Value);

/**
 * Throws cereal::Exception for a character above U+10FFFF, which UTF-16 cannot hold. A lone
 * surrogate travels as its code unit.
 */
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const std::wstring& Value);
/** Keeps a surrogate without its partner as that code unit, so any code units read are written back unchanged. */
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, std::wstring& Value);

// Only the overloads above and below may be chosen: this catches arguments that would otherwise
// convert silently, such as a string literal or an integer turning into a bool.
template <typename T>
void Write(cereal::BinaryOutputArchive& Archive, T Value) = delete;

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Vec2& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Vec2& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Vec3& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Vec3& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Vec4& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Vec4& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Transform& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Transform& Value);

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, ObjectTypeInfo& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const SceneStatus& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, SceneStatus& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const PackingOptions& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, PackingOptions& Value);
/** Mode travels widened to int32; reading keeps its low byte. */
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const USDWeftaOptions& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, USDWeftaOptions& Value);

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Surface& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Surface& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const SurfaceGroup& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, SurfaceGroup& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Joint& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Joint& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const SkinInfluence& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, SkinInfluence& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const SurfaceMesh& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, SurfaceMesh& Value);

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Image& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Image& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const MaterialChannelData& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, MaterialChannelData& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const FurMapSlot& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, FurMapSlot& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const FurSettings& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, FurSettings& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const Material& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, Material& Value);

ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const MeshFrame& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, MeshFrame& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const MeshAnimation& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, MeshAnimation& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const JointFrame& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, JointFrame& Value);
ZEVWEFTACORE_API void Write(cereal::BinaryOutputArchive& Archive, const JointAnimation& Value);
ZEVWEFTACORE_API void Read(cereal::BinaryInputArchive& Archive, JointAnimation& Value);

// Records of the temporary file that stands in for an oversized payload: ObjectTypeInfo, then the
// object, byte for byte the payload an object message would have carried.
ZEVWEFTACORE_API void WriteSurfaceMeshRecord(
	cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const SurfaceMesh& Mesh);
ZEVWEFTACORE_API void WriteMeshAnimationRecord(
	cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const MeshAnimation& Animation);
ZEVWEFTACORE_API void WriteJointAnimationRecord(
	cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Info, const JointAnimation& Animation);
} // namespace ZevWeftaCore
