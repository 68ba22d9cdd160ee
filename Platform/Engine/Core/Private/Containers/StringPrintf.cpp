/*
 * Implements a printf-style formatter over an array of typed arguments. FormatPrintf walks the
 * format and copies literal runs. For each conversion it parses flags, width, precision and length
 * modifiers into an FSpec, then consumes arguments in order. Each argument's recorded kind is
 * checked against its conversion, and a mismatch fails a check that names both. Integers, floats
 * and pointers are rebuilt as a narrow printf format and rendered by snprintf, while strings and
 * characters are padded here. After the loop, the number of consumed arguments must equal the
 * number given.
 */
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cstdio>
#include <string>

namespace
{
using UE::Core::Private::FPrintfArg;
using EKind = FPrintfArg::EKind;

const TCHAR* KindName(EKind Kind)
{
	switch (Kind)
	{
		case EKind::Signed:
			return TEXT("a signed integer");
		case EKind::Unsigned:
			return TEXT("an unsigned integer");
		case EKind::Char:
			return TEXT("a character");
		case EKind::Float:
			return TEXT("a floating-point number");
		case EKind::String:
			return TEXT("a TCHAR string");
		case EKind::AnsiString:
			return TEXT("a narrow (ANSICHAR) string");
		case EKind::Pointer:
			return TEXT("a pointer");
	}
	// Reached only for values outside the listed kinds; the text is used only in mismatch
	// messages.
	return TEXT("an unknown value");
}

bool IsInteger(EKind Kind)
{
	return Kind == EKind::Signed || Kind == EKind::Unsigned || Kind == EKind::Char;
}

// Reads any integer kind as signed at the width recorded in Size. An unsigned one-byte 255 becomes
// -1, while an eight-byte value is reinterpreted as int64.
int64 AsSigned(const FPrintfArg& Arg)
{
	if (Arg.Kind == EKind::Signed)
	{
		return Arg.SignedValue;
	}
	switch (Arg.Size)
	{
		case 1:
			return static_cast<int8>(Arg.UnsignedValue);
		case 2:
			return static_cast<int16>(Arg.UnsignedValue);
		case 4:
			return static_cast<int32>(Arg.UnsignedValue);
		default:
			return static_cast<int64>(Arg.UnsignedValue);
	}
}

// Unsigned conversions of a negative value show the bits of the original width.
uint64 AsUnsigned(const FPrintfArg& Arg)
{
	// Example: a signed -1 with Size 4 becomes 4294967295; other kinds are returned as stored.
	if (Arg.Kind != EKind::Signed)
	{
		return Arg.UnsignedValue;
	}
	switch (Arg.Size)
	{
		case 1:
			return static_cast<uint8>(Arg.SignedValue);
		case 2:
			return static_cast<uint16>(Arg.SignedValue);
		case 4:
			return static_cast<uint32>(Arg.SignedValue);
		default:
			return static_cast<uint64>(Arg.SignedValue);
	}
}

// Width and Precision are -1 when the format gives none. bLeftJustify is set by the '-' flag or by
// a negative '*' width.
struct FSpec
{
	std::string Flags;
	int32 Width = -1;
	int32 Precision = -1;
	bool bLeftJustify = false;
};

void AppendPadded(FString& Out, const TCHAR* Text, int32 Length, const FSpec& Spec)
{
	// Padding is always spaces and fills up to Width: width 5 with a two-character text adds three
	// spaces, and text longer than Width is never cut.
	const int32 Padding = Spec.Width > Length ? Spec.Width - Length : 0;
	if (!Spec.bLeftJustify)
	{
		for (int32 Index = 0; Index < Padding; ++Index)
		{
			Out.AppendChar(TEXT(' '));
		}
	}
	Out.Append(Text, Length);
	if (Spec.bLeftJustify)
	{
		for (int32 Index = 0; Index < Padding; ++Index)
		{
			Out.AppendChar(TEXT(' '));
		}
	}
}

void AppendAscii(FString& Out, const char* Text)
{
	for (; *Text; ++Text)
	{
		// Each byte becomes one TCHAR without any UTF-8 decoding.
		Out.AppendChar(static_cast<TCHAR>(static_cast<uint8>(*Text)));
	}
}

template <typename ValueType>
void AppendNumber(FString& Out, const FSpec& Spec, const char* LengthAndConversion, ValueType Value)
{
	// Rebuilds a narrow C format from the parsed spec, so snprintf applies flags, width and
	// precision itself: flags "-", width 8, precision 3 and "f" give "%-8.3f".
	std::string CFormat = "%" + Spec.Flags;
	if (Spec.Width >= 0)
	{
		CFormat += std::to_string(Spec.Width);
	}
	if (Spec.Precision >= 0)
	{
		CFormat += "." + std::to_string(Spec.Precision);
	}
	CFormat += LengthAndConversion;
	// The first pass only sizes the output. A negative result leaves a one-byte buffer, so nothing
	// is appended.
	const int Needed = std::snprintf(nullptr, 0, CFormat.c_str(), Value);
	std::string Buffer(static_cast<SIZE_T>(Needed > 0 ? Needed : 0) + 1, '\0');
	std::snprintf(Buffer.data(), Buffer.size(), CFormat.c_str(), Value);
	AppendAscii(Out, Buffer.c_str());
}

[[noreturn]] void FailArgumentMismatch(
	const TCHAR* Format, int32 ArgIndex, TCHAR Conversion, const TCHAR* Expected, EKind Given)
{
	// ArgIndex is zero-based, so the message reports it one-based.
	checkf(false, TEXT("Format \"%s\": argument %d for %%%c must be %s, but is %s"), Format, ArgIndex + 1, Conversion,
		Expected, KindName(Given));
	checkNoEntry();
}
} // namespace

