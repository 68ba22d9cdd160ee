/*
 * Keeps each log category's runtime verbosity clamped between Fatal and the category's
 * compile-time ceiling, and turns printf-style log calls into formatted text for the output device
 * redirector. Fatal calls append the file and line, report through EmitFatal and then abort the
 * process.
 */
#include "Logging/LogCategory.h"

#include "Logging/LogMacros.h"
#include "Logging/FatalOutput.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdlib>

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	// Flag bits are masked off before naming the level; any other value gives "UnknownVerbosity".
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
		case ELogVerbosity::NoLogging:
			return TEXT("NoLogging");
		case ELogVerbosity::Fatal:
			return TEXT("Fatal");
		case ELogVerbosity::Error:
			return TEXT("Error");
		case ELogVerbosity::Warning:
			return TEXT("Warning");
		case ELogVerbosity::Display:
			return TEXT("Display");
		case ELogVerbosity::Log:
			return TEXT("Log");
		case ELogVerbosity::Verbose:
			return TEXT("Verbose");
		case ELogVerbosity::VeryVerbose:
			return TEXT("VeryVerbose");
		default:
			return TEXT("UnknownVerbosity");
	}
}

FLogCategoryBase::FLogCategoryBase(
	const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(ELogVerbosity::Fatal)
	, DefaultVerbosity(InDefaultVerbosity)
	, CompileTimeVerbosity(InCompileTimeVerbosity)
	, CategoryName(InCategoryName)
{
	// The default goes through SetVerbosity so the same clamping applies from construction onward.
	SetVerbosity(InDefaultVerbosity);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	// Example: asking for VeryVerbose in a category compiled with a Log ceiling stores Log; any
	// level below Fatal is raised to Fatal, so fatal messages cannot be silenced.
	uint8 Level = NewVerbosity & ELogVerbosity::VerbosityMask;
	if (Level > CompileTimeVerbosity)
	{
		Level = CompileTimeVerbosity;
	}
	if (Level < ELogVerbosity::Fatal)
	{
		Level = ELogVerbosity::Fatal;
	}
	// Relaxed order is enough because only the value itself is published, with no other data
	// depending on it.
	Verbosity.store(static_cast<ELogVerbosity::Type>(Level), std::memory_order_relaxed);
}

namespace UE::Logging::Private
{
void LogArgs(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs)
{
	FString Text;
	UE::Core::Private::FormatPrintf(Text, Format, Args, NumArgs);
	// No verbosity test is made here; the text is passed with its verbosity and category name to
	// the redirector.
	FOutputDeviceRedirector::Get()->Serialize(*Text, Verbosity, Category.GetCategoryName());
}

void LogFatalArgs(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs)
{
	FString Message;
	UE::Core::Private::FormatPrintf(Message, Format, Args, NumArgs);
	EmitFatal(
		Category.GetCategoryName(), FString::Printf(TEXT("%s [File:%s] [Line: %d]"), *Message, *FString(File), Line));
	// Never returns: the process ends right after the report.
	std::abort();
}
} // namespace UE::Logging::Private
