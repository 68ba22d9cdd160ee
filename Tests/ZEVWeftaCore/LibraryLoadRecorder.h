// Copyright ZEV. All Rights Reserved.

#pragma once

#include <string>
#include <vector>

namespace ZevWeftaCoreTests
{
/**
 * The test program puts itself in front of the dynamic loader's dlopen, which the engine's
 * library loading and the middleware's delayed loading both call. It records what the process
 * asks for and can make a library look missing, without touching the plug-in folder that every
 * build of the tree shares.
 */
namespace LibraryLoadRecorder
{
/** The names and paths asked for since the last Reset, in order. */
std::vector<std::string> GetRequests();

/** Forgets the requests and makes every library available again. */
void Reset();

/** From now on, asking for a file of this name, by path or by bare name, fails as for a missing file. */
void MakeMissing(const std::string& FileName);
} // namespace LibraryLoadRecorder
} // namespace ZevWeftaCoreTests
