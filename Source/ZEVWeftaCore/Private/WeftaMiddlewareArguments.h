// Copyright ZEV. All Rights Reserved.

#pragma once

#include <string>
#include <vector>

namespace ZevWeftaCore
{
/**
 * The argument vector Initialize hands to the middleware: the program name "eCAL", then one
 * "--ecal-set-config-key" and "section/key:value" pair per configuration override.
 */
ZEVWEFTACORE_API std::vector<std::string> GetMiddlewareArguments();
} // namespace ZevWeftaCore
