// Copyright ZEV. All Rights Reserved.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <memory>

namespace CLI
{
class App;
}

namespace ZevWeftaPrograms
{
/** Exit status of a program whose command line was not valid. */
inline constexpr int UsageErrorExitCode = 2;

/**
 * The command line of one of the link's programs. Every program describes its options the same
 * way: the help lists each option with its default, and a missing, malformed or out-of-range
 * value ends the program with one line that names the option, a hint to --help and exit status 2.
 * The parser stays behind this class, so that engine code, whose macros it would clash with,
 * can use it too.
 */
class FProgramCommandLine
{
public:
	FProgramCommandLine(const std::string& InProgramName, const std::string& Description);
	~FProgramCommandLine();

	FProgramCommandLine(const FProgramCommandLine&) = delete;
	FProgramCommandLine& operator=(const FProgramCommandLine&) = delete;

	/** --topic NAME: the link's base topic; an empty name is refused. */
	void AddTopic(std::string& Topic);
	/** --timeout SECONDS: a finite number of seconds greater than zero, fractions allowed. */
	void AddTimeout(double& Seconds, const std::string& Description);
	/** --weld and --unified-material: the packing options sent with Update. */
	void AddPackingFlags(bool& bWeld, bool& bUnifiedMaterial);

	void AddFlag(const std::string& Name, bool& bValue, const std::string& Description);
	/** A text that must not be empty. DefaultText, when given, is what the help says the default is. */
	void AddText(const std::string& Name, std::string& Value, const std::string& ValueName,
		const std::string& Description, const std::string& DefaultText = std::string());
	/** A whole number from Minimum to Maximum. */
	void AddWholeNumber(const std::string& Name, int64_t& Value, int64_t Minimum, int64_t Maximum,
		const std::string& ValueName, const std::string& Description, const std::string& DefaultText = std::string());

	/**
	 * Parses the arguments. Nothing when the program should go on; otherwise the exit status it
	 * should end with, after the help (0, on Out) or the reason the command line was refused (2,
	 * on Errors).
	 */
	std::optional<int> Parse(int ArgumentCount, const char* const* Arguments, std::ostream& Out, std::ostream& Errors);

private:
	std::string ProgramName;
	std::unique_ptr<CLI::App> App;
};

/**
 * A time-out in seconds as a duration to wait. Beyond about thirty years the wait is cut to that:
 * a clock's time point cannot hold much more, and no run of the programs lasts as long.
 */
std::chrono::nanoseconds ToWaitDuration(double Seconds);
} // namespace ZevWeftaPrograms