namespace UE::Core::Private
{
void FormatPrintf(FString& Out, const TCHAR* Format, const FPrintfArg* Args, int32 NumArgs)
{
	checkf(Format != nullptr, TEXT("Null format string"));
	int32 NextArg = 0;
	// Arguments are consumed strictly in order, including those taken by '*' width and precision,
	// and running past NumArgs fails the check.
	auto TakeArg = [&](TCHAR Conversion) -> const FPrintfArg& {
		checkf(NextArg < NumArgs, TEXT("Format \"%s\": %%%c has no argument (%d given)"), Format, Conversion, NumArgs);
		return Args[NextArg++];
	};

	for (const TCHAR* Cursor = Format; *Cursor;)
	{
		// Copies a whole run of literal text up to the next '%' in one append.
		if (*Cursor != TEXT('%'))
		{
			const TCHAR* RunStart = Cursor;
			while (*Cursor && *Cursor != TEXT('%'))
			{
				++Cursor;
			}
			Out.Append(RunStart, static_cast<int32>(Cursor - RunStart));
			continue;
		}
		++Cursor;
		// A doubled "%%" emits one percent sign and takes no argument.
		if (*Cursor == TEXT('%'))
		{
			Out.AppendChar(TEXT('%'));
			++Cursor;
			continue;
		}

		FSpec Spec;
		// A leading '0' is taken as a flag, so "%010d" has flags "0" and width 10.
		for (; *Cursor == TEXT('-') || *Cursor == TEXT('+') || *Cursor == TEXT(' ') || *Cursor == TEXT('#') ||
			 *Cursor == TEXT('0');
			 ++Cursor)
		{
			Spec.Flags.push_back(static_cast<char>(*Cursor));
			Spec.bLeftJustify |= *Cursor == TEXT('-');
		}
		if (*Cursor == TEXT('*'))
		{
			const FPrintfArg& WidthArg = TakeArg(TEXT('*'));
			if (!IsInteger(WidthArg.Kind))
			{
				FailArgumentMismatch(Format, NextArg - 1, TEXT('*'), TEXT("an integer"), WidthArg.Kind);
			}
			Spec.Width = static_cast<int32>(AsSigned(WidthArg));
			// A negative '*' width means left-justify with its magnitude: -5 becomes width 5 with
			// the '-' flag added.
			if (Spec.Width < 0)
			{
				Spec.bLeftJustify = true;
				Spec.Flags.push_back('-');
				Spec.Width = -Spec.Width;
			}
			++Cursor;
		}
		else
		{
			for (; FChar::IsDigit(*Cursor); ++Cursor)
			{
				Spec.Width = (Spec.Width < 0 ? 0 : Spec.Width * 10) + (*Cursor - TEXT('0'));
			}
		}
		if (*Cursor == TEXT('.'))
		{
			++Cursor;
			// A bare '.' means precision 0. A negative '*' precision stays negative and is later
			// treated as no precision.
			Spec.Precision = 0;
			if (*Cursor == TEXT('*'))
			{
				const FPrintfArg& PrecisionArg = TakeArg(TEXT('*'));
				if (!IsInteger(PrecisionArg.Kind))
				{
					FailArgumentMismatch(Format, NextArg - 1, TEXT('*'), TEXT("an integer"), PrecisionArg.Kind);
				}
				Spec.Precision = static_cast<int32>(AsSigned(PrecisionArg));
				++Cursor;
			}
			else
			{
				for (; FChar::IsDigit(*Cursor); ++Cursor)
				{
					Spec.Precision = Spec.Precision * 10 + (*Cursor - TEXT('0'));
				}
			}
		}
		// Length modifiers only document the caller's intent: the argument's own type decides.
		while (*Cursor == TEXT('h') || *Cursor == TEXT('l') || *Cursor == TEXT('L') || *Cursor == TEXT('z') ||
			*Cursor == TEXT('j') || *Cursor == TEXT('t') || *Cursor == TEXT('q'))
		{
			++Cursor;
		}
		// The "I64" length prefix is skipped as well.
		if (Cursor[0] == TEXT('I') && Cursor[1] == TEXT('6') && Cursor[2] == TEXT('4'))
		{
			Cursor += 3;
		}

		const TCHAR Conversion = *Cursor;
		// A format that ends right after '%' or its modifiers fails here instead of reading past
		// the terminator.
		checkf(Conversion != 0, TEXT("Format \"%s\" ends inside a conversion"), Format);
		++Cursor;
		switch (Conversion)
		{
			case TEXT('d'):
			case TEXT('i'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				if (!IsInteger(Arg.Kind))
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion, TEXT("an integer"), Arg.Kind);
				}
				// Unsigned arguments are reinterpreted at their own width, so %d of an unsigned
				// byte 200 prints -56.
				AppendNumber(Out, Spec, "lld", static_cast<long long>(AsSigned(Arg)));
				break;
			}
			case TEXT('u'):
			case TEXT('x'):
			case TEXT('X'):
			case TEXT('o'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				if (!IsInteger(Arg.Kind))
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion, TEXT("an integer"), Arg.Kind);
				}
				const char* CConversion = Conversion == TEXT('u')
					? "llu"
					: (Conversion == TEXT('x') ? "llx" : (Conversion == TEXT('X') ? "llX" : "llo"));
				AppendNumber(Out, Spec, CConversion, static_cast<unsigned long long>(AsUnsigned(Arg)));
				break;
			}
			case TEXT('f'):
			case TEXT('F'):
			case TEXT('e'):
			case TEXT('E'):
			case TEXT('g'):
			case TEXT('G'):
			case TEXT('a'):
			case TEXT('A'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				if (Arg.Kind != EKind::Float)
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion, TEXT("a floating-point number"), Arg.Kind);
				}
				const char CConversion[2] = {static_cast<char>(Conversion), 0};
				AppendNumber(Out, Spec, CConversion, Arg.FloatValue);
				break;
			}
			case TEXT('c'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				if (!IsInteger(Arg.Kind))
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion, TEXT("a character"), Arg.Kind);
				}
				// The code unit is the argument's bits truncated to TCHAR, and width pads it with
				// spaces.
				const TCHAR Char = static_cast<TCHAR>(AsUnsigned(Arg));
				AppendPadded(Out, &Char, 1, Spec);
				break;
			}
			case TEXT('s'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				// A null pointer passed for %s prints "(null)" instead of failing the type check;
				// non-null pointers and narrow strings are rejected.
				if (Arg.Kind == EKind::Pointer && Arg.PointerValue == nullptr)
				{
					AppendPadded(Out, TEXT("(null)"), 6, Spec);
					break;
				}
				if (Arg.Kind != EKind::String)
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion,
						TEXT("a TCHAR string (pass FString as *Str, narrow text through UTF8_TO_TCHAR)"), Arg.Kind);
				}
				const TCHAR* Str = Arg.StringValue ? Arg.StringValue : TEXT("(null)");
				int32 Length = FCString::Strlen(Str);
				// Precision caps the number of characters taken: "%.3s" of "abcdef" appends "abc".
				if (Spec.Precision >= 0 && Spec.Precision < Length)
				{
					Length = Spec.Precision;
				}
				AppendPadded(Out, Str, Length, Spec);
				break;
			}
			case TEXT('p'):
			{
				const FPrintfArg& Arg = TakeArg(Conversion);
				if (Arg.Kind != EKind::Pointer && Arg.Kind != EKind::String && Arg.Kind != EKind::AnsiString)
				{
					FailArgumentMismatch(Format, NextArg - 1, Conversion, TEXT("a pointer"), Arg.Kind);
				}
				// Precision is cleared before the pointer is formatted, while flags and width
				// still apply.
				FSpec PointerSpec = Spec;
				PointerSpec.Precision = -1;
				AppendNumber(Out, PointerSpec, "p", Arg.PointerValue);
				break;
			}
			default:
				checkf(false, TEXT("Format \"%s\": unsupported conversion %%%c"), Format, Conversion);
		}
	}
	// Unused arguments fail too, so the counts must match exactly.
	checkf(NextArg == NumArgs, TEXT("Format \"%s\" uses %d arguments but %d were given"), Format, NextArg, NumArgs);
}
} // namespace UE::Core::Private
