// Copyright ZEV. All Rights Reserved.

#pragma once

// The link carries paths as wide strings. The standard library converts between wide strings and
// file-system paths through the process's locale, and in the "C" locale of a program that never set
// one that fails for any character outside ASCII. These conversions go through UTF-8 instead; on a
// platform whose paths are wide strings they keep the string as it is.
//
// Received strings also reach the log: there every control character is escaped, so that one
// report stays one line whatever a peer sent.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ZevWeftaCore
{
/** The path a wide string names; nothing when it holds a character above U+10FFFF. */
std::optional<std::filesystem::path> WideToPath(const std::wstring& Wide);

/**
 * The wide string of a path. A byte of a name that is not UTF-8 becomes a lone surrogate from
 * U+DC80 to U+DCFF, which WideToPath turns back into the same byte.
 */
std::wstring PathToWide(const std::filesystem::path& Path);

/** C0 and C1 control characters and DEL. */
bool IsControlCharacter(uint32_t Char);
bool ContainsControlCharacter(const std::wstring& Text);

/** A received wide string for a log line: UTF-8, control characters and lone surrogates escaped (\n, \x7f, \ud800). */
std::string ToLogText(const std::wstring& Text);
/** Narrow text for a log line: control bytes escaped, everything else unchanged. */
std::string ToLogText(std::string_view Text);
} // namespace ZevWeftaCore
