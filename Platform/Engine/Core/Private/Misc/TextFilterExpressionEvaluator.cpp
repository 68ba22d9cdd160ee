// Copyright ZEV. All Rights Reserved.

#include "Misc/TextFilterExpressionEvaluator.h"

#include "Misc/Char.h"

FTextFilterString::FTextFilterString(const FString& InString)
	: String(InString)
{
}

FTextFilterString::FTextFilterString(const TCHAR* InString)
	: String(InString)
{
}

// Every mode ignores case; InOther is the text searched for, so Partial asks whether this string
// contains it.
bool FTextFilterString::CompareText(const FTextFilterString& InOther, ETextFilterTextComparisonMode InMode) const
{
	switch (InMode)
	{
		case ETextFilterTextComparisonMode::Exact:
			return String.Equals(InOther.String, ESearchCase::IgnoreCase);
		case ETextFilterTextComparisonMode::Partial:
			return String.Contains(InOther.String, ESearchCase::IgnoreCase);
		case ETextFilterTextComparisonMode::StartsWith:
			return String.StartsWith(InOther.String, ESearchCase::IgnoreCase);
		case ETextFilterTextComparisonMode::EndsWith:
			return String.EndsWith(InOther.String, ESearchCase::IgnoreCase);
	}
	return false;
}

bool TextFilterUtils::TestBasicStringExpression(const FTextFilterString& InValue1, const FTextFilterString& InValue2,
	const ETextFilterTextComparisonMode InTextComparisonMode)
{
	return InValue1.CompareText(InValue2, InTextComparisonMode);
}

bool FBasicStringFilterExpressionContext::TestBasicStringExpression(
	const FTextFilterString& InValue, const ETextFilterTextComparisonMode InTextComparisonMode) const
{
	// The context's own string is the text searched, and the filter term is what is searched for.
	return TextFilterUtils::TestBasicStringExpression(String, InValue, InTextComparisonMode);
}

bool FBasicStringFilterExpressionContext::TestComplexExpression(const FName&, const FTextFilterString&,
	const ETextFilterComparisonOperation, const ETextFilterTextComparisonMode) const
{
	// A basic string context has no keys, so every key/value term tests false.
	return false;
}

namespace TextFilterExpression
{
enum class ENodeKind : uint8
{
	Term,
	KeyValue,
	Not,
	And,
	Or,
};

// One node of a compiled filter tree: Term and KeyValue nodes use Text, and KeyValue also uses Key
// and Operation; Not owns only Left, while And and Or own both children.
struct FNode
{
	ENodeKind Kind = ENodeKind::Term;
	FTextFilterString Text;
	FName Key;
	ETextFilterComparisonOperation Operation = ETextFilterComparisonOperation::Equal;
	TUniquePtr<FNode> Left;
	TUniquePtr<FNode> Right;

	bool Test(const ITextFilterExpressionContext& Context) const
	{
		switch (Kind)
		{
			case ENodeKind::Term:
				// Bare terms always match as case-insensitive substrings, so with a basic context
				// "mesh" matches "StaticMesh".
				return Context.TestBasicStringExpression(Text, ETextFilterTextComparisonMode::Partial);
			case ENodeKind::KeyValue:
				return Context.TestComplexExpression(Key, Text, Operation, ETextFilterTextComparisonMode::Partial);
			case ENodeKind::Not:
				return !Left->Test(Context);
			case ENodeKind::And:
				// Short-circuits: the right side is not tested once the left side has decided the
				// result.
				return Left->Test(Context) && Right->Test(Context);
			case ENodeKind::Or:
				return Left->Test(Context) || Right->Test(Context);
		}
		return false;
	}
};

enum class ETokenKind : uint8
{
	Text,
	And,
	Or,
	Not,
	Open,
	Close,
	Compare,
};

struct FToken
{
	ETokenKind Kind;
	FString Text;
	ETextFilterComparisonOperation Operation = ETextFilterComparisonOperation::Equal;
};

// Characters that end an unquoted word; '-' is not among them, so "a-b" stays one word.
bool IsSymbol(TCHAR Char)
{
	return Char == TEXT('(') || Char == TEXT(')') || Char == TEXT('"') || Char == TEXT('&') || Char == TEXT('|') ||
		Char == TEXT('!') || Char == TEXT('=') || Char == TEXT(':') || Char == TEXT('<') || Char == TEXT('>');
}

class FTokenizer
{
public:
	explicit FTokenizer(const FString& InText)
		: Text(InText)
	{
	}

