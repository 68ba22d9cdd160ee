#include "DescriptorJson.h"

namespace UE::Projects::Private
{
namespace
{
class FJsonParser
{
public:
	explicit FJsonParser(const FString& InText)
		: Text(InText)
	{
	}

	bool ParseDocument(FJsonValue& Out)
	{
		SkipWhitespace();
		if (!ParseValue(Out, 0))
		{
			return false;
		}
		SkipWhitespace();
		if (Position < Text.Len())
		{
			return Fail(TEXT("Unexpected text after the end of the document"));
		}
		return true;
	}

	FString Error;

private:
	// Deep nesting is a broken file, not a descriptor.
	static constexpr int32 MaxDepth = 256;

	bool Fail(const TCHAR* Message)
	{
		Error = FString::Printf(TEXT("%s at line %d"), Message, Line);
		return false;
	}

	TCHAR Peek() const { return Position < Text.Len() ? Text[Position] : TCHAR(0); }

	void SkipWhitespace()
	{
		while (Position < Text.Len())
		{
			const TCHAR Char = Text[Position];
			if (Char == TEXT('\n'))
			{
				++Line;
			}
			else if (Char != TEXT(' ') && Char != TEXT('\t') && Char != TEXT('\r'))
			{
				return;
			}
			++Position;
		}
	}

	bool Expect(const TCHAR* Literal)
	{
		for (const TCHAR* Char = Literal; *Char; ++Char)
		{
			if (Peek() != *Char)
			{
				return Fail(TEXT("Invalid literal"));
			}
			++Position;
		}
		return true;
	}

	bool ParseValue(FJsonValue& Out, int32 Depth)
	{
		if (Depth > MaxDepth)
		{
			return Fail(TEXT("Too deeply nested"));
		}
		if (Position >= Text.Len())
		{
			return Fail(TEXT("Unexpected end of the text"));
		}
		switch (Peek())
		{
			case TEXT('{'):
				return ParseObject(Out, Depth);
			case TEXT('['):
				return ParseArray(Out, Depth);
			case TEXT('"'):
				Out.Type = FJsonValue::EType::String;
				return ParseString(Out.String);
			case TEXT('t'):
				Out.Type = FJsonValue::EType::Boolean;
				Out.bBoolean = true;
				return Expect(TEXT("true"));
			case TEXT('f'):
				Out.Type = FJsonValue::EType::Boolean;
				Out.bBoolean = false;
				return Expect(TEXT("false"));
			case TEXT('n'):
				Out.Type = FJsonValue::EType::Null;
				return Expect(TEXT("null"));
			default:
				return ParseNumber(Out);
		}
	}

	bool ParseObject(FJsonValue& Out, int32 Depth)
	{
		Out.Type = FJsonValue::EType::Object;
		++Position;
		SkipWhitespace();
		if (Peek() == TEXT('}'))
		{
			++Position;
			return true;
		}
		while (true)
		{
			SkipWhitespace();
			if (Peek() != TEXT('"'))
			{
				return Fail(TEXT("Expected a field name"));
			}
			FString Name;
			if (!ParseString(Name))
			{
				return false;
			}
			SkipWhitespace();
			if (Peek() != TEXT(':'))
			{
				return Fail(TEXT("Expected ':' after a field name"));
			}
			++Position;
			SkipWhitespace();
			TSharedPtr<FJsonValue> Value = MakeShared<FJsonValue>();
			if (!ParseValue(*Value, Depth + 1))
			{
				return false;
			}
			Out.Object.Add(TPair<FString, TSharedPtr<FJsonValue>>(Name, Value));
			SkipWhitespace();
			if (Peek() == TEXT(','))
			{
				++Position;
				continue;
			}
			if (Peek() == TEXT('}'))
			{
				++Position;
				return true;
			}
			return Fail(TEXT("Expected ',' or '}' in an object"));
		}
	}

	bool ParseArray(FJsonValue& Out, int32 Depth)
	{
		Out.Type = FJsonValue::EType::Array;
		++Position;
		SkipWhitespace();
		if (Peek() == TEXT(']'))
		{
			++Position;
			return true;
		}
		while (true)
		{
			SkipWhitespace();
			TSharedPtr<FJsonValue> Value = MakeShared<FJsonValue>();
			if (!ParseValue(*Value, Depth + 1))
			{
				return false;
			}
			Out.Array.Add(Value);
			SkipWhitespace();
			if (Peek() == TEXT(','))
			{
				++Position;
				continue;
			}
			if (Peek() == TEXT(']'))
			{
				++Position;
				return true;
			}
			return Fail(TEXT("Expected ',' or ']' in an array"));
		}
	}

