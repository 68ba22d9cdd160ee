#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <type_traits>

class FText;

namespace ETextComparisonLevel
{
enum Type
{
	Default,
	Primary,
	Secondary,
	Tertiary,
	Quaternary,
	Quinary,
};
}

// How numbers become text. The defaults are the engine's: grouping on, at most
// three fractional digits.
struct CORE_API FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool InValue)
	{
		AlwaysSign = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetUseGrouping(bool InValue)
	{
		UseGrouping = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 InValue)
	{
		MinimumIntegralDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 InValue)
	{
		MaximumIntegralDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 InValue)
	{
		MinimumFractionalDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 InValue)
	{
		MaximumFractionalDigits = InValue;
		return *this;
	}

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

// Text shown to the user. A text made with LOCTEXT or NSLOCTEXT keeps its
// namespace and key so that it can be gathered for localisation; this engine
// has one culture (English), so the shown string is the source string.
// Texts have no operator==: compare with EqualTo.
class CORE_API FText
{
public:
	FText();
	FText(const FText&) = default;
	FText(FText&&) = default;
	FText& operator=(const FText&) = default;
	FText& operator=(FText&&) = default;

	static const FText& GetEmpty();

	// Non-localisable texts from strings.
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Val);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsCultureInvariant(const FText& Text);

	// What LOCTEXT and NSLOCTEXT expand to.
	static FText AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String);

	static FText AsNumber(double Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(float Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int32 Val, const FNumberFormattingOptions* const Options = nullptr)
	{
		return AsNumber(static_cast<int64>(Val), Options);
	}
	static FText AsNumber(uint32 Val, const FNumberFormattingOptions* const Options = nullptr)
	{
		return AsNumber(static_cast<uint64>(Val), Options);
	}
	static FText AsNumber(long long Val, const FNumberFormattingOptions* const Options = nullptr)
	{
		return AsNumber(static_cast<int64>(Val), Options);
	}
	static FText AsNumber(unsigned long long Val, const FNumberFormattingOptions* const Options = nullptr)
	{
		return AsNumber(static_cast<uint64>(Val), Options);
	}

	static FText Format(const class FTextFormat& Fmt, const TArray<struct FFormatArgumentValue>& InArguments);
	static FText Format(const class FTextFormat& Fmt, const TMap<FString, struct FFormatArgumentValue>& InArguments);
	template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) > 0 &&
		(std::is_constructible_v<struct FFormatArgumentValue, ArgTypes&&> && ...)) static FText
		Format(const class FTextFormat& Fmt, ArgTypes&&... Args)
	{
		return FormatOrdered(Fmt, Forward<ArgTypes>(Args)...);
	}
	template <typename... ArgTypes>
	static FText FormatOrdered(const class FTextFormat& Fmt, ArgTypes&&... Args)
	{
		TArray<struct FFormatArgumentValue> Arguments;
		Arguments.Reserve(sizeof...(ArgTypes));
		(Arguments.Emplace(Forward<ArgTypes>(Args)), ...);
		return FormatOrderedArray(Fmt, Arguments);
	}

	static FText Join(const FText& Delimiter, const TArray<FText>& Args);

	[[nodiscard]] const FString& ToString() const;
	[[nodiscard]] bool IsEmpty() const;
	[[nodiscard]] bool IsEmptyOrWhitespace() const;
	[[nodiscard]] bool EqualTo(
		const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	[[nodiscard]] bool EqualToCaseIgnored(const FText& Other) const;
	// Same text object: shares the data or has the same namespace, key and source.
	[[nodiscard]] bool IdenticalTo(const FText& Other) const;
	[[nodiscard]] int32 CompareTo(const FText& Other) const;
	[[nodiscard]] int32 CompareToCaseIgnored(const FText& Other) const;

	[[nodiscard]] bool IsCultureInvariant() const;
	[[nodiscard]] bool IsTransient() const;
	[[nodiscard]] bool ShouldGatherForLocalization() const;

	[[nodiscard]] FText ToUpper() const;
	[[nodiscard]] FText ToLower() const;

private:
	friend class FTextInspector;

	enum class EKind : uint8
	{
		Empty,
		// Made at run time from a string (FromString, FromName, numbers, Format).
		Generated,
		CultureInvariant,
		Localizable,
	};

	struct FTextData
	{
		FString Source;
		FString Namespace;
		FString Key;
		EKind Kind = EKind::Empty;
	};

	explicit FText(TSharedRef<const FTextData> InData);
	static FText FormatOrderedArray(
		const class FTextFormat& Fmt, const TArray<struct FFormatArgumentValue>& InArguments);
	static FText Make(FString&& Source, EKind Kind);

	TSharedRef<const FTextData> Data;
};

// Read access to what a text was made from (namespace, key, source string).
class CORE_API FTextInspector
{
public:
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text);
	static bool ShouldGatherForLocalization(const FText& Text);
};

// A value for FText::Format: a number or a text.
struct CORE_API FFormatArgumentValue
{
	enum class EType : uint8
	{
		Int,
		UInt,
		Float,
		Double,
		Text,
	};

	FFormatArgumentValue();
	FFormatArgumentValue(int32 Value);
	FFormatArgumentValue(uint32 Value);
	FFormatArgumentValue(int64 Value);
	FFormatArgumentValue(uint64 Value);
	FFormatArgumentValue(long long Value);
	FFormatArgumentValue(unsigned long long Value);
	FFormatArgumentValue(float Value);
	FFormatArgumentValue(double Value);
	FFormatArgumentValue(const FText& Value);
	FFormatArgumentValue(FText&& Value);

	// The argument as it appears in formatted text (numbers as FText::AsNumber).
	FString ToFormattedString() const;

	EType Type;
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		float FloatValue;
		double DoubleValue;
	};
	FText TextValue;
};

using FFormatOrderedArguments = TArray<FFormatArgumentValue>;
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;

// A format pattern: {0} or {Name} for arguments, a backtick before { or } for a
// literal brace. Argument modifiers (|plural and friends) are not supported.
class CORE_API FTextFormat
{
public:
	FTextFormat();
	FTextFormat(const FText& InText);
	static FTextFormat FromString(const FString& InString);
	static FTextFormat FromString(FString&& InString);

	[[nodiscard]] const FText& GetSourceText() const { return SourceText; }

private:
	FText SourceText;
};

[[nodiscard]] inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}
