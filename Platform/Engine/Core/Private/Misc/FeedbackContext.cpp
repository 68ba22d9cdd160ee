/*
 * Provides a single feedback context that GWarn points to. It forwards log lines to GLog and
 * records only whether a slow-task dialog is shown; StartSlowTask ignores its text and flag.
 */
#include "Misc/FeedbackContext.h"

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"

namespace
{
FFeedbackContext& DefaultFeedbackContext()
{
	// A function-local static is built on first use, so it already exists when GWarn's initializer
	// takes its address.
	static FFeedbackContext Context;
	return Context;
}
}

FFeedbackContext* GWarn = &DefaultFeedbackContext();

void FFeedbackContext::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	GLog->Serialize(V, Verbosity, Category);
}

void FFeedbackContext::StartSlowTask(const FText&, bool)
{
	bDialogShown = true;
}

void FFeedbackContext::FinalizeSlowTask()
{
	bDialogShown = false;
}
