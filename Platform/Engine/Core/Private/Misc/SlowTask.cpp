/*
 * Tracks a piece of long-running work as a scope on its feedback context's stack: Initialize
 * pushes it and Destroy pops it, and the destructor also calls Destroy. Tasks must close in the
 * reverse order they opened. When the last open task closes while a dialog is shown, the context's
 * dialog is finalized.
 */
#include "Misc/SlowTask.h"

#include "CoreMinimal.h"

FSlowTask::FSlowTask(float InAmountOfWork, const FText& InDefaultMessage, bool bInEnabled, FFeedbackContext& InContext)
	: DefaultMessage(InDefaultMessage)
	, TotalAmountOfWork(InAmountOfWork)
	, Context(InContext)
	, bEnabled(bInEnabled)
{
}

FSlowTask::~FSlowTask()
{
	Destroy();
}

void FSlowTask::Initialize()
{
	checkf(!bDestroyed && !bOpen, TEXT("A slow task is initialised twice"));
	if (bEnabled)
	{
		Context.GetScopeStack().Add(this);
		bOpen = true;
	}
}

void FSlowTask::Destroy()
{
	// Calling Destroy again does nothing, so an explicit Destroy followed by the destructor is
	// harmless.
	if (bDestroyed)
	{
		return;
	}
	bDestroyed = true;
	if (!bOpen)
	{
		return;
	}
	FSlowTaskStack& Stack = Context.GetScopeStack();
	checkf(Stack.Num() > 0 && Stack.Last() == this, TEXT("Slow tasks must close in the reverse order they opened"));
	Stack.Pop();
	bOpen = false;
	if (Stack.Num() == 0 && Context.IsSlowTaskDialogShown())
	{
		Context.FinalizeSlowTask();
	}
}

void FSlowTask::MakeDialog(bool bShowCancelButton, bool bAllowInPIE)
{
	(void)bAllowInPIE;
	checkf(!bDestroyed, TEXT("A slow task asks for a dialog after it closed"));
	if (!bOpen)
	{
		return;
	}
	bDialogRequested = true;
	if (!Context.IsSlowTaskDialogShown())
	{
		Context.StartSlowTask(GetCurrentMessage(), bShowCancelButton);
	}
}

void FSlowTask::EnterProgressFrame(float ExpectedWorkThisFrame, const FText& Text)
{
	checkf(!bDestroyed, TEXT("A slow task enters a progress frame after it closed"));
	// The previous frame's share is counted as done only when the next frame begins.
	CompletedWork += CurrentFrameScope;
	checkf(CompletedWork + ExpectedWorkThisFrame <= TotalAmountOfWork * 1.01f,
		TEXT("A slow task of %g units of work enters a frame of %g after %g"), TotalAmountOfWork, ExpectedWorkThisFrame,
		CompletedWork);
	// Clamped to the work that remains: with 100 units total and 95 done, a frame of 5.5 passes
	// the check and becomes 5.
	CurrentFrameScope = FMath::Min(ExpectedWorkThisFrame, TotalAmountOfWork - CompletedWork);
	FrameMessage = Text;
}

const FText& FSlowTask::GetCurrentMessage() const
{
	return FrameMessage.IsEmpty() ? DefaultMessage : FrameMessage;
}
