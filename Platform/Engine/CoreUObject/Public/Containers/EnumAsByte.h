/*
 * Stores an enum value in a uint8 and converts back to the enum implicitly, so it can be used
 * where the enum is expected while taking one byte. Conversions use static_cast to uint8, so an
 * int32 of 300 is stored as 300 - 256 = 44.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

// An enum value stored in one byte, for enums without a fixed underlying type.
template <class InEnumType>
class TEnumAsByte
{
public:
	using EnumType = InEnumType;

	TEnumAsByte() = default;
	TEnumAsByte(EnumType InValue)
		: Value(static_cast<uint8>(InValue))
	{
	}
	// The integer constructors are explicit so integers never turn into this type silently.
	explicit TEnumAsByte(int32 InValue)
		: Value(static_cast<uint8>(InValue))
	{
	}
	explicit TEnumAsByte(uint8 InValue)
		: Value(InValue)
	{
	}

	TEnumAsByte& operator=(EnumType InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}

	bool operator==(EnumType InValue) const { return static_cast<EnumType>(Value) == InValue; }
	bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }

	operator EnumType() const { return static_cast<EnumType>(Value); }
	EnumType GetValue() const { return static_cast<EnumType>(Value); }
	uint8 GetIntValue() const { return Value; }

	// Hashes the stored byte, so values that compare equal also hash equal.
	friend uint32 GetTypeHash(const TEnumAsByte& Enum) { return GetTypeHash(Enum.Value); }

private:
	uint8 Value = 0;
};
