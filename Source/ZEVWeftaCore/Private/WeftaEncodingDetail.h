// Copyright ZEV. All Rights Reserved.

#pragma once

// Building blocks shared by the encoders of the message types: scalars, counts, sequences and maps,
// and the check of counts against the bytes a payload still holds.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "WeftaEncoding.h"
#include "WeftaEncodingInMemory.h"

namespace ZevWeftaCore::EncodingDetail
{
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4, "floats travel as IEEE 754 single");
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8, "doubles travel as IEEE 754 double");

// On a little-endian host an array of packed values in memory is already its encoding, so it is
// copied as one block instead of element by element.
inline constexpr bool bCopyBlocks = std::endian::native == std::endian::little;

template <typename T>
inline constexpr bool IsPacked = std::is_same_v<T, char> || std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
	std::is_same_v<T, int32_t> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
	std::is_same_v<T, SkinInfluence>;

static_assert(sizeof(Vec2) == 8 && sizeof(Vec3) == 12 && sizeof(Vec4) == 16, "vectors must be packed floats");
static_assert(sizeof(SkinInfluence) == 8 && offsetof(SkinInfluence, Weight) == 4, "SkinInfluence must be packed");
static_assert(std::is_trivially_copyable_v<Vec2> && std::is_trivially_copyable_v<Vec3> &&
	std::is_trivially_copyable_v<Vec4> && std::is_trivially_copyable_v<SkinInfluence>);

/**
 * When a count cannot be checked against the payload, a container grows by at most this many bytes
 * at a time, so memory only follows the elements that actually arrive.
 */
inline constexpr std::size_t UncheckedStepBytes = std::size_t(1) << 20;

template <typename T>
struct IsVector : std::false_type
{
};
template <typename T, typename Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type
{
};

/** A vector of vectors of packed values, such as the skin's influence lists. */
template <typename T>
struct IsPackedLists : std::false_type
{
};
template <typename T, typename Allocator>
struct IsPackedLists<std::vector<T, Allocator>> : std::bool_constant<IsPacked<T>>
{
};
template <typename T>
struct IsMap : std::false_type
{
};
template <typename K, typename V, typename Compare, typename Allocator>
struct IsMap<std::map<K, V, Compare, Allocator>> : std::true_type
{
};

template <typename T>
void WriteField(cereal::BinaryOutputArchive& Archive, const T& Value);
template <typename T>
void ReadField(cereal::BinaryInputArchive& Archive, T& Value);
template <typename Container>
void WriteSequence(cereal::BinaryOutputArchive& Archive, const Container& Values);
template <typename Container>
void ReadSequence(cereal::BinaryInputArchive& Archive, Container& Values);
template <typename Map>
void WriteMap(cereal::BinaryOutputArchive& Archive, const Map& Values);
template <typename Map>
void ReadMap(cereal::BinaryInputArchive& Archive, Map& Values);

template <typename T>
void WriteScalar(cereal::BinaryOutputArchive& Archive, const T& Value)
{
	static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
	Archive.saveBinary(&Value, sizeof(T));
}

template <typename T>
void ReadScalar(cereal::BinaryInputArchive& Archive, T& Value)
{
	static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
	Archive.loadBinary(&Value, sizeof(T));
}

inline void WriteCount(cereal::BinaryOutputArchive& Archive, std::size_t Count)
{
	WriteScalar(Archive, static_cast<uint64_t>(Count));
}

inline uint64_t ReadCount(cereal::BinaryInputArchive& Archive)
{
	uint64_t Count = 0;
	ReadScalar(Archive, Count);
	return Count;
}

/**
 * Checks a count read from the payload: throws cereal::Exception when Count elements of at least
 * MinElementBytes each cannot fit in the bytes the stream has left. Returns false when the stream
 * cannot tell how much it has left, so the caller must not trust the count with an allocation.
 */
bool CheckCount(cereal::BinaryInputArchive& Archive, uint64_t Count, uint64_t MinElementBytes);

/** Counts bytes instead of storing them. */
class CountingBuffer : public std::streambuf
{
public:
	std::size_t Count = 0;

protected:
	std::streamsize xsputn(const char_type*, std::streamsize Bytes) override
	{
		Count += static_cast<std::size_t>(Bytes);
		return Bytes;
	}
};

/** Fewest bytes any value of T encodes to. */
template <typename T>
std::size_t MinEncodedSize()
{
	if constexpr (std::is_arithmetic_v<T>)
	{
		return sizeof(T);
	}
	else if constexpr (std::is_enum_v<T>)
	{
		return sizeof(int32_t);
	}
	else if constexpr (IsVector<T>::value || IsMap<T>::value || std::is_same_v<T, std::string> ||
		std::is_same_v<T, std::wstring>)
	{
		return sizeof(uint64_t);
	}
	else
	{
		// A default value has every container empty: the smallest encoding of its type.
		static const std::size_t Size = [] {
			CountingBuffer Counter;
			std::ostream Stream(&Counter);
			cereal::BinaryOutputArchive Archive(Stream);
			Write(Archive, T{});
			return Counter.Count;
		}();
		return Size;
	}
}

template <typename T>
void WriteField(cereal::BinaryOutputArchive& Archive, const T& Value)
{
	if constexpr (std::is_same_v<T, bool>)
	{
		Write(Archive, Value);
	}
	else if constexpr (std::is_arithmetic_v<T>)
	{
		WriteScalar(Archive, Value);
	}
	else if constexpr (std::is_enum_v<T>)
	{
		// Every enumeration travels as int32, one-byte ones widened.
		WriteScalar(Archive, static_cast<int32_t>(Value));
	}
	else if constexpr (IsVector<T>::value)
	{
		WriteSequence(Archive, Value);
	}
	else if constexpr (IsMap<T>::value)
	{
		WriteMap(Archive, Value);
	}
	else
	{
		Write(Archive, Value);
	}
}

