// Copyright ZEV. All Rights Reserved.

#pragma once

namespace ZevWeftaCore
{
/**
 * Initialises the middleware with the link's fixed configuration (shared memory on this machine
 * only) and returns the middleware's result code unchanged. Call once before any endpoint is
 * created.
 */
ZEVWEFTACORE_API int Initialize();

/** Finalises the middleware components that Initialize started; returns the middleware's result. */
ZEVWEFTACORE_API int Finalize();
} // namespace ZevWeftaCore
