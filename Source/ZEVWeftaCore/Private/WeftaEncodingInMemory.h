// Copyright ZEV. All Rights Reserved.

#pragma once

// The readers' fast path for a payload that lies in memory (a PayloadInputBuffer): counts and
// blocks of packed values are taken straight from its bytes instead of through the stream.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <cereal/archives/binary.hpp>

#include "WeftaPlatformMemory.h"
#include "WeftaPayloadBuffer.h"

namespace ZevWeftaCore::EncodingDetail
{
[[noreturn]] void ThrowCountExceedsPayload(uint64_t Count, uint64_t MinElementBytes, uint64_t BytesLeft);
[[noreturn]] void ThrowShortRead(std::size_t Wanted, std::size_t Left);

/** The payload's bytes when Archive is a PayloadInputArchive reading them from memory, else null. */
PayloadInputBuffer* FindPayloadInMemory(const cereal::BinaryInputArchive& Archive);

/**
 * Reads packed values of T out of payload bytes, which need not be aligned for T. Lets a vector
 * take its elements straight from the payload (assign) instead of being zero-filled first.
 */
template <typename T>
class UnalignedIterator
{
public:
	using iterator_category = std::random_access_iterator_tag;
	using value_type = T;
	using difference_type = std::ptrdiff_t;
	using pointer = const T*;
	using reference = T;

	UnalignedIterator() = default;
	explicit UnalignedIterator(const char* InPosition)
		: position(InPosition)
	{
	}

	T operator*() const
	{
		T Value;
		std::memcpy(static_cast<void*>(&Value), position, sizeof(T));
		return Value;
	}
	T operator[](difference_type Offset) const { return *(*this + Offset); }
	UnalignedIterator& operator++() { return *this += 1; }
	UnalignedIterator operator++(int)
	{
		const UnalignedIterator Previous = *this;
		*this += 1;
		return Previous;
	}
	UnalignedIterator& operator--() { return *this -= 1; }
	UnalignedIterator operator--(int)
	{
		const UnalignedIterator Previous = *this;
		*this -= 1;
		return Previous;
	}
	UnalignedIterator& operator+=(difference_type Offset)
	{
		position += Offset * difference_type(sizeof(T));
		return *this;
	}
	UnalignedIterator& operator-=(difference_type Offset) { return *this += -Offset; }
	friend UnalignedIterator operator+(UnalignedIterator It, difference_type Offset) { return It += Offset; }
	friend UnalignedIterator operator+(difference_type Offset, UnalignedIterator It) { return It += Offset; }
	friend UnalignedIterator operator-(UnalignedIterator It, difference_type Offset) { return It -= Offset; }
	friend difference_type operator-(UnalignedIterator Left, UnalignedIterator Right)
	{
		return (Left.position - Right.position) / difference_type(sizeof(T));
	}
	friend bool operator==(UnalignedIterator Left, UnalignedIterator Right) { return Left.position == Right.position; }
	friend auto operator<=>(UnalignedIterator Left, UnalignedIterator Right)
	{
		return Left.position <=> Right.position;
	}

private:
	const char* position = nullptr;
};

/** Reads a count straight from a payload in memory. */
inline uint64_t TakeCount(PayloadInputBuffer& Input)
{
	uint64_t Count = 0;
	if (Input.BytesLeft() < sizeof(Count))
	{
		ThrowShortRead(sizeof(Count), Input.BytesLeft());
	}
	std::memcpy(&Count, Input.ReadPosition(), sizeof(Count));
	Input.Skip(sizeof(Count));
	return Count;
}

/**
 * Reads a vector or string of packed values straight from a payload in memory. A target with room
 * for the values keeps its memory and takes a block copy; otherwise its memory is replaced by a
 * block that takes the values as it is filled, without being zero-filled first.
 */
template <typename Container>
void TakeBlock(PayloadInputBuffer& Input, Container& Values)
{
	using T = typename Container::value_type;
	const uint64_t Count = TakeCount(Input);
	if (Count > Input.BytesLeft() / sizeof(T))
	{
		ThrowCountExceedsPayload(Count, sizeof(T), Input.BytesLeft());
	}
	const std::size_t Size = static_cast<std::size_t>(Count);
	const std::size_t Bytes = Size * sizeof(T);
	const char* const First = Input.ReadPosition();
	if (Size <= Values.capacity())
	{
		Values.resize(Size);
		if (Bytes > 0)
		{
			std::memcpy(static_cast<void*>(Values.data()), First, Bytes);
		}
	}
	else
	{
		// Freed first, so the old and the new memory are not held at once.
		Container().swap(Values);
		Values.reserve(Size);
		PlatformMemory::PrefaultForWriting(Values.data(), Bytes);
		if constexpr (sizeof(T) == 1)
		{
			const T* const Bytewise = reinterpret_cast<const T*>(First);
			Values.assign(Bytewise, Bytewise + Size);
		}
		else
		{
			Values.assign(UnalignedIterator<T>(First), UnalignedIterator<T>(First + Bytes));
		}
	}
	Input.Skip(Bytes);
}

/**
 * Reads a vector of vectors of packed values straight from a payload in memory. Lists already in
 * the target keep their memory for the new values.
 */
template <typename Container>
void TakeBlockLists(PayloadInputBuffer& Input, Container& Lists)
{
	const uint64_t Count = TakeCount(Input);
	if (Count > Input.BytesLeft() / sizeof(uint64_t))
	{
		ThrowCountExceedsPayload(Count, sizeof(uint64_t), Input.BytesLeft());
	}
	Lists.resize(static_cast<std::size_t>(Count));
	for (typename Container::value_type& List : Lists)
	{
		TakeBlock(Input, List);
	}
}
} // namespace ZevWeftaCore::EncodingDetail
