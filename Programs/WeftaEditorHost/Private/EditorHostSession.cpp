// Copyright ZEV. All Rights Reserved.

#include "EditorHostSession.h"

#include "Brushes/SlateNoResource.h"
#include "EditorHostOutput.h"
#include "EditorHostWindow.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/GenericCommands.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/SlateTypes.h"
#include "Toolkits/GlobalEditorCommonCommands.h"
#include "ToolMenus.h"

#include <filesystem>
#include <system_error>

std::atomic<bool> FEditorHostSession::bInterrupted = false;

namespace
{
// The loop's idle time between two ticks, as an editor that is not busy sleeps between frames
// (short, so that an answer waits little for the game thread).
constexpr float IdleSeconds = 0.002f;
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
	// The editor's UI exists before any module starts, as the engine's does.
	FSlateApplication::Create();
	ApplicationStyle = MakeShared<FSlateStyleSet>(FAppStyle::GetAppStyleSetName());
	// Headless, a brush draws nothing; the editor's own style has these that the window asks for.
	for (const TCHAR* Brush :
		{TEXT("Brushes.Panel"), TEXT("Icons.Settings"), TEXT("Menu.Background"), TEXT("LevelEditor.Tabs.Viewports")})
	{
		ApplicationStyle->Set(Brush, new FSlateNoResource());
	}
	ApplicationStyle->Set(TEXT("TextBlock.ShadowedText"),
		FTextBlockStyle().SetShadowOffset(FVector2D(1.0, 1.0)).SetShadowColorAndOpacity(FLinearColor::Black));
	FSlateStyleRegistry::RegisterSlateStyle(*ApplicationStyle);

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
	StartEditorFrame();
	HostPrint(FString::Printf(TEXT("Editor started on the project %s"), *ProjectDir));
	return true;
}

void FEditorHostSession::StartEditorFrame()
{
	FGlobalEditorCommonCommands::Register();
	FGenericCommands::Register();
	UToolMenus* ToolMenus = UToolMenus::Get();
	if (!ToolMenus->IsMenuRegistered(TEXT("MainFrame.MainMenu")))
	{
		ToolMenus->RegisterMenu(TEXT("MainFrame.MainMenu"), NAME_None, EMultiBoxType::MenuBar)
			->AddSection(TEXT("MainMenu"));
	}
	FModuleManager::Get().LoadModuleChecked(TEXT("LevelEditor"));
	Dialogs = MakeUnique<FEditorHostDialogs>();
	bEditorFrameStarted = true;
	// The tool menus run the plug-in's menu registrations once the engine has ticked.
	Tick();
}

void FEditorHostSession::StopEditorFrame()
{
	if (!bEditorFrameStarted)
	{
		return;
	}
	bEditorFrameStarted = false;
	// A window still open goes as when the user closes the editor: its tab closes and its link with it.
	CloseWeftaEditorWindow();
	Dialogs.Reset();
	FGenericCommands::Unregister();
	FGlobalEditorCommonCommands::Unregister();
}

void FEditorHostSession::Stop()
{
	if (bEngineStarted)
	{
		StopEditorFrame();
		bEngineStarted = false;
		EngineLoop.Exit();
	}
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Shutdown();
	}
	if (ApplicationStyle)
	{
		FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
		ApplicationStyle.Reset();
	}
	// After the engine, which writes into the project until it exits.
	RemoveTemporaryProjectDir();
}

void FEditorHostSession::Tick()
{
	EngineLoop.Tick();
	Notifications.Look();
}

void FEditorHostSession::RunFor(double Seconds)
{
	const double End = FPlatformTime::Seconds() + Seconds;
	RunUntil(
		[End] {
		return FPlatformTime::Seconds() >= End;
		},
		Seconds + 1.0);
}

EEditorHostWait FEditorHostSession::RunUntil(TFunctionRef<bool()> Done, double TimeoutSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
	for (;;)
	{
		Tick();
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
