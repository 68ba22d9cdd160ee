#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Internationalization/Text.h"
#include "Misc/OutputDevice.h"

struct FSlowTask;

// The slow tasks open on a feedback context, outermost first.
using FSlowTaskStack = TArray<FSlowTask*>;

// Where long operations report their progress. The editor has no progress window here: the
// context keeps its open slow tasks and whether one of them asked for a dialog, for the host and
// tests to inspect. What is logged to it goes to the log.
class CORE_API FFeedbackContext : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	// Called when the first open slow task asks for a dialog, and when the last one closes.
	virtual void StartSlowTask(const FText& Task, bool bShowCancelButton = false);
	virtual void FinalizeSlowTask();

	FSlowTaskStack& GetScopeStack() { return ScopeStack; }
	const FSlowTaskStack& GetScopeStack() const { return ScopeStack; }
	// Whether a progress dialog is up: from StartSlowTask to FinalizeSlowTask.
	bool IsSlowTaskDialogShown() const { return bDialogShown; }

private:
	FSlowTaskStack ScopeStack;
	bool bDialogShown = false;
};
