// Copyright ZEV. All Rights Reserved.

#include "PropertyText.h"

#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace UE::PropertyEditor::Private
{
bool IsShownInDetails(const FProperty& Property)
{
	// Only CPF_Edit decides; EditConst properties are still listed, as read-only.
	return Property.HasAnyPropertyFlags(CPF_Edit);
}

FString ValueToText(const FProperty& Property, const void* Container)
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Property))
	{
		return Bool->GetPropertyValue_InContainer(Container) ? TEXT("true") : TEXT("false");
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property))
	{
		const void* Value = Property.ContainerPtrToValuePtr<void>(Container);
		if (Numeric->IsFloatingPoint())
		{
			// SanitizeFloat keeps a decimal part, e.g. 1 shows as "1.0".
			return FString::SanitizeFloat(Numeric->GetFloatingPointPropertyValue(Value));
		}
		// Every integer property is read as a signed 64-bit value and printed in decimal, e.g. 42
		// gives "42".
		return FString::Printf(TEXT("%lld"), static_cast<long long>(Numeric->GetSignedIntPropertyValue(Value)));
	}
	if (const FStrProperty* String = CastField<FStrProperty>(&Property))
	{
		return String->GetPropertyValue_InContainer(Container);
	}
	if (const FNameProperty* Name = CastField<FNameProperty>(&Property))
	{
		return Name->GetPropertyValue_InContainer(Container).ToString();
	}
	if (const FTextProperty* Text = CastField<FTextProperty>(&Property))
	{
		return Text->GetPropertyValue_InContainer(Container).ToString();
	}
	if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(&Property))
	{
		const UObject* Value = Object->GetObjectPropertyValue_InContainer(Container);
		// A null object reference shows as "None".
		return Value ? Value->GetName() : TEXT("None");
	}
	// Kinds not handled above show only their C++ type in brackets, and no value.
	return TEXT("[") + Property.GetCPPType() + TEXT("]");
}

namespace
{
bool TryParseBool(const FString& Text, bool& bOutValue)
{
	// Only these exact lowercase words count; "True" or "1" is rejected.
	if (Text != TEXT("true") && Text != TEXT("false"))
	{
		return false;
	}
	bOutValue = Text == TEXT("true");
	return true;
}

bool TryParseInteger(const FString& Text, int64& OutValue)
{
	const std::string Utf8(TCHAR_TO_UTF8(*Text));
	char* End = nullptr;
	// errno is cleared first so a stale ERANGE cannot fail a good parse; strtoll sets ERANGE on
	// overflow, e.g. for "9223372036854775808".
	errno = 0;
	const long long Parsed = std::strtoll(Utf8.c_str(), &End, 10);
	// Empty text and trailing characters fail, e.g. "12abc" stops at 'a'; leading whitespace is
	// accepted by strtoll, so " 12" parses.
	if (Utf8.empty() || *End != '\0' || errno != 0)
	{
		return false;
	}
	OutValue = static_cast<int64>(Parsed);
	return true;
}

bool TryParseDouble(const FString& Text, double& OutValue)
{
	const std::string Utf8(TCHAR_TO_UTF8(*Text));
	char* End = nullptr;
	errno = 0;
	// strtod also accepts forms such as "1e3", "inf" and "nan", and sets ERANGE on overflow such
	// as "1e999".
	const double Parsed = std::strtod(Utf8.c_str(), &End);
	if (Utf8.empty() || *End != '\0' || errno != 0)
	{
		return false;
	}
	OutValue = Parsed;
	return true;
}

// Parses the text for the property and, when Container is given, stores it.
bool ApplyText(const FProperty& Property, void* Container, const FString& Text)
{
	// A null Container runs the same parse without storing anything, so IsValueText and
	// ValueFromText always agree.
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Property))
	{
		bool bValue = false;
		if (!TryParseBool(Text, bValue))
		{
			return false;
		}
		if (Container)
		{
			Bool->SetPropertyValue_InContainer(Container, bValue);
		}
		return true;
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(&Property))
	{
		if (Numeric->IsFloatingPoint())
		{
			double Value = 0.0;
			if (!TryParseDouble(Text, Value))
			{
				return false;
			}
			if (Container)
			{
				Numeric->SetFloatingPointPropertyValue(Property.ContainerPtrToValuePtr<void>(Container), Value);
			}
			return true;
		}
		int64 Value = 0;
		if (!TryParseInteger(Text, Value))
		{
			return false;
		}
		if (Container)
		{
			Numeric->SetIntPropertyValue(Property.ContainerPtrToValuePtr<void>(Container), Value);
		}
		return true;
	}
	// Strings and names take any text, including empty text.
	if (const FStrProperty* String = CastField<FStrProperty>(&Property))
	{
		if (Container)
		{
			String->SetPropertyValue_InContainer(Container, Text);
		}
		return true;
	}
	if (const FNameProperty* Name = CastField<FNameProperty>(&Property))
	{
		if (Container)
		{
			Name->SetPropertyValue_InContainer(Container, FName(*Text));
		}
		return true;
	}
	// Text, object and all other kinds cannot be set from text, though ValueToText shows some of
	// them.
	return false;
}
}

bool IsValueText(const FProperty& Property, const FString& Text)
{
	// A dry run with no container, so nothing is written.
	return ApplyText(Property, nullptr, Text);
}

bool ValueFromText(const FProperty& Property, void* Container, const FString& Text)
{
	return ApplyText(Property, Container, Text);
}
}
