// Copyright ZEV. All Rights Reserved.

// Exact bytes of particular values, encoded sizes, and how readers treat repeated keys and
// bytes after the end of a message.

#include <cstddef>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
// Pins the binary encoding to exact bytes and sizes. Cases encode a value through Encode or a
// record writer and compare the result with bytes built by ByteWriter or literals; other tests
// alter or extend encoded bytes and decode them back. The expected bytes show strings, maps and
// vectors led by an eight-byte count, four-byte values stored little-endian, and bools as one
// byte. The tests also check the in-memory packing of two structs, and how decoding treats
// repeated map keys, prefilled targets and trailing bytes.
struct ExactBytesCase
{
	const char* Name;
	std::function<std::string()> EncodeValue;
	std::string Expected;
};

// The encoding of a default USDWeftaOptions whose Mode is set to 3. The default paths "/Mesh" and
// "/Material" each follow their one-byte enable flag, and Mode is written as a four-byte int32
// before the last flag.
std::string DefaultUsdOptionsWithMode3()
{
	return ByteWriter()
		.U8(1)
		.Text("/Mesh")
		.U8(1)
		.Text("/Material")
		.U8(1)
		.U8(1)
		.U8(1)
		.U8(0)
		.U8(0)
		.U8(0)
		.U8(1)
		.U8(1)
		.I32(3)
		.U8(0)
		.Bytes;
}

TEST(EncodingLayout, ParticularValuesHaveExactBytes)
{
	const ExactBytesCase Cases[] =
		{
			{"empty string",
				[] {
		return Encode(std::string());
			 },
				std::string(8, '\0')},
			{"empty wide string",
				[] {
		return Encode(std::wstring());
			 },
				std::string(8, '\0')},
						 {"empty vectors",
							 [] {
		// An empty SurfaceGroup encodes as four zero bytes followed by two zero eight-byte counts.
		return Encode(SurfaceGroup{});
						  },
							 std::string(4 + 8 + 8, '\0')},
		{"empty maps",
			[] {
		// The layout matches the repeated-key bytes below: a four-byte field, the Values and
		// Colors counts, then a 40-byte UVTransform.
		return Encode(MaterialChannelData{});
		 },
			std::string(4 + 8 + 8 + 40, '\0')},
		{"empty surface mesh",
			[] {
		return Encode(SurfaceMesh{});
		 },
			std::string(40, '\0')},
		{"bool true",
			[] {
		return Encode(true);
		 },
			"\x01"},
		{"bool false",
			[] {
		return Encode(false);
		 },
			std::string(1, '\0')},
		{"packing options {true, false}",
			[] {
		return Encode(PackingOptions{true, false});
		 },
			std::string("\x01\x00", 2)},
		{"object type info {Avatar, JointAnimationData}",
			[] {
		return Encode(ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData});
		 },
			std::string("\x04\x00\x00\x00\x01\x00\x00\x00", 8)},
		{"default USD options with Mode 3",
			[] {
		USDWeftaOptions Options;
		Options.Mode = static_cast<USDWeftaMode>(3);
		return Encode(Options);
		 },
			DefaultUsdOptionsWithMode3()},
		{"default fur map slot",
			[] {
		// A default slot starts with four 0xFF bytes and is followed by 40 zero bytes, 44 in all.
		return Encode(FurMapSlot{});
		 },
			std::string("\xFF\xFF\xFF\xFF", 4) + std::string(40, '\0')},
		{"wide string outside the basic plane",
			[] {
		// The count, 3, counts UTF-16 units rather than characters, because U+1F600 becomes the
		// pair D83D DE00.
		return Encode(std::wstring(L"A\U0001F600"));
		 },
			ByteWriter().U64(3).U16('A').U16(0xD83D).U16(0xDE00).Bytes},
		{"scene status",
			[] {
		// Five one-byte bools come first, then FrameCount 0x01020304 as 04 03 02 01, which is
		// little-endian.
		return Encode(SceneStatus{true, false, true, false, true, 0x01020304});
		 },
			std::string("\x01\x00\x01\x00\x01\x04\x03\x02\x01", 9)},
		};
	for (const ExactBytesCase& Case : Cases)
	{
		EXPECT_EQ(Case.EncodeValue(), Case.Expected) << Case.Name;
	}
}

