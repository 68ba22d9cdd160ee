/*
 * Tests logging and assertion macros by attaching a capturing output device to GLog.
 * LogCaptureTest adds the device in SetUp and removes it in TearDown, so each line logged during a
 * test lands in Capture.Lines with its text, verbosity and category, in arrival order. The cases
 * cover formatting, per-category verbosity, logging from many threads, ensure reporting, and the
 * messages of failed checks and fatal logs.
 */
#include "CoreMinimal.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// The category's default verbosity is Log, so Verbose and VeryVerbose lines are dropped unless a
// test raises the level.
DEFINE_LOG_CATEGORY_STATIC(LogWeftaTest, Log, All);

namespace
{
struct FCapturedLine
{
	FString Text;
	ELogVerbosity::Type Verbosity;
	FName Category;
};

class FCaptureDevice : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		// Receives the bare formatted message without prefixes, which is why tests compare Text to
		// the plain message.
		Lines.Add({FString(V), Verbosity, Category});
	}

	TArray<FCapturedLine> Lines;
};

class LogCaptureTest : public ::testing::Test
{
protected:
	// GLog is process-wide and Capture lives in the fixture, so the device must be removed in
	// TearDown before the fixture goes away.
	void SetUp() override { GLog->AddOutputDevice(&Capture); }
	void TearDown() override { GLog->RemoveOutputDevice(&Capture); }

	FCaptureDevice Capture;
};
} // namespace

