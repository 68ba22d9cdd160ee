// Copyright ZEV. All Rights Reserved.

// Bools, vectors, transforms and the small messages.

#include "WeftaEncodingDetail.h"

namespace ZevWeftaCore
{
using namespace EncodingDetail;

namespace
{
// The vector ties follow the same pattern as the other field lists. auto& yields const references
// for Write and mutable ones for Read, so both directions use one field order.
auto Vec2Fields(auto& Value)
{
	return std::tie(Value.X, Value.Y);
}

auto Vec3Fields(auto& Value)
{
	return std::tie(Value.X, Value.Y, Value.Z);
}

auto Vec4Fields(auto& Value)
{
	return std::tie(Value.X, Value.Y, Value.Z, Value.W);
}

auto TransformFields(auto& Value)
{
	return std::tie(Value.Part1, Value.Part2, Value.Part3);
}

auto ObjectTypeInfoFields(auto& Value)
{
	return std::tie(Value.ObjectType, Value.DataType);
}

// SceneStatus and USDWeftaOptions are packed, so their fields may sit at any address: they are
// encoded from a copy of their fields and decoded into aligned locals, never through a reference
// into the struct.
auto SceneStatusFieldCopies(const SceneStatus& Value)
{
	// FrameCount is copied into an aligned local first. std::make_tuple takes its arguments by
	// reference, and a reference bound to a packed int32_t member may point at an address not
	// aligned for it.
	const int32_t FrameCount = Value.FrameCount;
	return std::make_tuple(Value.bHasGarment, Value.bHasGarmentAnimation, Value.bHasAvatar, Value.bHasAvatarAnimation,
		Value.bHasAvatarSkeleton, FrameCount);
}

auto PackingOptionsFields(auto& Value)
{
	return std::tie(Value.bWeld, Value.bUnifiedMaterial);
}

auto USDWeftaOptionsFieldCopies(const USDWeftaOptions& Value)
{
	return std::make_tuple(Value.bMeshPathEnabled, Value.MeshPath, Value.bMaterialPathEnabled, Value.MaterialPath,
		Value.bFlag1, Value.bFlag2, Value.bFlag3, Value.bFlag4, Value.bFlag5, Value.bFlag6, Value.bFlag7, Value.bFlag8,
		Value.Mode, Value.bFlag9);
}

// CopyFields returns a tuple of values, not references. WriteFields therefore only sees the
// tuple's own aligned elements and never a member of the packed struct.
template <typename Packed, typename FieldCopies>
void WritePacked(cereal::BinaryOutputArchive& Archive, const Packed& Value, FieldCopies CopyFields)
{
	auto Fields = CopyFields(Value);
	WriteFields(Archive, TieElements(Fields));
}

template <typename Packed, typename FieldCopies>
void ReadPacked(cereal::BinaryInputArchive& Archive, Packed& Value, FieldCopies CopyFields)
{
	// A default-constructed Packed is used only to give the tuple its element types. ReadFields
	// then overwrites every element before anything is taken from them.
	auto Fields = CopyFields(Packed());
	ReadFields(Archive, TieElements(Fields));
	// Brace initialisation: a packed aggregate has no constructor for make_from_tuple to call.
	Value = std::apply(
		[](auto&&... Field) {
		// Aggregate initialisation assigns the elements to the struct's members in declaration
		// order. Each copy function must therefore list the fields in exactly that order, or
		// values land in the wrong members.
		return Packed{std::move(Field)...};
		},
		std::move(Fields));
}
} // namespace

void Write(cereal::BinaryOutputArchive& Archive, bool Value)
{
	// A bool goes out as one byte, 1 for true and 0 for false, whatever sizeof(bool) is on this
	// platform.
	const uint8_t Byte = Value ? 1 : 0;
	WriteScalar(Archive, Byte);
}

void Read(cereal::BinaryInputArchive& Archive, bool& Value)
{
	uint8_t Byte = 0;
	ReadScalar(Archive, Byte);
	// Any nonzero byte reads as true. A byte of 2 gives true, and writing that bool back produces
	// 1.
	Value = Byte != 0;
}

void Write(cereal::BinaryOutputArchive& Archive, const Vec2& Value)
{
	WriteFields(Archive, Vec2Fields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Vec2& Value)
{
	ReadFields(Archive, Vec2Fields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Vec3& Value)
{
	WriteFields(Archive, Vec3Fields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Vec3& Value)
{
	ReadFields(Archive, Vec3Fields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Vec4& Value)
{
	WriteFields(Archive, Vec4Fields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Vec4& Value)
{
	ReadFields(Archive, Vec4Fields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const Transform& Value)
{
	WriteFields(Archive, TransformFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, Transform& Value)
{
	ReadFields(Archive, TransformFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const ObjectTypeInfo& Value)
{
	WriteFields(Archive, ObjectTypeInfoFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, ObjectTypeInfo& Value)
{
	ReadFields(Archive, ObjectTypeInfoFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const SceneStatus& Value)
{
	// The fields are encoded from copies, as the packed layout requires. The matching Read
	// rebuilds the whole struct and assigns it in one step.
	WritePacked(Archive, Value, SceneStatusFieldCopies);
}

void Read(cereal::BinaryInputArchive& Archive, SceneStatus& Value)
{
	ReadPacked(Archive, Value, SceneStatusFieldCopies);
}

void Write(cereal::BinaryOutputArchive& Archive, const PackingOptions& Value)
{
	WriteFields(Archive, PackingOptionsFields(Value));
}

void Read(cereal::BinaryInputArchive& Archive, PackingOptions& Value)
{
	ReadFields(Archive, PackingOptionsFields(Value));
}

void Write(cereal::BinaryOutputArchive& Archive, const USDWeftaOptions& Value)
{
	WritePacked(Archive, Value, USDWeftaOptionsFieldCopies);
}

void Read(cereal::BinaryInputArchive& Archive, USDWeftaOptions& Value)
{
	ReadPacked(Archive, Value, USDWeftaOptionsFieldCopies);
}
} // namespace ZevWeftaCore
