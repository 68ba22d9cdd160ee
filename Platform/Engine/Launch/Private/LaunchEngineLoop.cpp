/*
 * Runs the engine's life cycle in a set order: PreInit, then Init, then Tick repeatedly, then
 * Exit. PreInit resolves the project, claims the calling thread as the game thread, starts
 * configuration, mounts content and loads plug-in modules, while Init creates the rooted editor
 * engine. bStarted and the global GEditor enforce that order, and LastTickSeconds carries real
 * time from one Tick to the next.
 */
#include "LaunchEngineLoop.h"

#include "Async/TaskGraphInterfaces.h"
#include "Containers/Ticker.h"
#include "CoreGlobals.h"
#include "Editor.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "TickableEditorObject.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

namespace
{
// The first token of a command line: a quoted string or a run of non-blanks.
FString FirstToken(const TCHAR* CmdLine)
{
	const FString Line = CmdLine ? FString(CmdLine) : FString();
	int32 Index = 0;
	while (Index < Line.Len() && (Line[Index] == TEXT(' ') || Line[Index] == TEXT('\t')))
	{
		++Index;
	}
	// For   "My Game/My Game.uproject" -log the token is My Game/My Game.uproject, with its spaces
	// kept; an unclosed quote runs to the end of the line.
	if (Index < Line.Len() && Line[Index] == TEXT('"'))
	{
		const int32 Start = Index + 1;
		int32 End = Start;
		while (End < Line.Len() && Line[End] != TEXT('"'))
		{
			++End;
		}
		return Line.Mid(Start, End - Start);
	}
	// An unquoted line such as Shooter -log gives Shooter, and a null or blank line gives an empty
	// token.
	const int32 Start = Index;
	while (Index < Line.Len() && Line[Index] != TEXT(' ') && Line[Index] != TEXT('\t'))
	{
		++Index;
	}
	return Line.Mid(Start, Index - Start);
}

// The project file for a .uproject path or a project folder; empty when the folder does not exist.
FString ResolveProjectFile(const FString& Project)
{
	if (Project.IsEmpty())
	{
		return FString();
	}
	FString Path = FPaths::ConvertRelativePathToFull(Project);
	FPaths::NormalizeFilename(Path);
	if (FPaths::GetExtension(Path) == TEXT("uproject"))
	{
		// Only the file's folder must exist; the .uproject file itself is not checked.
		return FPaths::DirectoryExists(FPaths::GetPath(Path)) ? Path : FString();
	}
	// Stripping a trailing separator lets Projects/Shooter/ still give its clean name Shooter, so
	// the result is the absolute form of Projects/Shooter/Shooter.uproject.
	FPaths::NormalizeDirectoryName(Path);
	if (!FPaths::DirectoryExists(Path))
	{
		return FString();
	}
	return Path / FPaths::GetCleanFilename(Path) + TEXT(".uproject");
}

void MountContent()
{
	FPackageName::RegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
	for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPluginsWithContent())
	{
		FPackageName::RegisterMountPoint(Plugin->GetMountedAssetPath(), Plugin->GetContentDir());
	}
}

// Loads the phases' modules in the engine's order; false when a module of any of them failed.
bool LoadPluginModules(std::initializer_list<ELoadingPhase::Type> Phases)
{
	bool bAllLoaded = true;
	for (const ELoadingPhase::Type Phase : Phases)
	{
		// A failing phase is logged and the remaining phases still load; failure is reported only
		// after every phase was tried.
		if (!IPluginManager::Get().LoadModulesForEnabledPlugins(Phase))
		{
			UE_LOG(LogInit, Error, TEXT("A plug-in module of the loading phase %s could not be loaded."),
				ELoadingPhase::ToString(Phase));
			bAllLoaded = false;
		}
	}
	return bAllLoaded;
}
}

FEngineLoop::FEngineLoop() = default;

