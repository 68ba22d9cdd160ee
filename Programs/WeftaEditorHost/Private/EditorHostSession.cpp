// Copyright ZEV. All Rights Reserved.

#include "EditorHostSession.h"

#include "EditorHostOutput.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"

#include <filesystem>
#include <system_error>

std::atomic<bool> FEditorHostSession::bInterrupted = false;

namespace
{
// The loop's idle time between two ticks, as an editor that is not busy sleeps between frames.
constexpr float IdleSeconds = 0.01f;
}

FEditorHostSession::FEditorHostSession(const FEditorHostOptions& InOptions)
	: Options(InOptions)
{
}

FEditorHostSession::~FEditorHostSession()
{
	Stop();
}

bool FEditorHostSession::MakeProjectDir()
{
	// The options hold an absolute folder: a relative one was resolved against the folder the host was run from.
	ProjectDir = Options.ProjectDir;
	const bool bTemporary = ProjectDir.IsEmpty();
	if (bTemporary)
	{
		ProjectDir = FPaths::CreateTempFilename(FPlatformProcess::UserTempDir(), TEXT("WeftaEditorHost-"), TEXT(""));
	}
	FPaths::NormalizeDirectoryName(ProjectDir);
	if (!IFileManager::Get().MakeDirectory(*ProjectDir, true))
	{
		HostError(FString::Printf(TEXT("cannot make the project folder '%s'"), *ProjectDir));
		return false;
	}
	bRemoveProjectDir = bTemporary && !Options.bKeepProject;
	return true;
}

void FEditorHostSession::RemoveTemporaryProjectDir()
{
	if (!bRemoveProjectDir)
	{
		return;
	}
	bRemoveProjectDir = false;
	std::error_code Error;
	std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*ProjectDir)), Error);
	if (Error)
	{
		HostError(FString::Printf(TEXT("the temporary project folder '%s' could not be removed: %s"), *ProjectDir,
			UTF8_TO_TCHAR(Error.message().c_str())));
	}
}

bool FEditorHostSession::Start()
{
	if (!MakeProjectDir())
	{
		return false;
	}
	const int32 PreInitResult = EngineLoop.PreInit(*(FString(TEXT("\"")) + ProjectDir + TEXT("\"")));
	if (PreInitResult == 1)
	{
		HostError(FString::Printf(TEXT("the engine could not start on the project '%s'"), *ProjectDir));
		return false;
	}
	bEngineStarted = true;
	const int32 InitResult = EngineLoop.Init();
	if (PreInitResult != 0 || InitResult != 0)
	{
		// An editor does not come up without its enabled plug-ins' modules.
		HostError(TEXT("the plug-in's modules could not all be loaded (see the log above)"));
		return false;
	}
	HostPrint(FString::Printf(TEXT("Editor started on the project %s"), *ProjectDir));
	return true;
}

void FEditorHostSession::Stop()
{
	Link.Close();
	if (bEngineStarted)
	{
		bEngineStarted = false;
		EngineLoop.Exit();
	}
	// After the engine, which writes into the project until it exits.
	RemoveTemporaryProjectDir();
}

EEditorHostWait FEditorHostSession::RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	for (;;)
	{
		EngineLoop.Tick();
		if (Done())
		{
			return EEditorHostWait::Done;
		}
		if (bInterrupted)
		{
			return EEditorHostWait::Interrupted;
		}
		if (FPlatformTime::Seconds() >= Deadline)
		{
			return EEditorHostWait::TimedOut;
		}
		FPlatformProcess::Sleep(IdleSeconds);
	}
}