	// False with the reason when the text cannot be split into tokens.
	bool Run(TArray<FToken>& OutTokens, FString& OutError)
	{
		while (Position < Text.Len())
		{
			const TCHAR Char = Text[Position];
			if (TChar<TCHAR>::IsWhitespace(Char))
			{
				++Position;
			}
			else if (Char == TEXT('"'))
			{
				// Everything up to the next quote, spaces and symbols included, becomes one Text
				// token, so "\"a AND b\"" is a single term and quoted text is never read as a
				// keyword.
				const int32 Start = ++Position;
				while (Position < Text.Len() && Text[Position] != TEXT('"'))
				{
					++Position;
				}
				if (Position >= Text.Len())
				{
					OutError = TEXT("A quoted phrase is not closed.");
					return false;
				}
				OutTokens.Add({ETokenKind::Text, Text.Mid(Start, Position - Start)});
				++Position;
			}
			else if (Char == TEXT('('))
			{
				OutTokens.Add({ETokenKind::Open, FString()});
				++Position;
			}
			else if (Char == TEXT(')'))
			{
				OutTokens.Add({ETokenKind::Close, FString()});
				++Position;
			}
			else if (TakeOperator(OutTokens))
			{
			}
			else if (Char == TEXT('-') && StartsTerm())
			{
				OutTokens.Add({ETokenKind::Not, FString()});
				++Position;
			}
			else
			{
				// A word runs until whitespace or a symbol, so "name:foo" splits into "name", ":"
				// and "foo".
				const int32 Start = Position;
				while (
					Position < Text.Len() && !TChar<TCHAR>::IsWhitespace(Text[Position]) && !IsSymbol(Text[Position]))
				{
					++Position;
				}
				const FString Word = Text.Mid(Start, Position - Start);
				// Keywords match only in upper case; "and" stays an ordinary search term.
				if (Word.Equals(TEXT("AND"), ESearchCase::CaseSensitive))
				{
					OutTokens.Add({ETokenKind::And, Word});
				}
				else if (Word.Equals(TEXT("OR"), ESearchCase::CaseSensitive))
				{
					OutTokens.Add({ETokenKind::Or, Word});
				}
				else if (Word.Equals(TEXT("NOT"), ESearchCase::CaseSensitive))
				{
					OutTokens.Add({ETokenKind::Not, Word});
				}
				else
				{
					OutTokens.Add({ETokenKind::Text, Word});
				}
			}
		}
		return true;
	}

private:
	// Compares case-sensitively against the text from Position onwards.
	bool Next(const TCHAR* Symbol) const { return Text.Mid(Position).StartsWith(Symbol, ESearchCase::CaseSensitive); }

	// A '-' negates only where a term may begin: at the start or after a space, bracket or operator.
	bool StartsTerm() const
	{
		// "-foo" at the start negates, but "- foo" does not; that becomes a word "-" followed by
		// "foo".
		return Position + 1 < Text.Len() && !TChar<TCHAR>::IsWhitespace(Text[Position + 1]) &&
			(Position == 0 || TChar<TCHAR>::IsWhitespace(Text[Position - 1]) || IsSymbol(Text[Position - 1]));
	}

