/*
 * Wraps Linux environment variables and the online CPU count.
 */
#include "HAL/PlatformMisc.h"

#include "Containers/StringConv.h"

#include <cstdlib>
#include <unistd.h>

FString FLinuxPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = std::getenv(TCHAR_TO_UTF8(VariableName));
	// An unset variable and an empty one both give an empty string.
	return Value ? FString(Value) : FString();
}

void FLinuxPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	const FString Name(VariableName);
	// A null or empty value removes the variable instead of setting it to empty.
	if (!Value || !*Value)
	{
		unsetenv(TCHAR_TO_UTF8(*Name));
		return;
	}
	setenv(TCHAR_TO_UTF8(*Name), TCHAR_TO_UTF8(Value), 1);
}

int32 FLinuxPlatformMisc::NumberOfCores()
{
	const long Count = sysconf(_SC_NPROCESSORS_ONLN);
	return Count > 0 ? (int32)Count : 1;
}
