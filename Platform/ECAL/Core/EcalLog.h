#pragma once

#include <string>

namespace ZevEcal
{
// Writes one line "eCAL: <Message>" to the standard error stream.
void LogError(const std::string& Message);
} // namespace ZevEcal
