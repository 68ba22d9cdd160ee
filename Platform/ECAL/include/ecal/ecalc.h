#pragma once

// The middleware's C interface (libecal_core_c.so): initialisation and version.

#ifdef __cplusplus
extern "C"
{
#endif

	/** Same as eCAL::Initialize: 0 on success, 1 when already initialised, -1 on failure. */
	int eCAL_Initialize(int argc_, char** argv_, const char* unit_name_, unsigned int components_);

	/** Same as eCAL::Finalize: 0 on success, 1 when not initialised. */
	int eCAL_Finalize(unsigned int components_);

	/** 1 when initialised, else 0. */
	int eCAL_IsInitialized(void);

	const char* eCAL_GetVersionString(void);
	const char* eCAL_GetVersionDateString(void);

	/** Writes the version's parts where the pointers are not null; returns 0. */
	int eCAL_GetVersion(int* major_, int* minor_, int* patch_);

#ifdef __cplusplus
}
#endif
