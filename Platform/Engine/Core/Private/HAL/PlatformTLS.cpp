/*
 * Returns the kernel thread id of the calling thread, narrowed to 32 bits.
 */
#include "HAL/PlatformTLS.h"

#include <unistd.h>

uint32 FLinuxTLS::GetCurrentThreadId()
{
	return static_cast<uint32>(::gettid());
}
