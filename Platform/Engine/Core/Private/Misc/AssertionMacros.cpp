/*
 * Reports failed checks and ensures; both build one message from the kind, expression, file, line
 * and optional printf-style details. A failed check goes through EmitFatal and aborts; a failed
 * ensure is only logged as an error and execution continues.
 */
#include "Misc/AssertionMacros.h"

#include "CoreGlobals.h"
#include "Containers/UnrealString.h"
#include "Logging/FatalOutput.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// A failure while reporting a failure (for example a bad format in a checkf)
// is itself reported once; a third level gives up at once.
thread_local int32 GFailureDepth = 0;

FString DescribeFailure(const TCHAR* Kind, const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs)
{
	FString Message;
	// A null format counts as empty, so no detail line is added.
	UE::Core::Private::FormatPrintf(Message, Format ? Format : TEXT(""), Args, NumArgs);
	FString Text = FString::Printf(TEXT("%s: %s [File:%s] [Line: %d]"), Kind, *FString(Expr), *FString(File), Line);
	if (!Message.IsEmpty())
	{
		Text += TEXT("\n");
		Text += Message;
	}
	return Text;
}
} // namespace

void FDebug::CheckFailedArgs(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs)
{
	// Every path below aborts, so the count is never lowered; at the third level a raw stderr
	// write is used because formatting or the output devices may be what failed.
	if (++GFailureDepth > 2)
	{
		std::fprintf(
			stderr, "Assertion failed while reporting an assertion: %s [File:%s] [Line: %d]\n", Expr, File, Line);
		std::abort();
	}
	UE::Logging::Private::EmitFatal(LogOutputDevice.GetCategoryName(),
		DescribeFailure(TEXT("Assertion failed"), Expr, File, Line, Format, Args, NumArgs));
	std::abort();
}

void FDebug::EnsureFailedArgs(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs)
{
	// An ensure leaves the failure depth untouched, since it returns to the caller.
	const FString Text = DescribeFailure(TEXT("Ensure condition failed"), Expr, File, Line, Format, Args, NumArgs);
	FOutputDeviceRedirector::Get()->Serialize(*Text, ELogVerbosity::Error, LogOutputDevice.GetCategoryName());
}
