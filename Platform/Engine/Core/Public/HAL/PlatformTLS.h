#pragma once

#include "CoreTypes.h"

// Thread identity of the platform layer.
struct CORE_API FLinuxTLS
{
	// The kernel's id of the calling thread.
	static uint32 GetCurrentThreadId();
};

typedef FLinuxTLS FPlatformTLS;
