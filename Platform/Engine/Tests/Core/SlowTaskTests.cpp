/*
 * Tests how FSlowTask works with FFeedbackContext: Initialize pushes the task on the context's
 * scope stack, Destroy or the destructor pops it, and the stack must unwind in reverse order of
 * opening. Every EnterProgressFrame call first completes the frame before it, so CompletedWork
 * runs one frame behind. A task built with the enable flag false leaves the context untouched. The
 * death tests cover a frame that overruns the total work, out-of-order closing, and use after
 * closing.
 */
#include "CoreMinimal.h"
#include "Misc/FeedbackContext.h"
#include "Misc/SlowTask.h"

#include <gtest/gtest.h>

// Slow tasks on a feedback context: frames of work, nesting, and the progress dialog that the
// first task asking for one opens and the last task to close shuts.

TEST(SlowTask, FramesCompleteTheWorkOfThePreviousFrame)
{
	FFeedbackContext Context;
	FSlowTask Task(3.0f, FText::FromString(TEXT("Creating GeometryCache")), true, Context);
	Task.Initialize();
	ASSERT_EQ(Context.GetScopeStack().Num(), 1);
	EXPECT_EQ(Context.GetScopeStack()[0], &Task);
	EXPECT_EQ(Task.GetCurrentMessage().ToString(), TEXT("Creating GeometryCache"));

	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Task.EnterProgressFrame(1.0f, FText());
		// On frame k the earlier k frames of 1 unit are complete, so CompletedWork reads 0, 1, 2
		// while the current frame's scope stays 1.
		EXPECT_EQ(Task.CompletedWork, float(Frame));
		EXPECT_EQ(Task.CurrentFrameScope, 1.0f);
		EXPECT_EQ(Task.GetCurrentMessage().ToString(), TEXT("Creating GeometryCache")) << "an empty frame text";
	}
	// A zero-sized frame closes the third frame without opening any work, so CompletedWork reaches
	// the full 3 and the frame text replaces the message.
	Task.EnterProgressFrame(0.0f, FText::FromString(TEXT("Done")));
	EXPECT_EQ(Task.CompletedWork, 3.0f);
	EXPECT_EQ(Task.GetCurrentMessage().ToString(), TEXT("Done"));

	Task.Destroy();
	EXPECT_TRUE(Context.GetScopeStack().IsEmpty());
}

TEST(SlowTask, TheDialogStaysUpUntilTheLastOpenTaskCloses)
{
	FFeedbackContext Context;
	{
		FSlowTask Outer(2.0f, FText(), true, Context);
		Outer.Initialize();
		// The outer task never calls MakeDialog, so no dialog is shown yet.
		EXPECT_FALSE(Context.IsSlowTaskDialogShown());
		{
			FSlowTask Inner(1.0f, FText(), true, Context);
			Inner.Initialize();
			Inner.MakeDialog(false, false);
			EXPECT_TRUE(Inner.IsDialogRequested());
			EXPECT_TRUE(Context.IsSlowTaskDialogShown());
			EXPECT_EQ(Context.GetScopeStack().Num(), 2);
		}
		EXPECT_EQ(Context.GetScopeStack().Num(), 1) << "the destructor closes the inner task";
		// The dialog opened by the inner task stays up while the outer task is open, even though
		// the outer task never requested it.
		EXPECT_TRUE(Context.IsSlowTaskDialogShown());
	}
	EXPECT_TRUE(Context.GetScopeStack().IsEmpty());
	EXPECT_FALSE(Context.IsSlowTaskDialogShown());
}

TEST(SlowTask, ADisabledTaskLeavesTheContextAlone)
{
	FFeedbackContext Context;
	// The third argument false disables the task, so none of the calls below push a scope or open
	// a dialog.
	FSlowTask Task(1.0f, FText(), false, Context);
	Task.Initialize();
	Task.MakeDialog();
	Task.EnterProgressFrame(1.0f);
	EXPECT_TRUE(Context.GetScopeStack().IsEmpty());
	EXPECT_FALSE(Context.IsSlowTaskDialogShown());
	Task.Destroy();
}

TEST(SlowTask, TheEditorsContextIsTheDefault)
{
	ASSERT_NE(GWarn, nullptr);
	FSlowTask Task(1.0f);
	Task.Initialize();
	ASSERT_FALSE(GWarn->GetScopeStack().IsEmpty());
	// The task sits on top of the global context's stack, and Destroy below has to pop it again.
	EXPECT_EQ(GWarn->GetScopeStack().Last(), &Task);
	Task.Destroy();
	EXPECT_TRUE(GWarn->GetScopeStack().IsEmpty());
}

TEST(SlowTaskDeathTest, MisuseFailsLoudly)
{
	// 1.5 plus 1.5 exceeds the total of 2, so the second frame stops with a message that gives all
	// three numbers.
	EXPECT_DEATH(
		{
			FFeedbackContext Context;
			FSlowTask Task(2.0f, FText(), true, Context);
			Task.Initialize();
			Task.EnterProgressFrame(1.5f);
			Task.EnterProgressFrame(1.5f);
		},
		"A slow task of 2 units of work enters a frame of 1.5 after 1.5");
	// Outer is closed while Inner, opened after it, is still on the stack.
	EXPECT_DEATH(
		{
			FFeedbackContext Context;
			FSlowTask Outer(1.0f, FText(), true, Context);
			FSlowTask Inner(1.0f, FText(), true, Context);
			Outer.Initialize();
			Inner.Initialize();
			Outer.Destroy();
		},
		"reverse order they opened");
	EXPECT_DEATH(
		{
			FFeedbackContext Context;
			FSlowTask Task(1.0f, FText(), true, Context);
			Task.Initialize();
			Task.Destroy();
			Task.EnterProgressFrame();
		},
		"after it closed");
}