TEST(EncodingLayout, FixedSizeTypesHaveTheirEncodedSizes)
{
	// Everything of a default Material before the parameters of the individual material types:
	// Channels, Id, Name, Type, two bools, two strings, SubstanceUVTransform, Fur.
	constexpr std::size_t MaterialHead = 8 + 4 + 8 + 4 + 1 + 1 + 8 + 8 + 40 + 543;
	// Each size is taken from encoding a default value. The Material case subtracts MaterialHead
	// (625 bytes) to leave only the type parameters.
	const struct
	{
		const char* Name;
		std::size_t Size;
		std::size_t Expected;
	} Cases[] = {
		{"Vec2", Encode(Vec2{}).size(), 8},
		{"Vec3", Encode(Vec3{}).size(), 12},
		{"Vec4", Encode(Vec4{}).size(), 16},
		{"Transform", Encode(Transform{}).size(), 40},
		{"ObjectTypeInfo", Encode(ObjectTypeInfo{}).size(), 8},
		{"SkinInfluence", Encode(SkinInfluence{}).size(), 8},
		{"PackingOptions", Encode(PackingOptions{}).size(), 2},
		{"SceneStatus", Encode(SceneStatus{}).size(), 9},
		{"FurMapSlot", Encode(FurMapSlot{}).size(), 44},
		{"FurSettings", Encode(FurSettings{}).size(), 543},
		{"Material type parameters", Encode(Material{}).size() - MaterialHead, 184},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Case.Size, Case.Expected) << Case.Name;
	}
}

TEST(EncodingLayout, ModeIsReadBackFromTheLowByte)
{
	USDWeftaOptions Options;
	Options.Mode = static_cast<USDWeftaMode>(3);
	Options.bFlag9 = true;
	std::string Bytes = Encode(Options);
	// Mode's int32 starts after bMeshPathEnabled, MeshPath, bMaterialPathEnabled, MaterialPath and eight flags.
	const std::size_t ModeOffset = 1 + (8 + 5) + 1 + (8 + 9) + 8;
	// 1 + 13 + 1 + 17 + 8 gives offset 40, where the little-endian int32 3 is expected.
	ASSERT_EQ(Bytes.substr(ModeOffset, 4), std::string("\x03\x00\x00\x00", 4));
	// Both changed bytes lie above the low byte of Mode. Decoding must still give 3 and read
	// bFlag9 from the byte after the four.
	Bytes[ModeOffset + 1] = '\x7F';
	Bytes[ModeOffset + 3] = '\x01';

	USDWeftaOptions Decoded;
	Decode(Bytes, Decoded);
	EXPECT_EQ(static_cast<int>(Decoded.Mode), 3);
	EXPECT_TRUE(Decoded.bFlag9);
}

// The small messages are declared with one-byte packing, as the design application declares them.
TEST(EncodingLayout, SceneStatusAndUsdOptionsArePacked)
{
	// FrameCount sits at offset 5, right after the five bools, so the in-memory size of 9 equals
	// the encoded size.
	EXPECT_EQ(alignof(SceneStatus), 1u);
	EXPECT_EQ(offsetof(SceneStatus, FrameCount), 5u);
	EXPECT_EQ(sizeof(SceneStatus), 9u);

	// Offsets are given in units of sizeof(std::string), which differs between standard libraries.
	// Mode takes one byte in memory, since bFlag9 is at 11 + 2T, yet four bytes on the wire.
	constexpr std::size_t Text = sizeof(std::string);
	EXPECT_EQ(alignof(USDWeftaOptions), 1u);
	EXPECT_EQ(offsetof(USDWeftaOptions, MeshPath), 1u);
	EXPECT_EQ(offsetof(USDWeftaOptions, bMaterialPathEnabled), 1 + Text);
	EXPECT_EQ(offsetof(USDWeftaOptions, MaterialPath), 2 + Text);
	EXPECT_EQ(offsetof(USDWeftaOptions, bFlag1), 2 + 2 * Text);
	EXPECT_EQ(offsetof(USDWeftaOptions, Mode), 10 + 2 * Text);
	EXPECT_EQ(offsetof(USDWeftaOptions, bFlag9), 11 + 2 * Text);
	EXPECT_EQ(sizeof(USDWeftaOptions), 12 + 2 * Text);
}

