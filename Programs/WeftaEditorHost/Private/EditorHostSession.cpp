// Copyright ZEV. All Rights Reserved.

#include "EditorHostSession.h"

#include "EditorHostOutput.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"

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
	ProjectDir = Options.ProjectDir;
	if (ProjectDir.IsEmpty())
	{
		ProjectDir = FPaths::CreateTempFilename(FPlatformProcess::UserTempDir(), TEXT("WeftaEditorHost-"), TEXT(""));
	}
	ProjectDir = FPaths::ConvertRelativePathToFull(ProjectDir);
	FPaths::NormalizeDirectoryName(ProjectDir);
	if (!IFileManager::Get().MakeDirectory(*ProjectDir, true))
	{
		HostError(FString::Printf(TEXT("cannot make the project folder '%s'"), *ProjectDir));
		return false;
	}
	return true;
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
}

bool FEditorHostSession::RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	for (;;)
	{
		EngineLoop.Tick();
		if (Done())
		{
			return true;
		}
		if (bInterrupted || FPlatformTime::Seconds() >= Deadline)
		{
			return false;
		}
		FPlatformProcess::Sleep(IdleSeconds);
	}
}
