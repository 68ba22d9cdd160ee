/*
 * Keeps a process-wide table of module factories and loaded modules, guarded by one recursive
 * mutex. Loading returns a module already in the table; otherwise it looks up a registered
 * factory. If no factory is registered, it loads a dynamic library from the base directory or an
 * added binaries directory and looks again. The module is recorded before StartupModule, which
 * runs without the lock so it may load other modules, and its load order is renumbered after
 * start-up. Shutdown unloads modules in reverse load order, and listeners are told of each load
 * and unload.
 */
#include "Modules/ModuleManager.h"

#include "Containers/Map.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Paths.h"

#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

struct FModuleManager::FImpl
{
	struct FLoadedModule
	{
		IModuleInterface* Module = nullptr;
		// False while StartupModule runs.
		bool bIsReady = false;
		// Set from NextLoadOrder when the module is recorded and again after its start-up; higher
		// values shut down first and are listed later.
		int32 LoadOrder = 0;
	};

	// Locks the tables, never a module's own start-up or shut-down, so that
	// these may load other modules.
	mutable std::recursive_mutex Mutex;
	TMap<FName, FInitializeModuleFunctionPtr> Registered;
	TMap<FName, FLoadedModule> Loaded;
	TArray<FString> BinariesDirectories;
	int32 NextLoadOrder = 0;
	FModulesChangedEvent ModulesChangedEvent;

	FInitializeModuleFunctionPtr FindInitializer(FName ModuleName) const
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		const FInitializeModuleFunctionPtr* Found = Registered.Find(ModuleName);
		return Found ? *Found : nullptr;
	}

	TArray<FString> GetSearchDirectories() const
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		TArray<FString> Directories;
		// The base directory is searched before any added directory, so a library found there
		// wins.
		Directories.Add(FPlatformProcess::BaseDir());
		Directories.Append(BinariesDirectories);
		return Directories;
	}

	FString FindModuleLibrary(FName ModuleName) const
	{
		const FString LibraryName = FModuleManager::GetModuleLibraryName(ModuleName);
		// GetSearchDirectories returns a copy, so the lock is not held while files are checked.
		for (const FString& Directory : GetSearchDirectories())
		{
			const FString Candidate = FPaths::Combine(Directory, LibraryName);
			if (FPaths::FileExists(Candidate))
			{
				return Candidate;
			}
		}
		return FString();
	}
};

FModuleManager& FModuleManager::Get()
{
	// Heap-allocated on the first call and reached only through a static pointer, so static
	// teardown does not destroy it.
	static FModuleManager* Singleton = new FModuleManager();
	return *Singleton;
}

FModuleManager::FModuleManager()
	: Impl(new FImpl())
{
}

FString FModuleManager::GetModuleLibraryName(const FName InModuleName)
{
	// The library name joins the platform prefix, a fixed stem and the module name, then adds a
	// dot and the platform extension.
	return FString(FPlatformProcess::GetModulePrefix()) + TEXT("UnrealEditor-") + InModuleName.ToString() + TEXT(".") +
		FPlatformProcess::GetModuleExtension();
}

void FModuleManager::RegisterStaticallyLinkedModule(
	const FName InModuleName, FInitializeModuleFunctionPtr InInitializer)
{
	check(InInitializer);
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// Add replaces any earlier factory registered under the same name.
	Impl->Registered.Add(InModuleName, InInitializer);
}

void FModuleManager::AddBinariesDirectory(const TCHAR* InDirectory, bool bIsGameDirectory)
{
	(void)bIsGameDirectory;
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// AddUnique stops a directory from being searched twice and keeps the order in which
	// directories were first added.
	Impl->BinariesDirectories.AddUnique(FString(InDirectory));
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags)
{
	EModuleLoadResult FailureReason = EModuleLoadResult::Success;
	return LoadModuleWithFailureReason(InModuleName, FailureReason, InLoadModuleFlags);
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(
	const FName InModuleName, EModuleLoadResult& OutFailureReason, ELoadModuleFlags InLoadModuleFlags)
{
	// The flag only affects the log for a library that cannot be found; the failures after it are
	// logged regardless of the flags.
	const bool bLogFailures = (int32(InLoadModuleFlags) & int32(ELoadModuleFlags::LogFailures)) != 0;
	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		if (const FImpl::FLoadedModule* Existing = Impl->Loaded.Find(InModuleName))
		{
			// Also while the module is still starting: a module may look itself up.
			OutFailureReason = EModuleLoadResult::Success;
			return Existing->Module;
		}
	}

	FInitializeModuleFunctionPtr Initializer = Impl->FindInitializer(InModuleName);
	if (!Initializer)
	{
		const FString LibraryPath = Impl->FindModuleLibrary(InModuleName);
		if (LibraryPath.IsEmpty())
		{
			OutFailureReason = EModuleLoadResult::FileNotFound;
			if (bLogFailures)
			{
				UE_LOG(LogModuleManager, Warning,
					TEXT("Unable to load module '%s' because the module could not be found."),
					*InModuleName.ToString());
			}
			return nullptr;
		}
		// Loading the library runs its IMPLEMENT_MODULE, which registers the factory.
		if (!FPlatformProcess::GetDllHandle(*LibraryPath))
		{
			OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
			UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': its library '%s' could not be loaded."),
				*InModuleName.ToString(), *LibraryPath);
			return nullptr;
		}
		Initializer = Impl->FindInitializer(InModuleName);
		// A library that loads but registers no factory under this name counts as incompatible.
		if (!Initializer)
		{
			OutFailureReason = EModuleLoadResult::FileIncompatible;
			UE_LOG(LogModuleManager, Warning,
				TEXT("Unable to load module '%s': its library '%s' does not implement it."), *InModuleName.ToString(),
				*LibraryPath);
			return nullptr;
		}
	}

	// The factory runs without the lock held.
	IModuleInterface* Module = Initializer();
	if (!Module)
	{
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		UE_LOG(LogModuleManager, Warning, TEXT("Unable to load module '%s': its factory returned no module."),
			*InModuleName.ToString());
		return nullptr;
	}
	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		// Recorded with bIsReady false before StartupModule, so a lookup during start-up finds the
		// module instead of loading it again, while IsModuleLoaded still reports false.
		FImpl::FLoadedModule& Entry = Impl->Loaded.Add(InModuleName);
		Entry.Module = Module;
		Entry.LoadOrder = Impl->NextLoadOrder++;
	}

	// Runs unlocked, so start-up may call back into the manager.
	Module->StartupModule();

	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		// Looked up again because the entry may have been removed during start-up; a missing entry
		// is not added back.
		if (FImpl::FLoadedModule* Entry = Impl->Loaded.Find(InModuleName))
		{
			Entry->bIsReady = true;
			// Modules loaded during this start-up come later in shut-down order
			// than the ones they were loaded by; this module's own order counts
			// from the end of its start-up.
			Entry->LoadOrder = Impl->NextLoadOrder++;
		}
	}
	OutFailureReason = EModuleLoadResult::Success;
	Impl->ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleLoaded);
	return Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName, ELoadModuleFlags::LogFailures);
	if (!Module)
	{
		UE_LOG(LogModuleManager, Fatal,
			TEXT("Unable to load module '%s' (LoadModuleChecked): the module could not be found or loaded."),
			*InModuleName.ToString());
	}
	return *Module;
}