TEST(EncodingLayout, RepeatedMapKeyKeepsTheFirstEntry)
{
	// Values holds key 1 twice; what follows must still be read from the right place.
	const std::string ChannelBytes = ByteWriter()
										 .I32(7)
										 .U64(2)
										 .I32(1)
										 .F32(0.25f)
										 .I32(1)
										 .F32(0.75f)
										 .U64(1)
										 .I32(0)
										 .F32(1)
										 .F32(2)
										 .F32(3)
										 .F32(4)
										 .F32(11)
										 .Zeros(32)
										 .F32(12)
										 .Bytes;
	// Decoding over a value that already has entries reuses them; the result must not differ.
	MaterialChannelData Prefilled;
	// The prefilled keys 2, 3 and 9 must be gone after decoding.
	Prefilled.Values = {{1, 9.0f}, {2, 8.0f}, {3, 7.0f}};
	Prefilled.Colors = {{4, Vec4{5, 6, 7, 8}}, {9, Vec4{}}};
	// Each value is copied, so the same bytes are decoded once into an empty channel and once into
	// a prefilled one.
	for (MaterialChannelData Channel : {MaterialChannelData{}, Prefilled})
	{
		// Values lists key 1 with 0.25 and then 0.75, and only 0.25 is kept. Both pairs are still
		// consumed, so Colors and UVTransform (11 first, 12 last of its 40 bytes) are read from
		// the right place.
		Decode(ChannelBytes, Channel);
		EXPECT_EQ(Channel.Values, (std::map<int32_t, float>{{1, 0.25f}}));
		EXPECT_EQ(Channel.Colors, (std::map<int32_t, Vec4>{{0, Vec4{1, 2, 3, 4}}}));
		EXPECT_EQ(Channel.UVTransform.Part1.X, 11.0f);
		EXPECT_EQ(Channel.UVTransform.Part3.W, 12.0f);
	}

	// Images holds key 5 twice, with struct values.
	const std::string MeshBytes = ByteWriter()
									  .U64(0)
									  .U64(0)
									  .U64(0)
									  .U64(0)
									  .U64(2)
									  .I32(5)
									  .I32(0)
									  .F32(1)
									  .F32(1)
									  .U64(1)
									  .U8(0xAA)
									  .I32(5)
									  .I32(1)
									  .F32(2)
									  .F32(2)
									  .U64(1)
									  .U8(0xBB)
									  .Bytes;
	// Four empty counts come before Images, which lists key 5 twice with one-byte data 0xAA and
	// then 0xBB. The first entry, format 0, must win.
	SurfaceMesh Mesh;
	Decode(MeshBytes, Mesh);
	ASSERT_EQ(Mesh.Images.size(), 1u);
	EXPECT_EQ(Mesh.Images[5], (Image{ImagePixelFormat::Rgba8, 1.0f, 1.0f, {0xAA}}));
}

TEST(EncodingLayout, BytesAfterTheMessageAreIgnored)
{
	const FilledValue<SurfaceMesh> Filled;
	const std::string Bytes = Encode(PackingOptions{true, true}) + Filled.Expected + "trailing bytes";
	std::istringstream Stream(Bytes);
	PayloadInputArchive Archive(Stream);
	PackingOptions Options;
	SurfaceMesh Mesh;
	Read(Archive, Options);
	Read(Archive, Mesh);
	EXPECT_EQ(Options, (PackingOptions{true, true}));
	EXPECT_TRUE(Mesh == Filled.Value);
	// The read position ends just after the mesh, so the reader takes only what the message needs
	// and leaves the trailing text unread.
	EXPECT_EQ(static_cast<std::size_t>(Stream.tellg()), Bytes.size() - std::string("trailing bytes").size());
}

TEST(EncodingLayout, RecordsAreTheObjectMessagePayload)
{
	const ObjectTypeInfo Info{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	const FilledValue<SurfaceMesh> Mesh;
	const FilledValue<MeshAnimation> MeshAnim;
	const FilledValue<JointAnimation> JointAnim;
	const struct
	{
		const char* Name;
		std::function<void(cereal::BinaryOutputArchive&)> WriteRecord;
		std::string Expected;
	} Cases[] =
		{
			{"surface mesh",
				[&](cereal::BinaryOutputArchive& Archive) {
		WriteSurfaceMeshRecord(Archive, Info, Mesh.Value);
			 },
				Encode(Info) + Mesh.Expected},
			{"mesh animation",
				[&](cereal::BinaryOutputArchive& Archive) {
		WriteMeshAnimationRecord(Archive, Info, MeshAnim.Value);
			 },
				Encode(Info) + MeshAnim.Expected},
	  {"joint animation",
		  [&](cereal::BinaryOutputArchive& Archive) {
		WriteJointAnimationRecord(Archive, Info, JointAnim.Value);
	   },
		  Encode(Info) + JointAnim.Expected},
		};
	// Each record must equal the ObjectTypeInfo's eight bytes followed by the object's own
	// encoding.
	for (const auto& Case : Cases)
	{
		std::ostringstream Stream;
		{
			cereal::BinaryOutputArchive Archive(Stream);
			Case.WriteRecord(Archive);
		}
		EXPECT_EQ(Stream.str(), Case.Expected) << Case.Name;
	}
}
} // namespace
} // namespace ZevWeftaCoreTests
