// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// How a filter term is compared with a value.
enum class ETextFilterTextComparisonMode : uint8
{
	Exact,
	Partial,
	StartsWith,
	EndsWith,
};

// The operator of a key/value term ("Type=Garment").
enum class ETextFilterComparisonOperation : uint8
{
	Equal,
	NotEqual,
	Less,
	LessOrEqual,
	Greater,
	GreaterOrEqual,
};

// BasicString evaluators accept words, quoted phrases and the logical operators; Complex ones
// accept key/value terms as well.
enum class ETextFilterExpressionEvaluatorMode : uint8
{
	BasicString,
	Complex,
};

enum class ETextFilterExpressionType : uint8
{
	Invalid,
	Empty,
	BasicString,
	Complex,
};

// A filter term or a value to test, compared without regard to letter case.
class CORE_API FTextFilterString
{
public:
	FTextFilterString() = default;
	FTextFilterString(const FString& InString);
	FTextFilterString(const TCHAR* InString);

	bool IsEmpty() const { return String.IsEmpty(); }
	const FString& AsString() const { return String; }
	bool CompareText(const FTextFilterString& InOther, ETextFilterTextComparisonMode InMode) const;

private:
	FString String;
};

// What a filter is tested against: the item answers for each term.
class CORE_API ITextFilterExpressionContext
{
public:
	virtual ~ITextFilterExpressionContext() = default;
	virtual bool TestBasicStringExpression(
		const FTextFilterString& InValue, const ETextFilterTextComparisonMode InTextComparisonMode) const = 0;
	virtual bool TestComplexExpression(const FName& InKey, const FTextFilterString& InValue,
		const ETextFilterComparisonOperation InComparisonOperation,
		const ETextFilterTextComparisonMode InTextComparisonMode) const = 0;
};

namespace TextFilterUtils
{
CORE_API bool TestBasicStringExpression(const FTextFilterString& InValue1, const FTextFilterString& InValue2,
	const ETextFilterTextComparisonMode InTextComparisonMode);
}

// One string to test: a word term matches when the string holds it; key/value terms never match.
class CORE_API FBasicStringFilterExpressionContext : public ITextFilterExpressionContext
{
public:
	explicit FBasicStringFilterExpressionContext(const FString& InString)
		: String(InString)
	{
	}

	bool TestBasicStringExpression(
		const FTextFilterString& InValue, const ETextFilterTextComparisonMode InTextComparisonMode) const override;
	bool TestComplexExpression(const FName& InKey, const FTextFilterString& InValue,
		const ETextFilterComparisonOperation InComparisonOperation,
		const ETextFilterTextComparisonMode InTextComparisonMode) const override;

private:
	FTextFilterString String;
};

namespace TextFilterExpression
{
struct FNode;
}

// A search text compiled into an expression. Terms next to each other must all hold; "AND"
// ("&&", "&"), "OR" ("||", "|") and "NOT" ("!", or "-" before a term) combine them, with NOT
// binding tightest and OR loosest, and parentheses group. A quoted phrase is one term, spaces
// included. Key/value terms ("Key=Value", also "==", ":", "!=", "<", "<=", ">", ">=") exist only in
// Complex mode. Operators are matched in capitals only, so "and" is an ordinary word.
// An empty filter passes everything; a filter that does not compile passes nothing and says why
// in GetFilterErrorText.
class CORE_API FTextFilterExpressionEvaluator
{
public:
	explicit FTextFilterExpressionEvaluator(const ETextFilterExpressionEvaluatorMode InMode);
	~FTextFilterExpressionEvaluator();

	FTextFilterExpressionEvaluator(const FTextFilterExpressionEvaluator&) = delete;
	FTextFilterExpressionEvaluator& operator=(const FTextFilterExpressionEvaluator&) = delete;

	ETextFilterExpressionEvaluatorMode GetFilterMode() const { return Mode; }
	// True when the text differed from the current one (and was compiled).
	bool SetFilterText(const FText& InFilterText);
	FText GetFilterText() const { return FilterText; }
	FText GetFilterErrorText() const { return FilterErrorText; }
	ETextFilterExpressionType GetFilterType() const { return FilterType; }

	bool TestTextFilter(const ITextFilterExpressionContext& InContext) const;

private:
	ETextFilterExpressionEvaluatorMode Mode;
	FText FilterText;
	FText FilterErrorText;
	ETextFilterExpressionType FilterType = ETextFilterExpressionType::Empty;
	TUniquePtr<TextFilterExpression::FNode> CompiledFilter;
};
