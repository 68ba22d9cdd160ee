// Copyright ZEV. All Rights Reserved.

#pragma once

#include <bit>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "WeftaEncoding.h"
#include "WeftaPayloadBuffer.h"

namespace ZevWeftaCoreTests
{
using namespace ZevWeftaCore;

// Writes Value through a plain cereal binary archive into a PayloadOutputBuffer, then copies the
// buffer's bytes into a string. The Write overload chosen for T decides the layout that the tests
// compare against Filler's expected bytes.
template <typename T>
std::string Encode(const T& Value)
{
	PayloadOutputBuffer Buffer;
	std::ostream Stream(&Buffer);
	cereal::BinaryOutputArchive Archive(Stream);
	Write(Archive, Value);
	return std::string(Buffer.Data(), Buffer.Size());
}

// Reads through PayloadInputArchive over a buffer that views Bytes' storage, not through a plain
// BinaryInputArchive. The truncation test checks that both kinds of archive throw on a short read.
template <typename T>
void Decode(const std::string& Bytes, T& Value)
{
	PayloadInputBuffer Buffer(Bytes.data(), Bytes.size());
	std::istream Stream(&Buffer);
	PayloadInputArchive Archive(Stream);
	Read(Archive, Value);
}

/** Builds expected encodings by hand: little-endian numbers, uint64 counts. */
class ByteWriter
{
public:
	// The expected encoding built so far. Tests compare it byte for byte with Encode's output, so
	// every call appends in wire order.
	std::string Bytes;

	ByteWriter& U8(uint8_t Value)
	{
		Bytes.push_back(static_cast<char>(Value));
		return *this;
	}
	ByteWriter& U16(uint16_t Value) { return LittleEndian(Value, 2); }
	// The cast to uint32 first means negatives come out as two's complement. For example, -1
	// becomes FF FF FF FF.
	ByteWriter& I32(int32_t Value) { return LittleEndian(static_cast<uint32_t>(Value), 4); }
	ByteWriter& U64(uint64_t Value) { return LittleEndian(Value, 8); }
	// bit_cast takes the IEEE bit pattern, not the numeric value. For example, 1.5f is 0x3FC00000
	// and is written as 00 00 C0 3F.
	ByteWriter& F32(float Value) { return LittleEndian(std::bit_cast<uint32_t>(Value), 4); }
	ByteWriter& F64(double Value) { return LittleEndian(std::bit_cast<uint64_t>(Value), 8); }
	// An eight-byte byte count followed by the raw bytes, with no terminator. For example, "s7"
	// gives 02 and seven zero bytes, then 's' '7'.
	ByteWriter& Text(const std::string& Value)
	{
		U64(Value.size());
		Bytes += Value;
		return *this;
	}
	// Pads with zero bytes, as the frame header's reserved tail needs.
	ByteWriter& Zeros(std::size_t Count)
	{
		Bytes.append(Count, '\0');
		return *this;
	}

private:
	// Emits the low Size bytes, lowest first. Shifting by 8*Index and narrowing to uint8 keeps one
	// byte per step. For example, 0x0102 with Size 2 gives 02 01.
	ByteWriter& LittleEndian(uint64_t Value, int Size)
	{
		for (int Index = 0; Index < Size; ++Index)
		{
			U8(static_cast<uint8_t>(Value >> (8 * Index)));
		}
		return *this;
	}
};

/**
 * Gives every field of a value its own non-default value, in declaration order, and records the
 * bytes the encoding must produce for it, from the wire rules alone. Bools alternate; the second
 * phase flips them, so every bool is true in one of the two phases.
 */
class Filler
{
public:
	// InCounter seeds the first value. A different seed gives other values and other container
	// sizes, because sizes are derived from the counter too.
	explicit Filler(bool bInFirstBool, int32_t InCounter = 1)
		: bFirstBool(bInFirstBool)
		, counter(InCounter)
	{
	}

	// Grows in step with each field that is set, so the order of the operator() calls is the order
	// of the expected bytes.
	ByteWriter Expected;

