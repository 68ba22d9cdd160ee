// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

#include <optional>
#include <ostream>

/** Command line of the editor host. */
struct FEditorHostOptions
{
	/** The session's project folder, absolute; empty for a fresh temporary folder. */
	FString ProjectDir;
	/** Keep the fresh temporary project folder after the run instead of removing it. */
	bool bKeepProject = false;
	/** Longest wait for any one answer of the design application, in seconds. */
	double TimeoutSeconds = 20.0;
	/** The script's actions as the command line gave them; the default script when empty. */
	FString Script;
	/** List the assets saved in the project folder by loading them, instead of running the script. */
	bool bListAssets = false;
};

/**
 * Parses the command line into Options; a relative --project is taken from the current folder.
 * Nothing when the host should run; otherwise the exit status to end with, after the help (on
 * Out) or why the command line was refused (on Errors).
 */
std::optional<int32> ParseEditorHostOptions(int32 ArgumentCount, const char* const* Arguments,
	FEditorHostOptions& OutOptions, std::ostream& Out, std::ostream& Errors);