	bool TakeOperator(TArray<FToken>& OutTokens)
	{
		struct FOperator
		{
			const TCHAR* Symbol;
			ETokenKind Kind;
			ETextFilterComparisonOperation Operation;
		};
		// Longer symbols first so that "!=" is not read as "!" and "=".
		static const FOperator Operators[] = {
			{TEXT("&&"), ETokenKind::And, ETextFilterComparisonOperation::Equal},
			{TEXT("||"), ETokenKind::Or, ETextFilterComparisonOperation::Equal},
			{TEXT("=="), ETokenKind::Compare, ETextFilterComparisonOperation::Equal},
			{TEXT("!="), ETokenKind::Compare, ETextFilterComparisonOperation::NotEqual},
			{TEXT("<="), ETokenKind::Compare, ETextFilterComparisonOperation::LessOrEqual},
			{TEXT(">="), ETokenKind::Compare, ETextFilterComparisonOperation::GreaterOrEqual},
			{TEXT("&"), ETokenKind::And, ETextFilterComparisonOperation::Equal},
			{TEXT("|"), ETokenKind::Or, ETextFilterComparisonOperation::Equal},
			{TEXT("!"), ETokenKind::Not, ETextFilterComparisonOperation::Equal},
			{TEXT("="), ETokenKind::Compare, ETextFilterComparisonOperation::Equal},
			{TEXT(":"), ETokenKind::Compare, ETextFilterComparisonOperation::Equal},
			{TEXT("<"), ETokenKind::Compare, ETextFilterComparisonOperation::Less},
			{TEXT(">"), ETokenKind::Compare, ETextFilterComparisonOperation::Greater},
		};
		for (const FOperator& Operator : Operators)
		{
			if (Next(Operator.Symbol))
			{
				OutTokens.Add({Operator.Kind, FString(Operator.Symbol), Operator.Operation});
				// Advances by the symbol's length, which is one or two characters.
				Position += FString(Operator.Symbol).Len();
				return true;
			}
		}
		return false;
	}

	const FString& Text;
	int32 Position = 0;
};

// Or := And { OR And };  And := Unary { [AND] Unary };  Unary := NOT Unary | Primary;
// Primary := ( Or ) | Text [ Compare Text ]
class FParser
{
public:
	FParser(const TArray<FToken>& InTokens, bool bInAllowComplex)
		: Tokens(InTokens)
		, bAllowComplex(bInAllowComplex)
	{
	}

	TUniquePtr<FNode> Run(FString& OutError, bool& bOutComplex)
	{
		TUniquePtr<FNode> Root = ParseOr();
		// ParseOr stops at a ')' that has no '(' to consume it, so any token still left here can
		// only be such a ')'.
		if (Error.IsEmpty() && Position < Tokens.Num())
		{
			Error = TEXT("Unexpected ')'.");
		}
		OutError = Error;
		bOutComplex = bComplex;
		// On any error no tree is returned, so the caller sees failure as a null pointer.
		return Error.IsEmpty() ? MoveTemp(Root) : TUniquePtr<FNode>();
	}

private:
	bool At(ETokenKind Kind) const { return Position < Tokens.Num() && Tokens[Position].Kind == Kind; }

	static TUniquePtr<FNode> Combine(ENodeKind Kind, TUniquePtr<FNode> Left, TUniquePtr<FNode> Right)
	{
		TUniquePtr<FNode> Node = MakeUnique<FNode>();
		Node->Kind = Kind;
		Node->Left = MoveTemp(Left);
		Node->Right = MoveTemp(Right);
		return Node;
	}

	TUniquePtr<FNode> ParseOr()
	{
		TUniquePtr<FNode> Left = ParseAnd();
		while (Error.IsEmpty() && At(ETokenKind::Or))
		{
			++Position;
			TUniquePtr<FNode> Right = ParseAnd();
			Left = Combine(ENodeKind::Or, MoveTemp(Left), MoveTemp(Right));
		}
		return Left;
	}

	TUniquePtr<FNode> ParseAnd()
	{
		TUniquePtr<FNode> Left = ParseUnary();
		// Terms next to each other with no operator are joined by AND, so "foo bar" means foo AND
		// bar; the loop gives way at OR and ')', which makes OR bind more loosely.
		while (Error.IsEmpty() && Position < Tokens.Num() && !At(ETokenKind::Or) && !At(ETokenKind::Close))
		{
			if (At(ETokenKind::And))
			{
				// An explicit AND token is skipped; the conjunction is built either way.
				++Position;
			}
			TUniquePtr<FNode> Right = ParseUnary();
			Left = Combine(ENodeKind::And, MoveTemp(Left), MoveTemp(Right));
		}
		return Left;
	}

	TUniquePtr<FNode> ParseUnary()
	{
		if (At(ETokenKind::Not))
		{
			++Position;
			// Recursion lets NOT chain, as in "NOT NOT a"; the right child stays null.
			return Combine(ENodeKind::Not, ParseUnary(), nullptr);
		}
		return ParsePrimary();
	}

