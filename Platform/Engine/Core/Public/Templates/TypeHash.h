#pragma once

#include "CoreTypes.h"

#include <bit>
#include <cstring>
#include <type_traits>

// Hashes of the built-in types. User types provide GetTypeHash beside the type
// (found by argument-dependent lookup) to be usable as TSet elements or TMap keys.

// Mixes two hashes; the order of the arguments matters.
[[nodiscard]] FORCEINLINE constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;

	A -= B;
	A -= C;
	A ^= (C >> 13);
	B -= C;
	B -= A;
	B ^= (A << 8);
	C -= A;
	C -= B;
	C ^= (B >> 13);
	A -= B;
	A -= C;
	A ^= (C >> 12);
	B -= C;
	B -= A;
	B ^= (A << 16);
	C -= A;
	C -= B;
	C ^= (B >> 5);
	A -= B;
	A -= C;
	A ^= (C >> 3);
	B -= C;
	B -= A;
	B ^= (A << 10);
	C -= A;
	C -= B;
	C ^= (B >> 15);

	return C;
}

// Cheaper combination for hashes that stay within one process run.
[[nodiscard]] FORCEINLINE constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

[[nodiscard]] FORCEINLINE uint32 PointerHash(const void* Key)
{
	// Allocations are aligned, so the low bits carry little information.
	const UPTRINT PtrInt = reinterpret_cast<UPTRINT>(Key) >> 4;
	uint32 Hash = static_cast<uint32>(PtrInt);
	if constexpr (sizeof(UPTRINT) > 4)
	{
		Hash ^= static_cast<uint32>(static_cast<uint64>(PtrInt) >> 32);
	}
	return HashCombineFast(Hash, 0);
}

[[nodiscard]] FORCEINLINE uint32 PointerHash(const void* Key, uint32 C)
{
	return HashCombineFast(PointerHash(Key), C);
}

template <typename ScalarType>
[[nodiscard]] FORCEINLINE constexpr std::enable_if_t<std::is_integral_v<ScalarType> && sizeof(ScalarType) <= 4, uint32>
GetTypeHash(ScalarType Value)
{
	return static_cast<uint32>(Value);
}

template <typename ScalarType>
[[nodiscard]] FORCEINLINE constexpr std::enable_if_t<std::is_integral_v<ScalarType> && (sizeof(ScalarType) == 8),
	uint32>
GetTypeHash(ScalarType Value)
{
	const uint64 Bits = static_cast<uint64>(Value);
	return static_cast<uint32>(Bits) + static_cast<uint32>(Bits >> 32) * 23;
}

[[nodiscard]] FORCEINLINE uint32 GetTypeHash(float Value)
{
	// +0 and -0 compare equal and so must hash alike.
	if (Value == 0.0f)
	{
		return 0;
	}
	return std::bit_cast<uint32>(Value);
}

[[nodiscard]] FORCEINLINE uint32 GetTypeHash(double Value)
{
	if (Value == 0.0)
	{
		return 0;
	}
	return GetTypeHash(std::bit_cast<uint64>(Value));
}

template <typename EnumType>
[[nodiscard]] FORCEINLINE constexpr std::enable_if_t<std::is_enum_v<EnumType>, uint32> GetTypeHash(EnumType Value)
{
	return GetTypeHash(static_cast<std::underlying_type_t<EnumType>>(Value));
}

template <typename T>
[[nodiscard]] FORCEINLINE uint32 GetTypeHash(T* Value)
{
	return PointerHash(Value);
}

[[nodiscard]] FORCEINLINE uint32 GetTypeHash(std::nullptr_t)
{
	return PointerHash(nullptr);
}
