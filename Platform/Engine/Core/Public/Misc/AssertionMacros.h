/*
 * Provides the check, verify and ensure assertion macros and the FDebug functions they call on
 * failure. Each macro tests its expression inline, and only on failure calls FDebug. FDebug packs
 * any format arguments into an array of FPrintfArg and passes them to CheckFailedArgs or
 * EnsureFailedArgs. Checks never return after failing, while ensures return false and let the
 * caller carry on. The slow check variants never evaluate their condition, and verifySlow
 * evaluates its expression without testing it.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/PrintfArg.h"

#include <array>
#include <atomic>

#define DO_CHECK 1
#define DO_GUARD_SLOW 0
#define DO_ENSURE 1

// A failed check reports the expression, file, line and message to the log and
// to stderr, then aborts the process. A failed ensure reports and carries on.
struct FDebug
{
	// The [[noreturn]] attribute lets the compiler treat code after a failed check as unreachable.
	[[noreturn]] static CORE_API void CheckFailedArgs(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
		const TCHAR* Format, const UE::Core::Private::FPrintfArg* Args, int32 NumArgs);
	static CORE_API void EnsureFailedArgs(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
		const UE::Core::Private::FPrintfArg* Args, int32 NumArgs);

	// Wraps each argument in FPrintfArg inside a std::array sized by the argument count, then
	// hands over its data and count. The array lives in this frame, which CheckFailedArgs never
	// returns to.
	template <typename... Types>
	[[noreturn]] static FORCENOINLINE void AssertFailed(
		const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, const Types&... Args)
	{
		const std::array<UE::Core::Private::FPrintfArg, sizeof...(Types)> ArgArray{
			UE::Core::Private::FPrintfArg(Args)...};
		CheckFailedArgs(Expr, File, Line, Format, ArgArray.data(), static_cast<int32>(sizeof...(Types)));
	}

	// Overload for a check with no message: it passes an empty format and no arguments.
	[[noreturn]] static FORCENOINLINE void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
	{
		CheckFailedArgs(Expr, File, Line, u"", nullptr, 0);
	}

	// Packs arguments the same way as AssertFailed, but returns, so the enclosing ensure can
	// evaluate to false.
	template <typename... Types>
	static FORCENOINLINE void EnsureFailed(
		const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, const Types&... Args)
	{
		const std::array<UE::Core::Private::FPrintfArg, sizeof...(Types)> ArgArray{
			UE::Core::Private::FPrintfArg(Args)...};
		EnsureFailedArgs(Expr, File, Line, Format, ArgArray.data(), static_cast<int32>(sizeof...(Types)));
	}

	static FORCENOINLINE void EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
	{
		EnsureFailedArgs(Expr, File, Line, u"", nullptr, 0);
	}
};

// __builtin_expect marks failure as unlikely, keeping the passing path as the fall-through. The
// do/while(false) wrapper makes the macro a single statement, so it works after an unbraced if.
// __VA_OPT__ adds the comma only when a format is given, which selects between the two
// AssertFailed overloads.
#define UE_CHECK_IMPL(Expr, ...)                                                                                       \
	do                                                                                                                 \
	{                                                                                                                  \
		if (__builtin_expect(!(Expr), 0))                                                                              \
		{                                                                                                              \
			FDebug::AssertFailed(#Expr, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__);                                \
		}                                                                                                              \
	} while (false)

#define check(Expr) UE_CHECK_IMPL(Expr)
#define checkf(Expr, Format, ...) UE_CHECK_IMPL(Expr, Format __VA_OPT__(, ) __VA_ARGS__)
// verify behaves exactly like check here: the expression is always evaluated and always tested.
#define verify(Expr) UE_CHECK_IMPL(Expr)
#define verifyf(Expr, Format, ...) UE_CHECK_IMPL(Expr, Format __VA_OPT__(, ) __VA_ARGS__)
#define checkNoEntry() checkf(false, TEXT("Enclosing block should never be called"))
#define unimplemented() checkf(false, TEXT("Unimplemented function called"))
// Runs Code unconditionally, wrapped as one statement.
#define checkCode(Code)                                                                                                \
	do                                                                                                                 \
	{                                                                                                                  \
		Code;                                                                                                          \
	} while (false)

// The slow checks are compiled out, as in the engine's development builds; the
// expression is still compiled but never evaluated.
#define checkSlow(Expr)                                                                                                \
	do                                                                                                                 \
	{                                                                                                                  \
		if (false)                                                                                                     \
		{                                                                                                              \
			(void)(Expr);                                                                                              \
		}                                                                                                              \
	} while (false)
// Drops the format and its arguments, which are never evaluated either.
#define checkfSlow(Expr, Format, ...) checkSlow(Expr)
// Evaluates Expr for its side effects but never tests the result.
#define verifySlow(Expr)                                                                                               \
	do                                                                                                                 \
	{                                                                                                                  \
		(void)(Expr);                                                                                                  \
	} while (false)

// ensure reports the first failure of each call site (ensureAlways every failure)
// and evaluates to the condition.
#define UE_ENSURE_IMPL(bAlways, Expr, ...)                                                                             \
	(__builtin_expect(!!(Expr), 1) || [&]() -> bool {                                                                  \
		static std::atomic<bool> bEnsureReported{false};                                                               \
		if ((bAlways) || !bEnsureReported.exchange(true))                                                              \
		{                                                                                                              \
			FDebug::EnsureFailed(#Expr, __FILE__, __LINE__ __VA_OPT__(, ) __VA_ARGS__);                                \
		}                                                                                                              \
		return false;                                                                                                  \
	}())

// When Expr is true, the || short-circuits and nothing else runs. Otherwise the lambda is called.
// Each macro expansion creates its own lambda type, so each expansion has its own static flag.
// exchange(true) returns the old value, so only the first failure is reported, even when threads
// fail at once. The lambda returns false, so if (ensure(Ptr)) works as a guard.
#define ensure(Expr) UE_ENSURE_IMPL(false, Expr)
#define ensureMsgf(Expr, Format, ...) UE_ENSURE_IMPL(false, Expr, Format __VA_OPT__(, ) __VA_ARGS__)
// Passing true skips the flag, so every failure at this site is reported.
#define ensureAlways(Expr) UE_ENSURE_IMPL(true, Expr)
#define ensureAlwaysMsgf(Expr, Format, ...) UE_ENSURE_IMPL(true, Expr, Format __VA_OPT__(, ) __VA_ARGS__)
