#pragma once

#include "CoreGlobals.h"
#include "CoreTypes.h"
#include "Internationalization/Text.h"
#include "Misc/FeedbackContext.h"

// Progress of a long operation on the game thread, in units of work: Initialize opens it on its
// feedback context, each EnterProgressFrame completes the previous frame and starts the next, and
// Destroy (or the destructor) closes it. Slow tasks nest and close in the reverse order they
// opened; a disabled task does nothing.
struct CORE_API FSlowTask
{
	FText DefaultMessage;
	// The text of the current frame.
	FText FrameMessage;
	float TotalAmountOfWork = 0.0f;
	// The work of the frames before the current one.
	float CompletedWork = 0.0f;
	// The work of the current frame.
	float CurrentFrameScope = 0.0f;

	FSlowTask(float InAmountOfWork, const FText& InDefaultMessage = FText(), bool bInEnabled = true,
		FFeedbackContext& InContext = *GWarn);
	~FSlowTask();
	FSlowTask(const FSlowTask&) = delete;
	FSlowTask& operator=(const FSlowTask&) = delete;

	void Initialize();
	void Destroy();
	// Asks for a progress dialog; the first task that asks opens it on the context.
	void MakeDialog(bool bShowCancelButton = false, bool bAllowInPIE = false);
	void EnterProgressFrame(float ExpectedWorkThisFrame = 1.0f, const FText& Text = FText());
	// The current frame's text, or the default text when it has none.
	const FText& GetCurrentMessage() const;

	bool IsEnabled() const { return bEnabled; }
	bool IsDialogRequested() const { return bDialogRequested; }

private:
	FFeedbackContext& Context;
	bool bEnabled = true;
	bool bOpen = false;
	bool bDestroyed = false;
	bool bDialogRequested = false;
};
