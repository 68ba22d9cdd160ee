/*
 * Filters log output per category. Each category holds its name, a run-time verbosity that one
 * thread may change while others read it, and the verbosity fixed at compile time. FLogCategory
 * only passes its two template levels on to the base constructor and also keeps the compile-time
 * level as a constant of its own type.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

// A log category: a name and the most verbose level it lets through.
struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(
		const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);
	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	[[nodiscard]] FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		// Flag bits such as BreakOnLog are masked off first, so Warning|BreakOnLog (0x83) is
		// tested as Warning (3); any level numerically above the stored one is more verbose and is
		// suppressed.
		return (VerbosityLevel & ELogVerbosity::VerbosityMask) > Verbosity.load(std::memory_order_relaxed);
	}

	[[nodiscard]] const FName& GetCategoryName() const { return CategoryName; }
	[[nodiscard]] ELogVerbosity::Type GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
	// Sets the level, limited to the category's compile-time level; Fatal always passes.
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	[[nodiscard]] ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }

private:
	std::atomic<ELogVerbosity::Type> Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
	FName CategoryName;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	FORCEINLINE explicit FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
