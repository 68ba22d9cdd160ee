#pragma once

#include "CoreTypes.h"

#include <type_traits>

class FString;

namespace UE::Core::Private
{
template <typename T, bool bIsEnum = std::is_enum_v<T>>
struct TPrintfIntegerType
{
	using Type = T;
};
template <typename T>
struct TPrintfIntegerType<T, true>
{
	using Type = std::underlying_type_t<T>;
};

// One argument of a printf-style format, captured with its kind so that the
// formatter can check it against the conversion that consumes it.
struct FPrintfArg
{
	enum class EKind : uint8
	{
		Signed,
		Unsigned,
		Char,
		Float,
		String,
		AnsiString,
		Pointer,
	};

	EKind Kind;
	// Size in bytes of the original integer, so %x of a negative int32 prints 32 bits.
	uint8 Size = 8;
	union
	{
		int64 SignedValue;
		uint64 UnsignedValue;
		double FloatValue;
		const TCHAR* StringValue;
		const ANSICHAR* AnsiStringValue;
		const void* PointerValue;
	};

	template <typename T>
	requires(std::is_integral_v<T> || std::is_enum_v<T>) FPrintfArg(T Value)
	{
		using IntType = typename TPrintfIntegerType<T>::Type;
		Size = static_cast<uint8>(sizeof(IntType));
		if constexpr (std::is_same_v<IntType, TCHAR>)
		{
			Kind = EKind::Char;
			UnsignedValue = static_cast<uint64>(Value);
		}
		else if constexpr (std::is_signed_v<IntType>)
		{
			Kind = EKind::Signed;
			SignedValue = static_cast<int64>(static_cast<IntType>(Value));
		}
		else
		{
			Kind = EKind::Unsigned;
			UnsignedValue = static_cast<uint64>(static_cast<IntType>(Value));
		}
	}

	FPrintfArg(float Value)
		: Kind(EKind::Float)
		, FloatValue(Value)
	{
	}
	FPrintfArg(double Value)
		: Kind(EKind::Float)
		, FloatValue(Value)
	{
	}
	FPrintfArg(long double Value)
		: Kind(EKind::Float)
		, FloatValue(static_cast<double>(Value))
	{
	}
	FPrintfArg(const TCHAR* Value)
		: Kind(EKind::String)
		, StringValue(Value)
	{
	}
	FPrintfArg(const ANSICHAR* Value)
		: Kind(EKind::AnsiString)
		, AnsiStringValue(Value)
	{
	}
	FPrintfArg(std::nullptr_t)
		: Kind(EKind::Pointer)
		, PointerValue(nullptr)
	{
	}

	template <typename T>
	requires(!std::is_same_v<std::remove_cv_t<T>, TCHAR> && !std::is_same_v<std::remove_cv_t<T>, ANSICHAR>)
		FPrintfArg(T* Value)
		: Kind(EKind::Pointer)
		, PointerValue(const_cast<const void*>(static_cast<const volatile void*>(Value)))
	{
	}

	template <typename T>
	requires(std::is_class_v<T> || std::is_union_v<T>) FPrintfArg(const T&)
	{
		static_assert(sizeof(T) == 0,
			"Only numbers, characters, pointers and TCHAR strings can be formatted; pass an FString as *String");
	}
};

// Formats Format with the arguments into Out (appending). A conversion whose
// argument is missing or of another kind stops with an assertion.
CORE_API void FormatPrintf(FString& Out, const TCHAR* Format, const FPrintfArg* Args, int32 NumArgs);
} // namespace UE::Core::Private
