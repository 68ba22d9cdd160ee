#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
enum Type : uint8
{
	NoLogging = 0,
	// Always printed; the process stops after the message.
	Fatal,
	Error,
	Warning,
	Display,
	Log,
	Verbose,
	VeryVerbose,
	All = VeryVerbose,
	NumVerbosity,
	VerbosityMask = 0xf,
	SetColor = 0x40,
	BreakOnLog = 0x80,
};
} // namespace ELogVerbosity

// The verbosity's name as the log prints it ("Warning", "Display", ...).
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);