template <typename T>
void ReadField(cereal::BinaryInputArchive& Archive, T& Value)
{
	if constexpr (std::is_same_v<T, bool>)
	{
		Read(Archive, Value);
	}
	else if constexpr (std::is_arithmetic_v<T>)
	{
		ReadScalar(Archive, Value);
	}
	else if constexpr (std::is_enum_v<T>)
	{
		// A one-byte enumeration keeps the low byte of its int32.
		int32_t Raw = 0;
		ReadScalar(Archive, Raw);
		Value = static_cast<T>(static_cast<std::underlying_type_t<T>>(Raw));
	}
	else if constexpr (IsVector<T>::value)
	{
		ReadSequence(Archive, Value);
	}
	else if constexpr (IsMap<T>::value)
	{
		ReadMap(Archive, Value);
	}
	else
	{
		Read(Archive, Value);
	}
}

/** Writes a std::vector or std::string: its count, then its elements. */
template <typename Container>
void WriteSequence(cereal::BinaryOutputArchive& Archive, const Container& Values)
{
	using T = typename Container::value_type;
	WriteCount(Archive, Values.size());
	if constexpr (IsPacked<T> && bCopyBlocks)
	{
		if (!Values.empty())
		{
			Archive.saveBinary(Values.data(), static_cast<std::streamsize>(Values.size() * sizeof(T)));
		}
	}
	else
	{
		for (const T& Element : Values)
		{
			WriteField(Archive, Element);
		}
	}
}

/** Reads a std::vector or std::string written by WriteSequence, resizing it to the read count. */
template <typename Container>
void ReadSequence(cereal::BinaryInputArchive& Archive, Container& Values)
{
	using T = typename Container::value_type;
	if constexpr (bCopyBlocks && (IsPacked<T> || IsPackedLists<T>::value))
	{
		if (PayloadInputBuffer* const Input = FindPayloadInMemory(Archive))
		{
			if constexpr (IsPacked<T>)
			{
				TakeBlock(*Input, Values);
			}
			else
			{
				TakeBlockLists(*Input, Values);
			}
			return;
		}
	}
	const uint64_t Count = ReadCount(Archive);
	const uint64_t Step =
		CheckCount(Archive, Count, MinEncodedSize<T>()) ? Count : std::max<uint64_t>(1, UncheckedStepBytes / sizeof(T));
	std::size_t Done = 0;
	do
	{
		const std::size_t Next = Done + static_cast<std::size_t>(std::min<uint64_t>(Count - Done, Step));
		Values.resize(Next);
		T* const First = Values.data() + Done;
		if constexpr (IsPacked<T> && bCopyBlocks)
		{
			if (Next > Done)
			{
				Archive.loadBinary(First, static_cast<std::streamsize>((Next - Done) * sizeof(T)));
			}
		}
		else
		{
			for (std::size_t Index = 0; Index < Next - Done; ++Index)
			{
				ReadField(Archive, First[Index]);
			}
		}
		Done = Next;
	} while (Done < Count);
}

/** Writes a std::map: its count, then key and value of each entry in ascending key order. */
template <typename Map>
void WriteMap(cereal::BinaryOutputArchive& Archive, const Map& Values)
{
	WriteCount(Archive, Values.size());
	for (const auto& [Key, Value] : Values)
	{
		WriteField(Archive, Key);
		WriteField(Archive, Value);
	}
}

/** Reads a std::map written by WriteMap. A repeated key keeps its first value. */
template <typename Map>
void ReadMap(cereal::BinaryInputArchive& Archive, Map& Values)
{
	using K = typename Map::key_type;
	using V = typename Map::mapped_type;
	const uint64_t Count = ReadCount(Archive);
	// Nothing is allocated ahead for a map, so an unchecked count costs no more than the entries that arrive.
	CheckCount(Archive, Count, MinEncodedSize<K>() + MinEncodedSize<V>());
	// The entries already there are read into again rather than freed, so a value decoded over
	// and over keeps its memory (an image's pixels, for one).
	Map Previous;
	Previous.swap(Values);
	for (uint64_t Index = 0; Index < Count; ++Index)
	{
		if (Previous.empty())
		{
			K Key{};
			ReadField(Archive, Key);
			V Value{};
			ReadField(Archive, Value);
			Values.emplace_hint(Values.end(), std::move(Key), std::move(Value));
		}
		else
		{
			typename Map::node_type Entry = Previous.extract(Previous.begin());
			ReadField(Archive, Entry.key());
			ReadField(Archive, Entry.mapped());
			Values.insert(Values.end(), std::move(Entry));
		}
	}
}

/** Writes the fields of a std::tie in order. */
template <typename... Fields>
void WriteFields(cereal::BinaryOutputArchive& Archive, const std::tuple<Fields&...>& Tied)
{
	std::apply(
		[&Archive](const auto&... Field) {
		(WriteField(Archive, Field), ...);
		},
		Tied);
}

/** A std::tie of every element of a tuple of values. */
template <typename... Types>
std::tuple<Types&...> TieElements(std::tuple<Types...>& Values)
{
	return std::apply(
		[](Types&... Elements) {
		return std::tie(Elements...);
		},
		Values);
}

/** Reads the fields of a std::tie in order. */
template <typename... Fields>
void ReadFields(cereal::BinaryInputArchive& Archive, const std::tuple<Fields&...>& Tied)
{
	std::apply(
		[&Archive](auto&... Field) {
		(ReadField(Archive, Field), ...);
		},
		Tied);
}
} // namespace ZevWeftaCore::EncodingDetail