	bool ParseHex4(uint32& Out)
	{
		Out = 0;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			const TCHAR Char = Peek();
			if (!FChar::IsHexDigit(Char))
			{
				return Fail(TEXT("Invalid \\u escape"));
			}
			Out = Out * 16 +
				(FChar::IsDigit(Char) ? uint32(Char - TEXT('0')) : uint32(FChar::ToUpper(Char) - TEXT('A') + 10));
			++Position;
		}
		return true;
	}

	bool ParseString(FString& Out)
	{
		++Position;
		Out.Empty();
		while (true)
		{
			if (Position >= Text.Len())
			{
				return Fail(TEXT("Unterminated string"));
			}
			const TCHAR Char = Text[Position++];
			if (Char == TEXT('"'))
			{
				return true;
			}
			if (Char < 0x20)
			{
				return Fail(TEXT("Control character in a string"));
			}
			if (Char != TEXT('\\'))
			{
				Out += Char;
				continue;
			}
			const TCHAR Escaped = Peek();
			++Position;
			switch (Escaped)
			{
				case TEXT('"'):
				case TEXT('\\'):
				case TEXT('/'):
					Out += Escaped;
					break;
				case TEXT('b'):
					Out += TEXT('\b');
					break;
				case TEXT('f'):
					Out += TEXT('\f');
					break;
				case TEXT('n'):
					Out += TEXT('\n');
					break;
				case TEXT('r'):
					Out += TEXT('\r');
					break;
				case TEXT('t'):
					Out += TEXT('\t');
					break;
				case TEXT('u'):
				{
					// Strings are UTF-16 already, so surrogate pairs are kept as written.
					uint32 CodeUnit = 0;
					if (!ParseHex4(CodeUnit))
					{
						return false;
					}
					Out += (TCHAR)CodeUnit;
					break;
				}
				default:
					return Fail(TEXT("Invalid escape in a string"));
			}
		}
	}

	bool ParseNumber(FJsonValue& Out)
	{
		const int32 Start = Position;
		auto Digits = [this]() {
			int32 Count = 0;
			while (FChar::IsDigit(Peek()))
			{
				++Position;
				++Count;
			}
			return Count;
		};
		if (Peek() == TEXT('-'))
		{
			++Position;
		}
		if (Peek() == TEXT('0'))
		{
			++Position;
		}
		else if (Digits() == 0)
		{
			return Fail(TEXT("Unexpected character"));
		}
		if (Peek() == TEXT('.'))
		{
			++Position;
			if (Digits() == 0)
			{
				return Fail(TEXT("Invalid number"));
			}
		}
		if (Peek() == TEXT('e') || Peek() == TEXT('E'))
		{
			++Position;
			if (Peek() == TEXT('+') || Peek() == TEXT('-'))
			{
				++Position;
			}
			if (Digits() == 0)
			{
				return Fail(TEXT("Invalid number"));
			}
		}
		Out.Type = FJsonValue::EType::Number;
		Out.Number = FCString::Atod(*Text.Mid(Start, Position - Start));
		return true;
	}

	const FString& Text;
	int32 Position = 0;
	int32 Line = 1;
};
}

const FJsonValue* FJsonValue::Field(const TCHAR* Name) const
{
	for (int32 Index = Object.Num() - 1; Index >= 0; --Index)
	{
		if (Object[Index].Key.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Object[Index].Value.Get();
		}
	}
	return nullptr;
}

bool FJsonValue::TryGetString(const TCHAR* Name, FString& Out) const
{
	const FJsonValue* Value = Field(Name);
	if (!Value || Value->Type != EType::String)
	{
		return false;
	}
	Out = Value->String;
	return true;
}

bool FJsonValue::TryGetBool(const TCHAR* Name, bool& Out) const
{
	const FJsonValue* Value = Field(Name);
	if (!Value || Value->Type != EType::Boolean)
	{
		return false;
	}
	Out = Value->bBoolean;
	return true;
}

bool FJsonValue::TryGetNumber(const TCHAR* Name, double& Out) const
{
	const FJsonValue* Value = Field(Name);
	if (!Value || Value->Type != EType::Number)
	{
		return false;
	}
	Out = Value->Number;
	return true;
}

bool FJsonValue::TryGetInt(const TCHAR* Name, int32& Out) const
{
	double Number = 0.0;
	if (!TryGetNumber(Name, Number) || Number < -2147483648.0 || Number > 2147483647.0 ||
		Number != FMath::FloorToDouble(Number))
	{
		return false;
	}
	Out = (int32)Number;
	return true;
}

bool ParseJson(const FString& Text, FJsonValue& OutRoot, FString& OutError)
{
	FJsonParser Parser(Text);
	OutRoot = FJsonValue();
	if (!Parser.ParseDocument(OutRoot))
	{
		OutError = Parser.Error;
		return false;
	}
	return true;
}
}
