#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FLinuxPlatformMisc
{
	// Empty when the variable is not set.
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	// An empty value removes the variable.
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);
	static int32 NumberOfCores();
	static const TCHAR* GetPathVarDelimiter() { return TEXT(":"); }
	static const TCHAR* GetDefaultPathSeparator() { return TEXT("/"); }
};

typedef FLinuxPlatformMisc FPlatformMisc;
