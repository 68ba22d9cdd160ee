#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

enum class EModuleLoadResult
{
	Success,
	FileNotFound,
	FileIncompatible,
	CouldNotBeLoadedByOS,
	FailureCode_Unknown,
	FailedToInitialize,
	NotLoadedByGameThread,
};

enum class EModuleChangeReason
{
	ModuleLoaded,
	ModuleUnloaded,
	PluginDirectoryChanged,
};

enum class ELoadModuleFlags
{
	None = 0,
	LogFailures = 1 << 0,
};

// Makes a module's main object; registered for each module name by IMPLEMENT_MODULE.
typedef IModuleInterface* (*FInitializeModuleFunctionPtr)(void);

// Loads and unloads modules by name. A module is known once its library is
// loaded (its IMPLEMENT_MODULE registers a factory then); a module whose
// library is not loaded yet is looked for as lib<prefix>-<Name>.so in the
// binaries folders (the executable's folder and those added) and loaded.
class CORE_API FModuleManager
{
public:
	static FModuleManager& Get();

	// Loads the module if needed and returns it; null when the module is
	// unknown or could not be loaded. StartupModule runs once, on first load.
	IModuleInterface* LoadModule(const FName InModuleName, ELoadModuleFlags InLoadModuleFlags = ELoadModuleFlags::None);
	// As LoadModule, but a module that cannot be loaded is a fatal error.
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult& OutFailureReason,
		ELoadModuleFlags InLoadModuleFlags = ELoadModuleFlags::None);
	// Loads the module and calls its PostLoadCallback.
	bool LoadModuleWithCallback(const FName InModuleName);

	// Shuts the module down (ShutdownModule) and destroys its object. The code
	// stays loaded, so the module can be loaded again.
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false, bool bAllowUnloadCode = true);
	// Engine exit: the modules that support automatic shut-down get
	// PreUnloadCallback, then are unloaded, in the reverse order of loading
	// (a module loaded during another's start-up goes after that one).
	void UnloadModulesAtShutdown();

	bool IsModuleLoaded(const FName InModuleName) const;
	// True when the module is registered or its library can be found.
	bool ModuleExists(const TCHAR* ModuleName) const;
	// The loaded module or null; never loads.
	IModuleInterface* GetModule(const FName InModuleName) const;
	int32 GetModuleCount() const;
	// The names of the loaded modules, in load order.
	TArray<FName> GetLoadedModuleNames() const;

	// Called by IMPLEMENT_MODULE when a module's code is loaded.
	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeModuleFunctionPtr InInitializer);
	// Another folder searched for module libraries.
	void AddBinariesDirectory(const TCHAR* InDirectory, bool bIsGameDirectory);
	// The library file a module is looked for as: lib<prefix>-<Name>.so.
	static FString GetModuleLibraryName(const FName InModuleName);

	// Broadcast after a module has started up and after one has shut down.
	DECLARE_EVENT_TwoParams(FModuleManager, FModulesChangedEvent, FName, EModuleChangeReason);
	FModulesChangedEvent& OnModulesChanged();

	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().GetModuleCheckedImpl(InModuleName));
	}

	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
	}

	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

private:
	struct FImpl;

	// The manager lives until the process ends: modules may still be
	// reached from other libraries' static destructors.
	FModuleManager();
	~FModuleManager() = delete;

	IModuleInterface& GetModuleCheckedImpl(const FName InModuleName) const;

	FImpl* Impl;
};

// Registers a module's factory while its library is being loaded.
template <typename ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
	}

private:
	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

// A module with nothing to start or stop.
class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	virtual bool IsGameModule() const override { return true; }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
	IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
