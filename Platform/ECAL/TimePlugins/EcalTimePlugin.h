#pragma once

// The interface of a time-provider plug-in (libecaltime-*.so): C functions the middleware
// resolves by name. Results are 0 on success and -1 on failure unless stated otherwise.

#define ZEV_ECALTIME_API extern "C" __attribute__((visibility("default")))

ZEV_ECALTIME_API int etime_initialize(void);
ZEV_ECALTIME_API int etime_finalize(void);

/** The provider's time in nanoseconds since the epoch. */
ZEV_ECALTIME_API long long etime_get_nanoseconds(void);
ZEV_ECALTIME_API int etime_set_nanoseconds(long long time_);

/** 1 when the provider's time is valid (synchronised with its source), else 0. */
ZEV_ECALTIME_API int etime_is_synchronized(void);

/** 1 when this process is the source of the time, else 0. */
ZEV_ECALTIME_API int etime_is_master(void);

ZEV_ECALTIME_API void etime_sleep_for_nanoseconds(long long duration_nsecs_);

/** An error code (0: none) and a message of at most max_len_ bytes including its terminator. */
ZEV_ECALTIME_API void etime_get_status(int* error_, char* status_message_, int max_len_);