	void operator()(float& Value)
	{
		// Adding 0.5 keeps the value off every integer, and it stays exactly representable while
		// the counter is small, so decoded values compare equal. For example, counter 3 gives
		// 3.5f.
		Value = static_cast<float>(counter++) + 0.5f;
		Expected.F32(Value);
	}
	void operator()(double& Value)
	{
		Value = static_cast<double>(counter++) + 0.25;
		Expected.F64(Value);
	}
	void operator()(int32_t& Value)
	{
		Value = counter++;
		Expected.I32(Value);
	}
	void operator()(uint8_t& Value)
	{
		// The modulo keeps the value in 1..255, never the default 0. For example, counter 255
		// gives 1.
		Value = static_cast<uint8_t>(counter++ % 255 + 1);
		Expected.U8(Value);
	}
	void operator()(bool& Value)
	{
		// Even counters give bFirstBool and odd counters its opposite. For example, with
		// bFirstBool true, counter 1 gives false and counter 2 gives true. Each bool is written as
		// one byte, 1 or 0.
		Value = (counter++ % 2 == 0) == bFirstBool;
		Expected.U8(Value ? 1 : 0);
	}
	template <typename E>
	requires std::is_enum_v<E>
	void operator()(E& Value)
	{
		// One-byte enumerations travel widened to int32; keep them in their byte range, above 0.
		using Underlying = std::underlying_type_t<E>;
		const int32_t Next = counter++;
		// For example, counter 260 with a one-byte underlying type gives 260 % 250 + 1 = 11. Wider
		// enums keep the counter unchanged.
		const auto Raw = static_cast<Underlying>(sizeof(Underlying) == 1 ? Next % 250 + 1 : Next);
		Value = static_cast<E>(Raw);
		Expected.I32(static_cast<int32_t>(Raw));
	}
	void operator()(std::string& Value)
	{
		// For example, counter 12 gives "s12", written as the count 3 followed by the three bytes.
		Value = "s" + std::to_string(counter++);
		Expected.Text(Value);
	}
	void operator()(std::wstring& Value)
	{
		// ASCII digits, then U+1F600, which UTF-16 carries as a surrogate pair.
		const std::string Digits = std::to_string(counter++);
		Value = std::wstring(Digits.begin(), Digits.end()) + L"\U0001F600";
		// The count is in UTF-16 units: one per digit plus two for the surrogate pair. For
		// example, counter 42 gives 4, then 34 00 32 00 3D D8 00 DE.
		Expected.U64(Digits.size() + 2);
		for (const char Digit : Digits)
		{
			Expected.U16(static_cast<uint16_t>(Digit));
		}
		Expected.U16(0xD83D).U16(0xDE00);
	}
	template <typename T>
	void operator()(std::vector<T>& Values)
	{
		// Sizes run 1..3, never empty, so element encodings are always exercised. The size takes
		// one counter value before the elements take theirs.
		Values.resize(static_cast<std::size_t>(counter++ % 3 + 1));
		Expected.U64(Values.size());
		for (T& Element : Values)
		{
			(*this)(Element);
		}
	}
	template <typename K, typename V>
	void operator()(std::map<K, V>& Values)
	{
		// Cleared first so a reused map ends up holding only these two entries, matching the fixed
		// count of 2.
		Values.clear();
		Expected.U64(2);
		for (int Entry = 0; Entry < 2; ++Entry)
		{
			// The counter only grows, so keys arrive in ascending order, as the encoding writes them.
			K Key{};
			(*this)(Key);
			V Value{};
			(*this)(Value);
			Values.emplace(Key, Value);
		}
	}
	template <typename T>
	void operator()(T& Value)
	{
		// Fill is a dependent call, resolved at instantiation through Filler's namespace. That is
		// why the Fill overloads below can follow this class.
		Fill(*this, Value);
	}

