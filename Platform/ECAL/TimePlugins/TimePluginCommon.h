#pragma once

// What every time provider does alike; compiled into each provider's library.

namespace ZevEcalTime
{
/** Writes Error and Message to the caller's etime_get_status buffers, each only when given. */
void WriteStatus(int* OutError, char* OutMessage, int MaxLength, int Error, const char* Message);
} // namespace ZevEcalTime
