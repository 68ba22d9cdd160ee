/*
 * Maps host-type and loading-phase names to their enum values and back, matching names without
 * regard to case through one shared linear search. It also decides which module descriptors this
 * host loads. LoadModulesForPhase keeps the descriptors of the asked phase that pass
 * IsLoadedInCurrentConfiguration, has the module manager load each one, and records failures by
 * module name.
 */
#include "ModuleDescriptor.h"

namespace
{
const TCHAR* const HostTypeNames[] = {
	TEXT("Runtime"),
	TEXT("RuntimeNoCommandlet"),
	TEXT("RuntimeAndProgram"),
	TEXT("CookedOnly"),
	TEXT("UncookedOnly"),
	TEXT("Developer"),
	TEXT("DeveloperTool"),
	TEXT("Editor"),
	TEXT("EditorNoCommandlet"),
	TEXT("EditorAndProgram"),
	TEXT("Program"),
	TEXT("ServerOnly"),
	TEXT("ClientOnly"),
	TEXT("ClientOnlyNoCommandlet"),
};
// The table index is the enum value, so a new enum value added without a name here stops the
// build.
static_assert(UE_ARRAY_COUNT(HostTypeNames) == EHostType::Max);

const TCHAR* const LoadingPhaseNames[] = {
	TEXT("EarliestPossible"),
	TEXT("PostConfigInit"),
	TEXT("PostSplashScreen"),
	TEXT("PreEarlyLoadingScreen"),
	TEXT("PreLoadingScreen"),
	TEXT("PreDefault"),
	TEXT("Default"),
	TEXT("PostDefault"),
	TEXT("PostEngineInit"),
	TEXT("None"),
};
static_assert(UE_ARRAY_COUNT(LoadingPhaseNames) == ELoadingPhase::Max);

template <int32 Count>
int32 FindName(const TCHAR* const (&Names)[Count], const TCHAR* Text)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		if (FCString::Stricmp(Names[Index], Text) == 0)
		{
			return Index;
		}
	}
	// Count equals Max for both tables, so an unknown name maps to Max; e.g. "runtime" matches
	// index 0 without regard to case, while "Foo" gives 14.
	return Count;
}
}

EHostType::Type EHostType::FromString(const TCHAR* Text)
{
	return (EHostType::Type)FindName(HostTypeNames, Text);
}

const TCHAR* EHostType::ToString(const EHostType::Type Value)
{
	// Max and other out-of-range values give an empty string instead of reading past the table.
	return (Value >= 0 && Value < EHostType::Max) ? HostTypeNames[Value] : TEXT("");
}

ELoadingPhase::Type ELoadingPhase::FromString(const TCHAR* Text)
{
	return (ELoadingPhase::Type)FindName(LoadingPhaseNames, Text);
}

const TCHAR* ELoadingPhase::ToString(const ELoadingPhase::Type Value)
{
	return (Value >= 0 && Value < ELoadingPhase::Max) ? LoadingPhaseNames[Value] : TEXT("");
}

FModuleDescriptor::FModuleDescriptor(const FName InName, EHostType::Type InType, ELoadingPhase::Type InLoadingPhase)
	: Name(InName)
	, Type(InType)
	, LoadingPhase(InLoadingPhase)
{
}

bool FModuleDescriptor::IsLoadedInCurrentConfiguration() const
{
	const TCHAR* const CurrentPlatform = TEXT("Linux");
	// The allow list counts only when it is not empty, and the deny list always wins; e.g. allow
	// ["Win64"] gives false here on Linux.
	if ((PlatformAllowList.Num() > 0 && !PlatformAllowList.Contains(CurrentPlatform)) ||
		PlatformDenyList.Contains(CurrentPlatform))
	{
		return false;
	}
	// An editor (not a commandlet, not a cooked game, not a program) loads
	// every type except those limited to cooked games and to programs.
	switch (Type)
	{
		case EHostType::CookedOnly:
		case EHostType::Program:
		// Max stands for a type name that was not recognised.
		case EHostType::Max:
			return false;
		default:
			return true;
	}
}

void FModuleDescriptor::LoadModulesForPhase(ELoadingPhase::Type LoadingPhase, const TArray<FModuleDescriptor>& Modules,
	TMap<FName, EModuleLoadResult>& ModuleLoadErrors)
{
	// None-phase modules are skipped even when a descriptor names that phase; they load only by
	// name elsewhere.
	if (LoadingPhase == ELoadingPhase::None)
	{
		return;
	}
	for (const FModuleDescriptor& Descriptor : Modules)
	{
		if (Descriptor.LoadingPhase != LoadingPhase || !Descriptor.IsLoadedInCurrentConfiguration())
		{
			continue;
		}
		EModuleLoadResult Result = EModuleLoadResult::Success;
		FModuleManager::Get().LoadModuleWithFailureReason(Descriptor.Name, Result, ELoadModuleFlags::LogFailures);
		if (Result != EModuleLoadResult::Success)
		{
			// A failure does not stop the loop, so later modules in the list still load.
			ModuleLoadErrors.Add(Descriptor.Name, Result);
		}
	}
}
