#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

// Where a module may be loaded; the names are the descriptor's strings.
namespace EHostType
{
enum Type
{
	Runtime,
	RuntimeNoCommandlet,
	RuntimeAndProgram,
	CookedOnly,
	UncookedOnly,
	Developer,
	DeveloperTool,
	Editor,
	EditorNoCommandlet,
	EditorAndProgram,
	Program,
	ServerOnly,
	ClientOnly,
	ClientOnlyNoCommandlet,
	Max
};

// Max for a name that is not a host type.
PROJECTS_API EHostType::Type FromString(const TCHAR* Text);
PROJECTS_API const TCHAR* ToString(const EHostType::Type Value);
}

// When during engine start a module is loaded; the names are the descriptor's strings.
namespace ELoadingPhase
{
enum Type
{
	EarliestPossible,
	PostConfigInit,
	PostSplashScreen,
	PreEarlyLoadingScreen,
	PreLoadingScreen,
	PreDefault,
	Default,
	PostDefault,
	PostEngineInit,
	// Never loaded automatically; only by name.
	None,
	Max
};

// Max for a name that is not a loading phase.
PROJECTS_API ELoadingPhase::Type FromString(const TCHAR* Text);
PROJECTS_API const TCHAR* ToString(const ELoadingPhase::Type Value);
}

// One entry of a descriptor's "Modules" list.
struct PROJECTS_API FModuleDescriptor
{
	FName Name;
	EHostType::Type Type;
	ELoadingPhase::Type LoadingPhase;
	// Platforms the module is built for when the list is not empty, and
	// platforms it is never built for; the names are the build's ("Win64", "Linux").
	TArray<FString> PlatformAllowList;
	TArray<FString> PlatformDenyList;

	FModuleDescriptor(const FName InName = NAME_None, EHostType::Type InType = EHostType::Runtime,
		ELoadingPhase::Type InLoadingPhase = ELoadingPhase::Default);

	// Whether the editor, the only host here, loads modules of this type on
	// this machine's platform, "Linux".
	bool IsLoadedInCurrentConfiguration() const;

	// Loads, in list order, the modules of the phase that the editor loads;
	// those that fail are reported in ModuleLoadErrors.
	static void LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules,
		TMap<FName, EModuleLoadResult>& ModuleLoadErrors);
};