int32 FEngineLoop::PreInit(const TCHAR* CmdLine)
{
	checkf(!bStarted, TEXT("FEngineLoop::PreInit runs once per start"));
	const FString Project = FirstToken(CmdLine);
	const FString ProjectFile = ResolveProjectFile(Project);
	// This is checked before any global is touched, so a 1 leaves nothing to undo, and Exit's
	// check would reject a call.
	if (ProjectFile.IsEmpty())
	{
		UE_LOG(LogInit, Error,
			TEXT("No project: '%s' is neither a project file in an existing folder nor an existing project folder."),
			*Project);
		return 1;
	}

	// The thread that calls PreInit becomes the game thread, and Tick checks that it runs on this
	// same thread.
	GGameThreadId = FPlatformTLS::GetCurrentThreadId();
	GIsGameThreadIdInitialized = true;

	FPaths::SetProjectFilePath(ProjectFile);
	FConfigCacheIni::InitializeConfigSystem();
	MountContent();
	bStarted = true;
	// Reset so that the first Tick of each start has a zero delta.
	LastTickSeconds = -1.0;
	UE_LOG(LogInit, Log, TEXT("Project: %s"), *FPaths::ProjectDir());

	const bool bAllLoaded = LoadPluginModules({ELoadingPhase::EarliestPossible, ELoadingPhase::PostConfigInit,
		ELoadingPhase::PostSplashScreen, ELoadingPhase::PreEarlyLoadingScreen, ELoadingPhase::PreLoadingScreen,
		ELoadingPhase::PreDefault, ELoadingPhase::Default, ELoadingPhase::PostDefault});
	// On 2 the engine counts as started, so the caller still ends with Exit.
	return bAllLoaded ? 0 : 2;
}

int32 FEngineLoop::Init()
{
	checkf(bStarted, TEXT("FEngineLoop::Init after PreInit"));
	// Exit clears GEditor, which lets a later PreInit and Init pair run again.
	checkf(GEditor == nullptr, TEXT("FEngineLoop::Init runs once per start"));
	GEditor = NewObject<UEditorEngine>(GetTransientPackage(), TEXT("EditorEngine"));
	GEditor->AddToRoot();
	return LoadPluginModules({ELoadingPhase::PostEngineInit}) ? 0 : 2;
}

void FEngineLoop::Tick()
{
	checkf(IsInGameThread(), TEXT("FEngineLoop::Tick runs on the game thread"));
	const double Now = FPlatformTime::Seconds();
	double DeltaSeconds = 0.0;
	// A fixed step takes priority over real time. Otherwise the first tick has a delta of 0 and
	// later ticks get the elapsed time, for example 10.016 - 10.000 = 0.016 s.
	if (FApp::UseFixedTimeStep())
	{
		DeltaSeconds = FApp::GetFixedDeltaTime();
	}
	else if (LastTickSeconds >= 0.0)
	{
		DeltaSeconds = Now - LastTickSeconds;
	}
	LastTickSeconds = Now;
	FApp::SetDeltaTime(DeltaSeconds);
	FApp::SetCurrentTime(FApp::GetCurrentTime() + DeltaSeconds);

	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	FTSTicker::GetCoreTicker().Tick(float(DeltaSeconds));
	// The editor ticks only between Init and Exit.
	if (GEditor)
	{
		GEditor->Tick(float(DeltaSeconds), false);
		FTickableEditorObject::TickObjects(float(DeltaSeconds));
	}
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().Tick();
	}
}

void FEngineLoop::Exit()
{
	checkf(bStarted, TEXT("FEngineLoop::Exit after PreInit"));
	// Tasks still queued run while the modules they may use are still loaded.
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	FModuleManager::Get().UnloadModulesAtShutdown();
	// After the modules, whose shut-down may still clear their editor timers.
	if (GEditor)
	{
		GEditor->RemoveFromRoot();
		GEditor = nullptr;
	}
	if (GConfig)
	{
		GConfig->Exit();
	}
	// Clearing this lets PreInit's check accept a new start.
	bStarted = false;
}