bool FModuleManager::LoadModuleWithCallback(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	if (!Module)
	{
		return false;
	}
	// Runs on every successful call, including when the module was already loaded.
	Module->PostLoadCallback();
	return true;
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown, bool bAllowUnloadCode)
{
	(void)bIsShutdown;
	(void)bAllowUnloadCode;
	IModuleInterface* Module = nullptr;
	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		FImpl::FLoadedModule* Entry = Impl->Loaded.Find(InModuleName);
		if (!Entry)
		{
			return false;
		}
		Module = Entry->Module;
		// Removed from the table before ShutdownModule, so a lookup during shut-down no longer
		// finds it.
		Impl->Loaded.Remove(InModuleName);
	}
	Module->ShutdownModule();
	// The manager deletes the module that its factory created.
	delete Module;
	Impl->ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

FModuleManager::FModulesChangedEvent& FModuleManager::OnModulesChanged()
{
	return Impl->ModulesChangedEvent;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	struct FShutdownEntry
	{
		FName Name;
		IModuleInterface* Module;
		int32 LoadOrder;
	};
	TArray<FShutdownEntry> Entries;
	{
		std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
		for (const auto& Pair : Impl->Loaded)
		{
			Entries.Add(FShutdownEntry{Pair.Key, Pair.Value.Module, Pair.Value.LoadOrder});
		}
	}
	// Highest load order first, which reverses the order in which start-ups finished.
	Entries.Sort([](const FShutdownEntry& A, const FShutdownEntry& B) {
		return A.LoadOrder > B.LoadOrder;
	});

	// Modules that opt out of automatic shutdown stay loaded and get no PreUnloadCallback.
	Entries.RemoveAll([](const FShutdownEntry& Entry) {
		return !Entry.Module->SupportsAutomaticShutdown();
	});

	// Every listed module gets PreUnloadCallback before any of them is unloaded.
	for (const FShutdownEntry& Entry : Entries)
	{
		Entry.Module->PreUnloadCallback();
	}
	for (const FShutdownEntry& Entry : Entries)
	{
		// UnloadModule returns false for a module that is already gone, such as one unloaded by an
		// earlier module's shut-down.
		UnloadModule(Entry.Name, true);
	}
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const FImpl::FLoadedModule* Entry = Impl->Loaded.Find(InModuleName);
	// A module still inside StartupModule is in the table but counts as not loaded, whereas
	// GetModule returns it.
	return Entry && Entry->bIsReady;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	const FName Name(ModuleName);
	// Checks registered factories, then library files, without loading anything.
	return Impl->FindInitializer(Name) != nullptr || !Impl->FindModuleLibrary(Name).IsEmpty();
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const FImpl::FLoadedModule* Entry = Impl->Loaded.Find(InModuleName);
	return Entry ? Entry->Module : nullptr;
}

IModuleInterface& FModuleManager::GetModuleCheckedImpl(const FName InModuleName) const
{
	IModuleInterface* Module = GetModule(InModuleName);
	checkf(Module, TEXT("Tried to get module interface for unloaded module: '%s'"), *InModuleName.ToString());
	return *Module;
}

int32 FModuleManager::GetModuleCount() const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// Includes modules that are still starting up.
	return Impl->Loaded.Num();
}

TArray<FName> FModuleManager::GetLoadedModuleNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	TArray<TPair<int32, FName>> Ordered;
	for (const auto& Pair : Impl->Loaded)
	{
		Ordered.Add(TPair<int32, FName>(Pair.Value.LoadOrder, Pair.Key));
	}
	// Ascending load order, so names come in the order their start-ups finished.
	Ordered.Sort([](const TPair<int32, FName>& A, const TPair<int32, FName>& B) {
		return A.Key < B.Key;
	});
	TArray<FName> Names;
	for (const TPair<int32, FName>& Entry : Ordered)
	{
		Names.Add(Entry.Value);
	}
	return Names;
}