	TUniquePtr<FNode> ParsePrimary()
	{
		// Once an error is set, every later call returns null at once, and Run discards the
		// partial tree.
		if (!Error.IsEmpty())
		{
			return nullptr;
		}
		if (Position >= Tokens.Num())
		{
			Error = TEXT("The expression ends where a term is expected.");
			return nullptr;
		}
		const FToken& Token = Tokens[Position++];
		if (Token.Kind == ETokenKind::Open)
		{
			TUniquePtr<FNode> Inner = ParseOr();
			if (Error.IsEmpty() && !At(ETokenKind::Close))
			{
				Error = TEXT("A '(' is not closed.");
			}
			// Steps over the ')' even when it is missing; the error already set makes Run discard
			// the result.
			++Position;
			return Inner;
		}
		// An operator, keyword or ')' where a term should be is an error, as in "AND b".
		if (Token.Kind != ETokenKind::Text)
		{
			Error = FString::Printf(TEXT("'%s' stands where a term is expected."), *Token.Text);
			return nullptr;
		}
		TUniquePtr<FNode> Node = MakeUnique<FNode>();
		Node->Text = Token.Text;
		if (!At(ETokenKind::Compare))
		{
			return Node;
		}
		// A term followed by a Compare token becomes key, operation and value: "size>=10" gives
		// key size, GreaterOrEqual and value "10".
		const FToken& Compare = Tokens[Position++];
		// In basic mode the whole filter is rejected rather than the comparison being treated as
		// text.
		if (!bAllowComplex)
		{
			Error = FString::Printf(TEXT("'%s' needs a complex filter; this one takes words only."), *Compare.Text);
			return nullptr;
		}
		if (!At(ETokenKind::Text))
		{
			Error = FString::Printf(TEXT("'%s' needs a value after it."), *Compare.Text);
			return nullptr;
		}
		Node->Kind = ENodeKind::KeyValue;
		Node->Key = FName(*Token.Text);
		Node->Operation = Compare.Operation;
		Node->Text = Tokens[Position++].Text;
		// A single key/value term anywhere marks the whole filter as complex.
		bComplex = true;
		return Node;
	}

	const TArray<FToken>& Tokens;
	bool bAllowComplex;
	int32 Position = 0;
	bool bComplex = false;
	FString Error;
};
}

FTextFilterExpressionEvaluator::FTextFilterExpressionEvaluator(const ETextFilterExpressionEvaluatorMode InMode)
	: Mode(InMode)
{
}

FTextFilterExpressionEvaluator::~FTextFilterExpressionEvaluator() = default;

bool FTextFilterExpressionEvaluator::SetFilterText(const FText& InFilterText)
{
	// Text that has not changed, compared case-sensitively, returns false and keeps the compiled
	// tree; true means the filter was rebuilt.
	if (InFilterText.ToString().Equals(FilterText.ToString(), ESearchCase::CaseSensitive))
	{
		return false;
	}
	using namespace TextFilterExpression;
	FilterText = InFilterText;
	FilterErrorText = FText::GetEmpty();
	CompiledFilter.Reset();

	// Surrounding whitespace is trimmed, so a filter made only of spaces is Empty and matches
	// everything.
	const FString Source = FilterText.ToString().TrimStartAndEnd();
	if (Source.IsEmpty())
	{
		FilterType = ETextFilterExpressionType::Empty;
		return true;
	}
	TArray<FToken> Tokens;
	FString Error;
	bool bComplex = false;
	// If the tokenizer fails, parsing is skipped and CompiledFilter stays null, which leads to the
	// Invalid branch with the tokenizer's message.
	if (FTokenizer(Source).Run(Tokens, Error))
	{
		CompiledFilter = FParser(Tokens, Mode == ETextFilterExpressionEvaluatorMode::Complex).Run(Error, bComplex);
	}
	if (!CompiledFilter)
	{
		FilterType = ETextFilterExpressionType::Invalid;
		FilterErrorText = FText::FromString(Error);
		return true;
	}
	FilterType = bComplex ? ETextFilterExpressionType::Complex : ETextFilterExpressionType::BasicString;
	return true;
}

bool FTextFilterExpressionEvaluator::TestTextFilter(const ITextFilterExpressionContext& InContext) const
{
	switch (FilterType)
	{
		case ETextFilterExpressionType::Empty:
			// An empty filter accepts every item, and an invalid one rejects every item.
			return true;
		case ETextFilterExpressionType::Invalid:
			return false;
		default:
			// For the BasicString and Complex types, SetFilterText has stored a compiled tree to
			// walk.
			return CompiledFilter->Test(InContext);
	}
}
