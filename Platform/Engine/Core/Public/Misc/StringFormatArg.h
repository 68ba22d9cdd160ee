/*
 * Holds one FString::Format argument as a tagged value. The constructor picked by the argument's
 * C++ type sets Type and fills the matching union member, while an FString is moved into
 * StringValue instead. ToString then renders whichever member Type names.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <type_traits>

// One argument of FString::Format: a number or a string.
struct FStringFormatArg
{
	enum EType
	{
		Int,
		UInt,
		Double,
		String,
		StringLiteral,
	};

	EType Type;
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		double DoubleValue;
		const TCHAR* StringLiteralValue;
	};
	FString StringValue;

	// Signed integers of any width widen into IntValue and unsigned ones into UIntValue. bool is
	// integral but not signed, so it becomes UInt.
	template <typename T>
	requires(std::is_integral_v<T>&& std::is_signed_v<T>) FStringFormatArg(T Value)
		: Type(Int)
		, IntValue(Value)
	{
	}
	template <typename T>
	requires(std::is_integral_v<T> && !std::is_signed_v<T>) FStringFormatArg(T Value)
		: Type(UInt)
		, UIntValue(Value)
	{
	}
	FStringFormatArg(float Value)
		: Type(Double)
		, DoubleValue(Value)
	{
	}
	FStringFormatArg(double Value)
		: Type(Double)
		, DoubleValue(Value)
	{
	}
	FStringFormatArg(FString Value)
		: Type(String)
		, IntValue(0)
		, StringValue(MoveTemp(Value))
	{
	}
	// Only the pointer is kept, so the text must outlive the argument.
	FStringFormatArg(const TCHAR* Value)
		: Type(StringLiteral)
		, StringLiteralValue(Value)
	{
	}

	FStringFormatArg(const FStringFormatArg&) = default;
	FStringFormatArg(FStringFormatArg&&) = default;
	FStringFormatArg& operator=(const FStringFormatArg&) = default;
	FStringFormatArg& operator=(FStringFormatArg&&) = default;

	// The argument as it appears in the formatted text (doubles as %f).
	CORE_API FString ToString() const;
};
