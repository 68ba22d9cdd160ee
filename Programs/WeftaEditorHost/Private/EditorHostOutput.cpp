// Copyright ZEV. All Rights Reserved.

#include "EditorHostOutput.h"

#include <cstdio>

void HostPrint(const FString& Line)
{
	std::fputs(TCHAR_TO_UTF8(*Line), stdout);
	std::fputc('\n', stdout);
	// Flushing each line makes it appear at once, even when the standard output is a pipe.
	std::fflush(stdout);
}

void HostError(const FString& Line)
{
	std::fputs("WeftaEditorHost: ", stderr);
	std::fputs(TCHAR_TO_UTF8(*Line), stderr);
	std::fputc('\n', stderr);
	std::fflush(stderr);
}