TEST_F(LogCaptureTest, LinesReachAnAddedDeviceWithCategoryAndVerbosity)
{
	UE_LOG(LogWeftaTest, Warning, TEXT("Mesh %s has %d triangles"), TEXT("Shirt"), 12);
	UE_LOG(LogTemp, Display, TEXT("plain"));
	ASSERT_EQ(Capture.Lines.Num(), 2);
	EXPECT_TRUE(Capture.Lines[0].Text.Equals(TEXT("Mesh Shirt has 12 triangles")));
	EXPECT_EQ(Capture.Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_EQ(Capture.Lines[0].Category, FName(TEXT("LogWeftaTest")));
	EXPECT_EQ(Capture.Lines[1].Category, FName(TEXT("LogTemp")));
	EXPECT_EQ(Capture.Lines[1].Verbosity, ELogVerbosity::Display);

	// After removal the device stops receiving lines, so the Error below leaves the count at 2.
	GLog->RemoveOutputDevice(&Capture);
	UE_LOG(LogTemp, Error, TEXT("not captured"));
	EXPECT_EQ(Capture.Lines.Num(), 2);
}

TEST_F(LogCaptureTest, LinesFromManyThreadsArriveWhole)
{
	constexpr int32 NumThreads = 4;
	constexpr int32 LinesPerThread = 200;
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < NumThreads; ++ThreadIndex)
	{
		Threads.emplace_back([ThreadIndex] {
			for (int32 Line = 0; Line < LinesPerThread; ++Line)
			{
				// Names made concurrently must agree across threads.
				const FName Name(*FString::Printf(TEXT("WeftaThreadName_%d"), Line));
				// Suppressed at Log verbosity, so exactly NumThreads * LinesPerThread = 800 lines
				// arrive.
				UE_LOG(LogWeftaTest, Verbose, TEXT("suppressed"));
				UE_LOG(LogWeftaTest, Log, TEXT("%d:%d:%s"), ThreadIndex, Line, *Name.ToString());
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	ASSERT_EQ(Capture.Lines.Num(), NumThreads * LinesPerThread);
	for (const FCapturedLine& Line : Capture.Lines)
	{
		TArray<FString> Parts;
		ASSERT_EQ(Line.Text.ParseIntoArray(Parts, TEXT(":")), 3);
		// Each line reads thread:line:name, and the name must end in the same line number. A torn
		// or interleaved line would fail the split into three parts or this match.
		EXPECT_TRUE(Parts[2].Equals(FString::Printf(TEXT("WeftaThreadName_%s"), *Parts[1])));
	}
	// FName ignores case, so both spellings name the same entry.
	EXPECT_EQ(FName(TEXT("weftathreadname_7")), FName(TEXT("WeftaThreadName_7")));
}

TEST_F(LogCaptureTest, VerbosityAboveTheCategoryLevelIsSuppressed)
{
	UE_LOG(LogWeftaTest, Verbose, TEXT("hidden"));
	UE_LOG(LogWeftaTest, Log, TEXT("shown"));
	ASSERT_EQ(Capture.Lines.Num(), 1);
	EXPECT_TRUE(Capture.Lines[0].Text.Equals(TEXT("shown")));

	LogWeftaTest.SetVerbosity(ELogVerbosity::VeryVerbose);
	UE_LOG(LogWeftaTest, VeryVerbose, TEXT("now shown"));
	// At Warning, Log lines are hidden, but an Error passed through UE_CLOG with a true condition
	// still appears.
	LogWeftaTest.SetVerbosity(ELogVerbosity::Warning);
	UE_LOG(LogWeftaTest, Log, TEXT("hidden again"));
	UE_CLOG(true, LogWeftaTest, Error, TEXT("conditional"));
	UE_CLOG(false, LogWeftaTest, Error, TEXT("not logged"));
	// The category is static and shared by later tests, so its level is restored to Log.
	LogWeftaTest.SetVerbosity(ELogVerbosity::Log);
	ASSERT_EQ(Capture.Lines.Num(), 3);
	EXPECT_TRUE(Capture.Lines[1].Text.Equals(TEXT("now shown")));
	EXPECT_TRUE(Capture.Lines[2].Text.Equals(TEXT("conditional")));
}

TEST_F(LogCaptureTest, EnsureReportsOncePerCallSiteAndReturnsTheCondition)
{
	int32 Failures = 0;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// ensureMsgf returns the condition, so all three iterations count as failures. Only the
		// first failure at this call site is logged, with Index 0.
		if (!ensureMsgf(Index < 0, TEXT("Index %d"), Index))
		{
			++Failures;
		}
	}
	EXPECT_EQ(Failures, 3);
	ASSERT_EQ(Capture.Lines.Num(), 1);
	EXPECT_EQ(Capture.Lines[0].Verbosity, ELogVerbosity::Error);
	EXPECT_TRUE(Capture.Lines[0].Text.Contains(TEXT("Ensure condition failed: Index < 0")));
	EXPECT_TRUE(Capture.Lines[0].Text.Contains(TEXT("Index 0")));

	for (int32 Index = 0; Index < 2; ++Index)
	{
		// ensureAlways logs every failure, adding two lines for a total of 3.
		ensureAlways(Index > 5);
	}
	EXPECT_EQ(Capture.Lines.Num(), 3);
	// A passing ensure returns true and logs nothing.
	EXPECT_TRUE(ensure(true));
	EXPECT_EQ(Capture.Lines.Num(), 3);
}

TEST(AssertionDeathTest, FailedChecksStopWithExpressionFileAndMessage)
{
	const int32 Count = 3;
	// The message carries the expression, the file and line in brackets, and then the formatted
	// text on a new line.
	EXPECT_DEATH(checkf(Count == 4, TEXT("Expected %d meshes for %s"), 4, TEXT("Avatar")),
		"Assertion failed: Count == 4 \\[File:.*LogAssertTests.cpp\\] \\[Line: [0-9]+\\]\nExpected 4 meshes for "
		"Avatar");
	EXPECT_DEATH(check(Count < 0), "Assertion failed: Count < 0");
	EXPECT_DEATH(verify(Count == 0), "Assertion failed: Count == 0");
	EXPECT_DEATH(checkNoEntry(), "Enclosing block should never be called");
	EXPECT_DEATH(UE_LOG(LogWeftaTest, Fatal, TEXT("Cannot go on: %d"), 7), "LogWeftaTest: Fatal: Cannot go on: 7");
}

TEST(AssertionDeathTest, FailureReachesStderrWithoutTheConsoleDevice)
{
	// Even with the console device removed from GLog, the failure text still reaches stderr, where
	// EXPECT_DEATH looks for it.
	EXPECT_DEATH(
		{
			GLog->RemoveOutputDevice(FOutputDeviceRedirector::GetConsoleOutputDevice());
			checkf(false, TEXT("still visible"));
		},
		"still visible");
}

TEST(AssertionTest, PassingChecksEvaluateOnceAndSlowChecksNotAtAll)
{
	int32 Evaluations = 0;
	// check and verify evaluate their expressions exactly once. checkSlow's expression is not
	// evaluated at all, otherwise Evaluations would reach 3.
	check(++Evaluations == 1);
	verify(++Evaluations == 2);
	checkSlow(++Evaluations == 100);
	EXPECT_EQ(Evaluations, 2);
}
