// Copyright ZEV. All Rights Reserved.

// The stand-in editor as a command-line program: starts the engine on a project with the ZEVWefta
// plug-in, runs a script of user actions in the Wefta editor window against the design
// application, saves the run's changed packages, prints what it did and shuts everything down (or
// lists the project's saved assets). Exit status: 0 when the script ran to its end, 1 when an
// action failed or timed out, 2 for a bad command line.

#include "CoreMinimal.h"
#include "EditorHostAction.h"
#include "EditorHostOptions.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "ProjectAssets.h"

#include <csignal>
#include <iostream>
#include <optional>

namespace
{
static_assert(std::atomic<bool>::is_always_lock_free, "the interruption flag is set from a signal handler");

extern "C" void OnStopSignal(int)
{
	FEditorHostSession::bInterrupted.store(true);
}
}

int main(int ArgumentCount, char** Arguments)
{
	FEditorHostOptions Options;
	if (const std::optional<int32> ExitCode =
			ParseEditorHostOptions(ArgumentCount, Arguments, Options, std::cout, std::cerr))
	{
		return *ExitCode;
	}

	std::signal(SIGINT, OnStopSignal);
	std::signal(SIGTERM, OnStopSignal);

	bool bStarted = false;
	bool bSucceeded = false;
	{
		FEditorHostSession Session(Options);
		bStarted = Session.Start();
		if (bStarted && Options.bListAssets)
		{
			bSucceeded = ListProjectAssets(Session.GetProjectDir());
		}
		else if (bStarted)
		{
			FEditorHostScript Script;
			FString Unused;
			// The command line's script was read once already; the default script is the program's own.
			const bool bParsed =
				ParseScript(Options.Script.IsEmpty() ? FString(DefaultScriptText) : Options.Script, Script, Unused);
			checkf(bParsed, TEXT("%s"), *Unused);
			bSucceeded = RunScript(Session, Script);
			// What the run changed is kept, as the editor asks to on closing, also after a failure.
			bSucceeded &= SaveDirtyPackages();
		}
		if (FEditorHostSession::bInterrupted)
		{
			HostError(TEXT("interrupted"));
		}
		Session.Stop();
	}
	if (!bStarted)
	{
		HostPrint(TEXT("Editor did not start"));
	}
	else
	{
		HostPrint(bSucceeded ? TEXT("Editor closed") : TEXT("Editor closed after a failure"));
	}
	return bSucceeded ? 0 : 1;
}
