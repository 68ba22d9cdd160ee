// Copyright ZEV. All Rights Reserved.

#include "WeftaCommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace ZevWeftaPrograms
{
namespace
{
// Builds the programs' command lines on CLI11. FProgramCommandLine owns a CLI::App with a help
// formatter that puts each default after its description. Its Add methods register options whose
// validators parse the text themselves and word their own refusals. Parse prints help or a
// reworded error and returns an exit code, or returns nothing when the program should go on.
// ToWaitDuration bounds the seconds before converting them to nanoseconds.
constexpr double LongestWaitSeconds = 1.0e9;

/** The whole text as a number, or nothing: no leading or trailing characters, no overflow. */
std::optional<double> ParseSeconds(const std::string& Text)
{
	// strtod would skip leading spaces on its own, so they are refused here to make the whole text
	// the number.
	if (Text.empty() || std::isspace(static_cast<unsigned char>(Text.front())))
	{
		return std::nullopt;
	}
	char* End = nullptr;
	errno = 0;
	const double Value = std::strtod(Text.c_str(), &End);
	// An End short of the text's end means trailing characters, so "5s" stops at 's'. ERANGE
	// catches out-of-range text such as "1e999".
	if (End != Text.c_str() + Text.size() || errno == ERANGE)
	{
		return std::nullopt;
	}
	return Value;
}

std::optional<int64_t> ParseWholeNumber(const std::string& Text)
{
	int64_t Value = 0;
	// from_chars accepts no leading space or plus sign, so " 5" and "+5" fail, and text beyond
	// int64 gives result_out_of_range.
	const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
	{
		return std::nullopt;
	}
	return Value;
}

/**
 * The parser's reason in the words of our other messages where it has words of its own: a value
 * that is missing, an option given twice.
 */
std::string DescribeUsageError(const std::string& Reason)
{
	// A reason matched by none of these patterns is returned unchanged. For example, "--topic: 1
	// required NAME missing" becomes "--topic needs a value (NAME)".
	static const std::regex Missing(R"(^(-[^:]*): \d+ required (\S+) missing$)");
	// Raised under the Throw policy the constructor sets, when an option is given twice.
	static const std::regex Repeated(R"(^(-[^:]*): At Most \d+ required but received \d+$)");
	static const std::regex Unexpected(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
	std::smatch Match;
	if (std::regex_match(Reason, Match, Missing))
	{
		return Match[1].str() + " needs a value (" + Match[2].str() + ")";
	}
	if (std::regex_match(Reason, Match, Repeated))
	{
		return Match[1].str() + " is given more than once";
	}
	if (std::regex_match(Reason, Match, Unexpected))
	{
		return "unexpected argument " + Match[1].str();
	}
	return Reason;
}

/** Help that shows every option's default the same way, after its description. */
class FHelpFormatter : public CLI::Formatter
{
public:
	FHelpFormatter()
	{
		column_width(28);
		label("REQUIRED", "required");
	}

	std::string make_option_desc(const CLI::Option* Option) const override
	{
		std::string Description = Option->get_description();
		// Empty for flags, because AddFlag clears their default, so no "(default: )" is added.
		if (!Option->get_default_str().empty())
		{
			Description += " (default: " + Option->get_default_str() + ")";
		}
		return Description;
	}

	// The default is part of the description; the option's column shows only its value's name.
	std::string make_option_opts(const CLI::Option* Option) const override
	{
		// A type size of 0 marks a flag, which takes no value and so shows no value name.
		if (Option->get_type_size() == 0)
		{
			return std::string();
		}
		return " " + Option->get_type_name();
	}
};
} // namespace

FProgramCommandLine::FProgramCommandLine(const std::string& InProgramName, const std::string& Description)
	: ProgramName(InProgramName)
	, App(std::make_unique<CLI::App>(Description, InProgramName))
{
	App->formatter(std::make_shared<FHelpFormatter>());
	App->set_help_flag("-h,--help", "show these options and exit");
	// Captures each bound variable's starting value as the default shown in help.
	App->option_defaults()->always_capture_default();
	// Every option of ours is given once; a repeated one is a mistake, not a list.
	App->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

FProgramCommandLine::~FProgramCommandLine() = default;

void FProgramCommandLine::AddTopic(std::string& Topic)
{
	AddText("--topic", Topic, "NAME", "base topic of the link");
}

void FProgramCommandLine::AddTimeout(double& Seconds, const std::string& Description)
{
	App->add_option("--timeout", Seconds, Description)
		->type_name("SECONDS")
		->check(CLI::Validator(
			[](const std::string& Value) {
		const std::optional<double> Parsed = ParseSeconds(Value);
		// The test !(x > 0.0) refuses zero, negatives and NaN. "inf" parses but is refused as not
		// finite.
		if (!Parsed || !std::isfinite(*Parsed) || !(*Parsed > 0.0))
		{
			return "'" + Value + "' is not a number of seconds greater than 0";
		}
		return std::string();
			},
			"", "positive seconds"));
}

void FProgramCommandLine::AddPackingFlags(bool& bWeld, bool& bUnifiedMaterial)
{
	AddFlag("--weld", bWeld, "ask for welded vertices");
	AddFlag("--unified-material", bUnifiedMaterial, "ask for one material for all surfaces");
}

void FProgramCommandLine::AddFlag(const std::string& Name, bool& bValue, const std::string& Description)
{
	// A flag's default is that it is not given; the help has nothing to add to that.
	App->add_flag(Name, bValue, Description)->default_str("");
}

void FProgramCommandLine::AddText(const std::string& Name, std::string& Value, const std::string& ValueName,
	const std::string& Description, const std::string& DefaultText)
{
	CLI::Option* Option = App->add_option(Name, Value, Description)
							  ->type_name(ValueName)
							  ->check(CLI::Validator(
								  [](const std::string& Text) {
		// Refuses an empty value such as --topic="". An option that is not given keeps its
		// variable's value.
		return Text.empty() ? std::string("must not be empty") : std::string();
								  },
								  "", "not empty"));
	// Overrides the captured default only when text is given. Otherwise help shows the variable's
	// starting value, or nothing when that is empty.
	if (!DefaultText.empty())
	{
		Option->default_str(DefaultText);
	}
}

void FProgramCommandLine::AddWholeNumber(const std::string& Name, int64_t& Value, int64_t Minimum, int64_t Maximum,
	const std::string& ValueName, const std::string& Description, const std::string& DefaultText)
{
	const std::string Range = std::to_string(Minimum) + " to " + std::to_string(Maximum);
	CLI::Option* Option = App->add_option(Name, Value, Description)
							  ->type_name(ValueName)
							  ->check(CLI::Validator(
								  [Minimum, Maximum, Range](const std::string& Text) {
		const std::optional<int64_t> Parsed = ParseWholeNumber(Text);
		// Both bounds are inclusive: with 1 to 100, the values 1 and 100 pass, and 0 and 101 fail.
		if (!Parsed || *Parsed < Minimum || *Parsed > Maximum)
		{
			return "'" + Text + "' is not a whole number from " + Range;
		}
		return std::string();
								  },
								  "", Range));
	if (!DefaultText.empty())
	{
		Option->default_str(DefaultText);
	}
}

std::optional<int> FProgramCommandLine::Parse(
	int ArgumentCount, const char* const* Arguments, std::ostream& Out, std::ostream& Errors)
{
	try
	{
		App->parse(ArgumentCount, Arguments);
		// No exit code, so the caller goes on with the parsed values.
		return std::nullopt;
	}
	catch (const CLI::CallForHelp&)
	{
		Out << App->help();
		// Help is written to Out, and the program ends with code 0.
		return 0;
	}
	catch (const CLI::ParseError& Error)
	{
		// Writes the reason in DescribeUsageError's words, then a hint to run --help.
		Errors << ProgramName << ": " << DescribeUsageError(Error.what()) << "\n"
			   << "Run '" << ProgramName << " --help' for the options.\n";
		return UsageErrorExitCode;
	}
}

std::chrono::nanoseconds ToWaitDuration(double Seconds)
{
	// Negative values become 0 and values above 1e9 become 1e9 seconds. That is 1e18 ns, within
	// int64's range of about 9.2e18.
	const double Bounded = std::clamp(Seconds, 0.0, LongestWaitSeconds);
	return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(Bounded));
}
} // namespace ZevWeftaPrograms