	// The comma fold runs left to right, so fields are filled and encoded in the order listed.
	template <typename... Fields>
	void All(Fields&... Values)
	{
		((*this)(Values), ...);
	}

private:
	bool bFirstBool = true;
	// Advances once per scalar, string and container size. It carries on through nested values, so
	// each field of a nested tree gets a value that follows the previous field's.
	int32_t counter = 1;
};

// Field lists in declaration order, which is the wire order.
inline void Fill(Filler& F, Vec2& V)
{
	F.All(V.X, V.Y);
}
inline void Fill(Filler& F, Vec3& V)
{
	F.All(V.X, V.Y, V.Z);
}
inline void Fill(Filler& F, Vec4& V)
{
	F.All(V.X, V.Y, V.Z, V.W);
}
inline void Fill(Filler& F, Transform& V)
{
	F.All(V.Part1, V.Part2, V.Part3);
}
inline void Fill(Filler& F, ObjectTypeInfo& V)
{
	F.All(V.ObjectType, V.DataType);
}
inline void Fill(Filler& F, SurfaceGroup& V)
{
	F.All(V.MaterialId, V.Indices, V.SecondaryIndices);
}
inline void Fill(Filler& F, Surface& V)
{
	F.All(V.Name, V.Kind, V.Transparency, V.BaseVertexIndex, V.Extra, V.Positions, V.Normals, V.Tangents, V.UVs,
		V.Groups);
}
inline void Fill(Filler& F, Joint& V)
{
	F.All(V.ParentIndex, V.Pose, V.Name);
}
inline void Fill(Filler& F, SkinInfluence& V)
{
	F.All(V.BoneIndex, V.Weight);
}
inline void Fill(Filler& F, Image& V)
{
	F.All(V.Format, V.Width, V.Height, V.Pixels);
}
inline void Fill(Filler& F, MaterialChannelData& V)
{
	F.All(V.ImageKey, V.Values, V.Colors, V.UVTransform);
}
inline void Fill(Filler& F, FurMapSlot& V)
{
	F.All(V.ImageKey, V.UVTransform);
}
inline void Fill(Filler& F, FurSettings& V)
{
	F.All(V.ColorMap, V.Color, V.Melanin, V.Pheomelanin, V.Glossiness, V.GlossinessBoost, V.Softness,
		V.CompensateEnergy, V.GradationColor, V.MidColor, V.TipColor, V.MidPosition, V.TipPosition, V.Interpolation,
		V.Length, V.Width, V.Param1, V.Taper, V.Density, V.Segments, V.LengthMap, V.WidthMap, V.DensityMap, V.CurlMap,
		V.Map5, V.Map6, V.Map7, V.Map8, V.Param2, V.Direction, V.CurlRadius, V.CurlTurns, V.LengthVariation,
		V.WidthVariation, V.Param3, V.Param4, V.CurlVariation);
}
inline void Fill(Filler& F, Material& V)
{
	F.All(V.Channels, V.Id, V.Name, V.Type, V.bOverrideBlendMode, V.bSubstance, V.SubstanceFilePath, V.SubstancePreset,
		V.SubstanceUVTransform, V.Fur, V.GemRefractionIntensity, V.GemAbsorption, V.GemAbbe, V.GlassRefractionIntensity,
		V.GlassAbsorption, V.FlakesColor, V.FlakesNum, V.FlakesSaturationVar, V.IridescenceColor1, V.IridescenceColor2,
		V.IridescenceColor3, V.IridescenceColor4, V.IridescenceColor5, V.IridescenceRoughness, V.IridescenceHueshift,
		V.IridescenceWeight, V.SSSMix, V.SSSDensityScale, V.SSSColor1, V.SSSColor2, V.SSSColor3, V.SSSWeight1,
		V.SSSWeight2, V.SSSWeight3, V.SSSRadius1, V.SSSRadius2, V.SSSRadius3, V.ColorMult);
}
inline void Fill(Filler& F, SurfaceMesh& V)
{
	// Each nested vector recurses through operator() into the element types' own Fill overloads,
	// all sharing one counter and one Expected.
	F.All(V.Surfaces, V.Joints, V.SkinInfluences, V.Materials, V.Images);
}
inline void Fill(Filler& F, MeshFrame& V)
{
	F.All(V.Positions, V.Normals, V.Tangents, V.Time);
}
inline void Fill(Filler& F, MeshAnimation& V)
{
	F.All(V.Mesh, V.Frames);
}
inline void Fill(Filler& F, JointFrame& V)
{
	F.All(V.Joints, V.Time);
}
inline void Fill(Filler& F, JointAnimation& V)
{
	F.All(V.Mesh, V.Frames, V.bFromMetahuman);
}
inline void Fill(Filler& F, SceneStatus& V)
{
	F.All(
		V.bHasGarment, V.bHasGarmentAnimation, V.bHasAvatar, V.bHasAvatarAnimation, V.bHasAvatarSkeleton, V.FrameCount);
}
inline void Fill(Filler& F, PackingOptions& V)
{
	F.All(V.bWeld, V.bUnifiedMaterial);
}
inline void Fill(Filler& F, USDWeftaOptions& V)
{
	F.All(V.bMeshPathEnabled, V.MeshPath, V.bMaterialPathEnabled, V.MaterialPath, V.bFlag1, V.bFlag2, V.bFlag3,
		V.bFlag4, V.bFlag5, V.bFlag6, V.bFlag7, V.bFlag8, V.Mode, V.bFlag9);
}

/** A value of T with every field set, and its expected encoding. */
template <typename T>
struct FilledValue
{
	// Value-initialised first, then Fill overwrites every listed field.
	T Value{};
	std::string Expected;

	explicit FilledValue(bool bFirstBool = true, int32_t Counter = 1)
	{
		// A fresh Filler per value, so Expected covers exactly this Value's bytes.
		Filler F(bFirstBool, Counter);
		F(Value);
		Expected = F.Expected.Bytes;
	}
};
} // namespace ZevWeftaCoreTests
