// Copyright ZEV. All Rights Reserved.

#include "WeftaEncodingDetail.h"
#include "WeftaUnicode.h"

namespace ZevWeftaCore
{
namespace
{
using namespace Unicode;

// A peer's wide strings are UTF-16 code units that need not be valid UTF-16 (a Windows file name
// may hold a surrogate without its partner). Such a unit travels as itself, so that what arrives
// goes back unchanged; only a character that no code unit can hold fails.
std::vector<uint16_t> ToUtf16(const std::wstring& Value)
{
	std::vector<uint16_t> Units;
	Units.reserve(Value.size());
	for (const wchar_t Char : Value)
	{
		if constexpr (sizeof(wchar_t) == 2)
		{
			Units.push_back(static_cast<uint16_t>(Char));
			continue;
		}
		const uint32_t CodePoint = static_cast<uint32_t>(Char);
		if (CodePoint > LastCodePoint)
		{
			throw cereal::Exception(
				"Failed to write wide string: character " + std::to_string(CodePoint) + " has no UTF-16 encoding");
		}
		if (CodePoint < FirstSupplementary)
		{
			Units.push_back(static_cast<uint16_t>(CodePoint));
		}
		else
		{
			Units.push_back(HighSurrogateOf(CodePoint));
			Units.push_back(LowSurrogateOf(CodePoint));
		}
	}
	return Units;
}

// A pair becomes one character; a surrogate without its partner stays the code unit it is.
std::wstring FromUtf16(const std::vector<uint16_t>& Units)
{
	std::wstring Value;
	Value.reserve(Units.size());
	for (std::size_t Index = 0; Index < Units.size(); ++Index)
	{
		const uint32_t Unit = Units[Index];
		if constexpr (sizeof(wchar_t) == 2)
		{
			Value.push_back(static_cast<wchar_t>(Unit));
			continue;
		}
		if (IsHighSurrogate(Unit) && Index + 1 < Units.size() && IsLowSurrogate(Units[Index + 1]))
		{
			Value.push_back(static_cast<wchar_t>(CombineSurrogates(Unit, Units[++Index])));
		}
		else
		{
			Value.push_back(static_cast<wchar_t>(Unit));
		}
	}
	return Value;
}
} // namespace

void Write(cereal::BinaryOutputArchive& Archive, const std::string& Value)
{
	EncodingDetail::WriteSequence(Archive, Value);
}

void Read(cereal::BinaryInputArchive& Archive, std::string& Value)
{
	EncodingDetail::ReadSequence(Archive, Value);
}

// The wire always carries UTF-16 code units, whatever the width of wchar_t on this platform.
void Write(cereal::BinaryOutputArchive& Archive, const std::wstring& Value)
{
	EncodingDetail::WriteSequence(Archive, ToUtf16(Value));
}

void Read(cereal::BinaryInputArchive& Archive, std::wstring& Value)
{
	std::vector<uint16_t> Units;
	EncodingDetail::ReadSequence(Archive, Units);
	Value = FromUtf16(Units);
}
} // namespace ZevWeftaCore
