/*
 * Turns UE_LOG-style calls into a filter test on the category and then a call to LogArgs or
 * LogFatalArgs. The test happens at the call site, so the arguments are evaluated and packed only
 * when the line will be written. Logf and LogFatalf wrap each argument in an FPrintfArg and pass a
 * pointer and a count, so the exported functions themselves are not templates. The category macros
 * declare a distinct struct per category, derived from FLogCategory, together with one object of
 * it. A DECLARE_LOG_CATEGORY_EXTERN in a header needs a matching DEFINE_LOG_CATEGORY in one source
 * file.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"
#include "Misc/PrintfArg.h"

#include <array>

namespace UE::Logging::Private
{
CORE_API void LogArgs(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format,
	const UE::Core::Private::FPrintfArg* Args, int32 NumArgs);
[[noreturn]] CORE_API void LogFatalArgs(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line,
	const TCHAR* Format, const UE::Core::Private::FPrintfArg* Args, int32 NumArgs);

// FORCENOINLINE keeps the argument packing out of every call site. With no arguments the array has
// size zero and the value of data() is unspecified, so callees must go by NumArgs being 0.
template <typename... Types>
FORCENOINLINE void Logf(
	const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, const Types&... Args)
{
	// Arguments are converted in order, so the Nth FPrintfArg matches the Nth format specifier.
	const std::array<UE::Core::Private::FPrintfArg, sizeof...(Types)> ArgArray{UE::Core::Private::FPrintfArg(Args)...};
	LogArgs(Category, Verbosity, Format, ArgArray.data(), static_cast<int32>(sizeof...(Types)));
}

// Because the function is [[noreturn]], the compiler can treat code after a Fatal UE_LOG as
// unreachable.
template <typename... Types>
[[noreturn]] FORCENOINLINE void LogFatalf(
	const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const TCHAR* Format, const Types&... Args)
{
	const std::array<UE::Core::Private::FPrintfArg, sizeof...(Types)> ArgArray{UE::Core::Private::FPrintfArg(Args)...};
	LogFatalArgs(Category, File, Line, Format, ArgArray.data(), static_cast<int32>(sizeof...(Types)));
}
} // namespace UE::Logging::Private

// UE_LOG(LogTemp, Warning, TEXT("Value %d"), Value): formats like FString::Printf
// and sends the line to GLog unless the category suppresses the verbosity. Fatal
// is never suppressed and stops the process after the line is written.
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                                   \
	do                                                                                                                 \
	{                                                                                                                  \
		if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal)                                                \
		{                                                                                                              \
			::UE::Logging::Private::LogFatalf(CategoryName, __FILE__, __LINE__, Format __VA_OPT__(, ) __VA_ARGS__);    \
		}                                                                                                              \
		else if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                 \
		{                                                                                                              \
			::UE::Logging::Private::Logf(CategoryName, ELogVerbosity::Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);   \
		}                                                                                                              \
	} while (false)

// The condition is evaluated first, and the format arguments only when it holds and the category
// lets the verbosity through. The do/while(false) wrapper makes both macros act as one statement,
// even between an unbraced if and its else.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                       \
	do                                                                                                                 \
	{                                                                                                                  \
		if (Condition)                                                                                                 \
		{                                                                                                              \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                                        \
		}                                                                                                              \
	} while (false)

#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()
// Verbosity here is a bare enumerator name such as Warning, pasted after ELogVerbosity::;
// SetVerbosity limits the value that is actually stored.
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

// A category object of its own type, named CategoryName; Storage is extern or static.
#define UE_PRIVATE_LOG_CATEGORY(Storage, CategoryName, DefaultVerbosity, CompileTimeVerbosity)                         \
	Storage struct FLogCategory##CategoryName                                                                          \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FORCEINLINE FLogCategory##CategoryName()                                                                       \
			: FLogCategory(TEXT(#CategoryName))                                                                        \
		{                                                                                                              \
		}                                                                                                              \
	} CategoryName

// Declares the category type and an extern object of it. Exactly one source file must then use
// DEFINE_LOG_CATEGORY with the same name, or the link fails with an unresolved symbol.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
	UE_PRIVATE_LOG_CATEGORY(extern, CategoryName, DefaultVerbosity, CompileTimeVerbosity)

// Takes no verbosities because they are already part of the type made by
// DECLARE_LOG_CATEGORY_EXTERN.
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName

// Makes a static object per translation unit: each file that expands it gets its own category with
// its own run-time verbosity, so changing one leaves the others alone.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	UE_PRIVATE_LOG_CATEGORY(static, CategoryName, DefaultVerbosity, CompileTimeVerbosity)

#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)
