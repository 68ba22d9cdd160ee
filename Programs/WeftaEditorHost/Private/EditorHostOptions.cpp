// Copyright ZEV. All Rights Reserved.

#include "EditorHostOptions.h"

#include "EditorHostAction.h"

#include "WeftaCommandLine.h"

#include <filesystem>
#include <string>
#include <system_error>

std::optional<int32> ParseEditorHostOptions(int32 ArgumentCount, const char* const* Arguments,
	FEditorHostOptions& OutOptions, std::ostream& Out, std::ostream& Errors)
{
	// Each action kind adds a help line. A kind with an argument reads "  NAME=ARGUMENT: help",
	// and one without reads "  NAME: help".
	std::string Description =
		"Starts the editor with the ZEVWefta plug-in and plays a user in the Wefta editor window against the\n"
		"design application (the script); at the end it saves the run's changed packages into the project's\n"
		"content folder.\n\nActions of --script (NAME or NAME=ARGUMENT, separated by commas):";
	for (const FEditorHostActionKind& Kind : GetEditorHostActionKinds())
	{
		Description += std::string("\n  ") + TCHAR_TO_UTF8(Kind.Name) +
			(Kind.Argument ? std::string("=") + TCHAR_TO_UTF8(Kind.Argument) : std::string()) + ": " +
			TCHAR_TO_UTF8(Kind.Help);
	}
	ZevWeftaPrograms::FProgramCommandLine CommandLine("WeftaEditorHost", Description);
	std::string Project;
	std::string Script;
	CommandLine.AddText("--project", Project, "DIR",
		"the session's project folder, made when missing; kept after the run",
		"a fresh temporary folder, removed after the run");
	CommandLine.AddFlag(
		"--keep-project", OutOptions.bKeepProject, "keep the fresh temporary project folder after the run");
	CommandLine.AddFlag("--list-assets", OutOptions.bListAssets,
		"list the assets saved in the project folder (loading each) instead of running the script");
	CommandLine.AddText(
		"--script", Script, "ACTIONS", "the actions to run, in order (see above)", TCHAR_TO_UTF8(DefaultScriptText));
	CommandLine.AddTimeout(OutOptions.TimeoutSeconds, "longest wait for each answer of the design application");
	// A status from Parse ends the host before the script or the project folder is examined.
	if (const std::optional<int> ExitCode = CommandLine.Parse(ArgumentCount, Arguments, Out, Errors))
	{
		return *ExitCode;
	}

	// The script text is kept as given, even when it is empty.
	OutOptions.Script = UTF8_TO_TCHAR(Script.c_str());
	FEditorHostScript Parsed;
	FString ScriptError;
	// Parsing here only checks the script, and Parsed is discarded. An empty script is not checked
	// at all.
	if (!Script.empty() && !ParseScript(OutOptions.Script, Parsed, ScriptError))
	{
		Errors << "WeftaEditorHost: --script: " << TCHAR_TO_UTF8(*ScriptError) << "\n";
		return ZevWeftaPrograms::UsageErrorExitCode;
	}
	if (!Project.empty())
	{
		// Resolved here, against the folder the user ran the host from: the engine later takes
		// relative paths from its binaries' folder.
		std::error_code Error;
		// The error_code overload reports a failure through Error instead of throwing. The failure
		// is then refused as a usage error with the system's message.
		const std::filesystem::path Absolute = std::filesystem::absolute(Project, Error);
		if (Error)
		{
			Errors << "WeftaEditorHost: --project: '" << Project << "' cannot be made absolute: " << Error.message()
				   << "\n";
			return ZevWeftaPrograms::UsageErrorExitCode;
		}
		// lexically_normal removes "." and ".." parts without touching the disk. For example,
		// "work/../proj" run from /run becomes /run/proj.
		OutOptions.ProjectDir = UTF8_TO_TCHAR(Absolute.lexically_normal().string().c_str());
	}
	// No status means the host should run with OutOptions filled.
	return std::nullopt;
}
