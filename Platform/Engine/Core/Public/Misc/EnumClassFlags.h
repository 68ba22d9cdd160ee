/*
 * Gives enum classes used as bit sets the bitwise operators and flag tests that they lack by
 * default. Each operator and helper casts its operands to the enum's underlying type, applies the
 * bit operation and casts back, so results can be combinations that no enumerator names.
 * ENUM_CLASS_FLAGS defines the operators; FRIEND_ENUM_CLASS_FLAGS only declares them as friends,
 * and their bodies come from a definition such as the one ENUM_CLASS_FLAGS produces.
 */
#pragma once

#include <type_traits>

// Bitwise operators for an enum class used as a set of flags:
//   enum class EMyFlags : uint8 { None = 0, A = 1, B = 2 };
//   ENUM_CLASS_FLAGS(EMyFlags)
#define ENUM_CLASS_FLAGS(Enum)                                                                                         \
	inline Enum& operator|=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline Enum& operator&=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline Enum& operator^=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline constexpr Enum operator|(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr Enum operator&(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr Enum operator^(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr bool operator!(Enum E)                                                                            \
	{                                                                                                                  \
		return !(std::underlying_type_t<Enum>)E;                                                                       \
	}                                                                                                                  \
	inline constexpr Enum operator~(Enum E)                                                                            \
	{                                                                                                                  \
		return (Enum) ~(std::underlying_type_t<Enum>)E;                                                                \
	}

// The same operators declared as friends, for an enum nested in a class.
#define FRIEND_ENUM_CLASS_FLAGS(Enum)                                                                                  \
	friend Enum& operator|=(Enum& Lhs, Enum Rhs);                                                                      \
	friend Enum& operator&=(Enum& Lhs, Enum Rhs);                                                                      \
	friend Enum& operator^=(Enum& Lhs, Enum Rhs);                                                                      \
	friend constexpr Enum operator|(Enum Lhs, Enum Rhs);                                                               \
	friend constexpr Enum operator&(Enum Lhs, Enum Rhs);                                                               \
	friend constexpr Enum operator^(Enum Lhs, Enum Rhs);                                                               \
	friend constexpr bool operator!(Enum E);                                                                           \
	friend constexpr Enum operator~(Enum E);

// True when every bit set in Contains is also set in Flags. A zero Contains is contained in
// anything, so the result is then true for any Flags.
template <typename Enum>
constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	using UnderlyingType = std::underlying_type_t<Enum>;
	// Masking Flags with Contains keeps only the requested bits, and equality with Contains means
	// that none is missing. For Flags = 0b011 and Contains = 0b010, this gives 0b010 == 0b010,
	// which is true. For Contains = 0b110, it gives 0b010 != 0b110, which is false.
	return ((UnderlyingType)Flags & (UnderlyingType)Contains) == (UnderlyingType)Contains;
}

// True when at least one bit of Contains is set in Flags. With a zero Contains it is always false,
// the opposite of EnumHasAllFlags in that case.
template <typename Enum>
constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	using UnderlyingType = std::underlying_type_t<Enum>;
	// For Flags = 0b011 and Contains = 0b110, the mask gives 0b010, which is non-zero, so the
	// result is true even though one requested bit is missing.
	return ((UnderlyingType)Flags & (UnderlyingType)Contains) != 0;
}

// Sets the given bits in place. Bits that are already set stay set, so adding a flag twice changes
// nothing.
template <typename Enum>
void EnumAddFlags(Enum& Flags, Enum FlagsToAdd)
{
	using UnderlyingType = std::underlying_type_t<Enum>;
	// For Flags = 0b001 and FlagsToAdd = 0b100, the OR gives 0b101.
	Flags = (Enum)((UnderlyingType)Flags | (UnderlyingType)FlagsToAdd);
}

// Clears the given bits in place and leaves the others. Clearing a bit that is not set changes
// nothing.
template <typename Enum>
void EnumRemoveFlags(Enum& Flags, Enum FlagsToRemove)
{
	using UnderlyingType = std::underlying_type_t<Enum>;
	// Complementing FlagsToRemove turns it into a mask of the bits to keep. For Flags = 0b111 and
	// FlagsToRemove = 0b010, this gives 0b111 & ~0b010 = 0b101. For underlying types narrower than
	// int, the complement is taken after promotion, and the cast back to Enum narrows the result
	// again.
	Flags = (Enum)((UnderlyingType)Flags & ~(UnderlyingType)FlagsToRemove);
}
