// The C interface over the C++ API; the library reaches libecal_core.so through the import
// library like every other consumer.

#include <ecal/ecal_core.h>
#include <ecal/ecal_defs.h>
#include <ecal/ecalc.h>

// Exports each wrapper from the shared library even when the build hides symbols by default.
#define ZEV_ECALC_API __attribute__((visibility("default")))

extern "C"
{
	// Passes the arguments straight through, so a C caller gets the C++ Initialize's own result
	// code.
	ZEV_ECALC_API int eCAL_Initialize(int argc_, char** argv_, const char* unit_name_, unsigned int components_)
	{
		return eCAL::Initialize(argc_, argv_, unit_name_, components_);
	}

	ZEV_ECALC_API int eCAL_Finalize(unsigned int components_)
	{
		return eCAL::Finalize(components_);
	}

	ZEV_ECALC_API int eCAL_IsInitialized(void)
	{
		// Maps the bool to 1 or 0 for C callers.
		return eCAL::IsInitialized() ? 1 : 0;
	}

	ZEV_ECALC_API const char* eCAL_GetVersionString(void)
	{
		return ECAL_VERSION;
	}

	ZEV_ECALC_API const char* eCAL_GetVersionDateString(void)
	{
		return ECAL_DATE;
	}

	// Any pointer may be null, and that part is then skipped; the result is always 0.
	ZEV_ECALC_API int eCAL_GetVersion(int* major_, int* minor_, int* patch_)
	{
		if (major_ != nullptr)
		{
			*major_ = ECAL_VERSION_MAJOR;
		}
		if (minor_ != nullptr)
		{
			*minor_ = ECAL_VERSION_MINOR;
		}
		if (patch_ != nullptr)
		{
			*patch_ = ECAL_VERSION_PATCH;
		}
		return 0;
	}
}
