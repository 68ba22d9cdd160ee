// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

/** Command line of the editor host. */
struct FEditorHostOptions
{
	/** The session's project folder; empty for a fresh temporary folder. */
	FString ProjectDir;
	/** Base topic of the link. */
	FString Topic = TEXT("Wefta");
	/** Longest wait for any one answer of the design application, in seconds. */
	double TimeoutSeconds = 20.0;
	/** Packing options sent with Update. */
	bool bWeld = false;
	bool bUnifiedMaterial = false;
};

/** Parses the command line; false (with the reason in OutError) when it is not valid. bOutHelp asks for the usage. */
bool ParseEditorHostOptions(int32 ArgumentCount, const char* const* Arguments, FEditorHostOptions& OutOptions,
	FString& OutError, bool& bOutHelp);

FString GetEditorHostUsage();
