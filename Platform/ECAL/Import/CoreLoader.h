#pragma once

#include "../Shared/EcalCoreTable.h"

namespace ZevEcalImport
{
/**
 * The entry table of libecal_core.so. The library is taken from the process when already loaded
 * (the plug-in's start-up loads it from the plug-in folder), else loaded through the normal
 * search. When that fails, one line naming the caller, the library and the loader's reason goes
 * to stderr and the result is null; a later call tries again.
 */
const FZevEcalCoreTable* GetCoreTable(const char* CallerName);

/** The table once a call has loaded it, else null; never loads or reports. */
const FZevEcalCoreTable* GetLoadedCoreTable();
} // namespace ZevEcalImport
