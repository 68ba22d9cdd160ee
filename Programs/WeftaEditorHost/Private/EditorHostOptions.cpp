// Copyright ZEV. All Rights Reserved.

#include "EditorHostOptions.h"

#include "WeftaCommandLine.h"

#include <filesystem>
#include <string>
#include <system_error>

std::optional<int32> ParseEditorHostOptions(int32 ArgumentCount, const char* const* Arguments,
	FEditorHostOptions& OutOptions, std::ostream& Out, std::ostream& Errors)
{
	ZevWeftaPrograms::FProgramCommandLine CommandLine("WeftaEditorHost",
		"Starts the editor with the ZEVWefta plug-in, connects to the design application on the Wefta link,\n"
		"requests an Update and prints what arrived per object type; at the end it saves the run's changed\n"
		"packages into the project's content folder.");
	std::string Project;
	std::string Topic = TCHAR_TO_UTF8(*OutOptions.Topic);
	CommandLine.AddText("--project", Project, "DIR",
		"the session's project folder, made when missing; kept after the run",
		"a fresh temporary folder, removed after the run");
	CommandLine.AddFlag(
		"--keep-project", OutOptions.bKeepProject, "keep the fresh temporary project folder after the run");
	CommandLine.AddFlag("--list-assets", OutOptions.bListAssets,
		"list the assets saved in the project folder (loading each) instead of running the script");
	CommandLine.AddTopic(Topic);
	CommandLine.AddPackingFlags(OutOptions.bWeld, OutOptions.bUnifiedMaterial);
	CommandLine.AddTimeout(OutOptions.TimeoutSeconds, "longest wait for each answer of the design application");
	if (const std::optional<int> ExitCode = CommandLine.Parse(ArgumentCount, Arguments, Out, Errors))
	{
		return *ExitCode;
	}

	OutOptions.Topic = UTF8_TO_TCHAR(Topic.c_str());
	if (!Project.empty())
	{
		// Resolved here, against the folder the user ran the host from: the engine later takes
		// relative paths from its binaries' folder.
		std::error_code Error;
		const std::filesystem::path Absolute = std::filesystem::absolute(Project, Error);
		if (Error)
		{
			Errors << "WeftaEditorHost: --project: '" << Project << "' cannot be made absolute: " << Error.message()
				   << "\n";
			return ZevWeftaPrograms::UsageErrorExitCode;
		}
		OutOptions.ProjectDir = UTF8_TO_TCHAR(Absolute.lexically_normal().string().c_str());
	}
	return std::nullopt;
}
