// Copyright ZEV. All Rights Reserved.

// Paths between wide strings and the file system through UTF-8, and received strings in log lines.

#include <string>

#include <gtest/gtest.h>

#include "WeftaTextConversion.h"

namespace ZevWeftaCoreTests
{
namespace
{
using namespace ZevWeftaCore;

// Names as the file system holds them: the wide form of each must give back the same bytes, so
// that a path sent over the link names the same file on arrival.
TEST(TextConversion, EveryFileNameSurvivesTheWideForm)
{
	const struct
	{
		const char* Name;
		std::string Bytes;
		std::wstring Wide;
	} Cases[] = {
		{"ASCII", "/tmp/plain", L"/tmp/plain"},
		{"two-byte character", "/tmp/caf\xc3\xa9", L"/tmp/caf\u00e9"},
		{"character outside the basic plane", "/tmp/\xf0\x9d\x84\x9e", L"/tmp/\U0001D11E"},
		{"a byte that starts nothing", "/tmp/\xff", std::wstring(L"/tmp/") + wchar_t(0xDCFF)},
		{"an overlong slash", "/tmp/\xc0\xaf", std::wstring(L"/tmp/") + wchar_t(0xDCC0) + wchar_t(0xDCAF)},
		{"an encoded surrogate", "\xed\xa0\x80", std::wstring{wchar_t(0xDCED), wchar_t(0xDCA0), wchar_t(0xDC80)}},
		{"a sequence cut short", "a\xe2\x82", std::wstring{L'a', wchar_t(0xDCE2), wchar_t(0xDC82)}},
	};
	for (const auto& Case : Cases)
	{
		const std::wstring Wide = PathToWide(std::filesystem::path(Case.Bytes));
		EXPECT_EQ(Wide, Case.Wide) << Case.Name;
		const std::optional<std::filesystem::path> Back = WideToPath(Wide);
		ASSERT_TRUE(Back.has_value()) << Case.Name;
		EXPECT_EQ(Back->native(), Case.Bytes) << Case.Name;
	}
}

TEST(TextConversion, OnlyACharacterBeyondUnicodeHasNoFileName)
{
	EXPECT_FALSE(WideToPath(std::wstring(L"/tmp/") + static_cast<wchar_t>(0x110000)).has_value());
	const std::optional<std::filesystem::path> LoneSurrogate = WideToPath(std::wstring(1, wchar_t(0xD800)));
	ASSERT_TRUE(LoneSurrogate.has_value());
	EXPECT_EQ(LoneSurrogate->native(), "\xed\xa0\x80");
}

TEST(TextConversion, LogTextEscapesControlCharactersOnly)
{
	const struct
	{
		const char* Name;
		std::wstring Text;
		std::string Expected;
	} Cases[] = {
		{"plain", L"/tmp/caf\u00e9 \U0001D11E", "/tmp/caf\xc3\xa9 \xf0\x9d\x84\x9e"},
		{"line breaks and a tab", L"a\nb\rc\td", "a\\nb\\rc\\td"},
		{"NUL, escape and DEL", std::wstring(L"a\0b\x1b\x7f", 5), "a\\x00b\\x1b\\x7f"},
		{"a C1 control", L"a\u0085b", "a\\x85b"},
		{"a lone surrogate", std::wstring{L'a', wchar_t(0xDC80)}, "a\\udc80"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(ToLogText(Case.Text), Case.Expected) << Case.Name;
	}
	EXPECT_EQ(ToLogText(std::string_view("what()\nsays\x01", 12)), "what()\\nsays\\x01");
}
} // namespace
} // namespace ZevWeftaCoreTests
