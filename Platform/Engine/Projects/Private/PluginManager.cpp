/*
 * Discovers plug-ins by walking search folders for .uplugin files, loads each descriptor once and
 * wraps it in an FPlugin. It keeps them in one process-wide manager reached through
 * IPluginManager::Get. The constructor picks the default folder from an environment variable or a
 * build-time path and scans at once; AddPluginSearchPath adds folders and may rescan. The
 * recursive mutex guards the lists and lets AddPluginSearchPath call RefreshPluginsList while
 * already holding it. Plug-ins are keyed by descriptor base name, the first one found under a name
 * keeps it, and the code shown only ever adds plug-ins.
 */
#include "Interfaces/IPluginManager.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogPluginManager, Log, All);

namespace
{
class FPlugin final : public IPlugin
{
public:
	// The name is the descriptor file's base name; e.g. ".../Foo/Foo.uplugin" gives "Foo".
	FPlugin(const FString& InFileName, const FPluginDescriptor& InDescriptor)
		: Name(FPaths::GetBaseFilename(InFileName))
		, FileName(InFileName)
		, Descriptor(InDescriptor)
	{
	}

	virtual const FString& GetName() const override { return Name; }
	virtual const FString& GetFriendlyName() const override
	{
		// Falls back to the file-based name when the descriptor gives no friendly name.
		return Descriptor.FriendlyName.IsEmpty() ? Name : Descriptor.FriendlyName;
	}
	virtual const FString& GetDescriptorFileName() const override { return FileName; }
	virtual FString GetBaseDir() const override { return FPaths::GetPath(FileName); }
	virtual FString GetContentDir() const override { return GetBaseDir() / TEXT("Content"); }
	// E.g. a plug-in named "Foo" mounts its content at "/Foo/".
	virtual FString GetMountedAssetPath() const override { return FString(TEXT("/")) + Name + TEXT("/"); }
	virtual EPluginType GetType() const override { return EPluginType::External; }
	// Plug-ins are on unless their descriptor turns them off; there is no
	// project file that could enable or disable them.
	virtual bool IsEnabled() const override { return Descriptor.EnabledByDefault != EPluginEnabledByDefault::Disabled; }
	virtual bool IsEnabledByDefault(bool bAllowEnginePluginsEnabledByDefault) const override
	{
		(void)bAllowEnginePluginsEnabledByDefault;
		// The argument is ignored, and only an explicit true in the descriptor counts here,
		// although IsEnabled also treats Unspecified as on.
		return Descriptor.EnabledByDefault == EPluginEnabledByDefault::Enabled;
	}
	// Mounted exactly when enabled.
	virtual bool IsMounted() const override { return IsEnabled(); }
	virtual bool CanContainContent() const override { return Descriptor.bCanContainContent; }
	virtual EPluginLoadedFrom GetLoadedFrom() const override { return EPluginLoadedFrom::Project; }
	virtual const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }

private:
	FString Name;
	FString FileName;
	FPluginDescriptor Descriptor;
};

class FPluginManager final : public IPluginManager
{
public:
	FPluginManager()
	{
		// A run may play an editor installed without some plug-ins: ZEV_PLUGINS_DIR in the
		// environment, an absolute folder, then stands for the build's Plugins folder.
		const char* PluginsFolder = std::getenv("ZEV_PLUGINS_DIR");
		// Only a value starting with '/' is taken; an empty or relative value falls back to the
		// compile-time ZEV_PLUGINS_DIR.
		DefaultSearchPath = FPaths::ConvertRelativePathToFull(PluginsFolder && PluginsFolder[0] == '/'
				? FString(UTF8_TO_TCHAR(PluginsFolder))
				: FString(TEXT(ZEV_PLUGINS_DIR)));
		// Scanning here means the first call to Get already returns a filled list.
		RefreshPluginsList();
	}

	virtual void RefreshPluginsList() override
	{
		// The mutex is recursive because AddPluginSearchPath calls this while it holds the lock.
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		TArray<FString> SearchPaths;
		// The default folder is searched first, so its plug-ins win over same-named ones in added
		// folders.
		if (!DefaultSearchPath.IsEmpty())
		{
			SearchPaths.Add(DefaultSearchPath);
		}
		SearchPaths.Append(AdditionalSearchPaths);
		for (const FString& SearchPath : SearchPaths)
		{
			TArray<FString> Descriptors;
			FindPluginDescriptors(SearchPath, Descriptors);
			for (const FString& DescriptorFile : Descriptors)
			{
				// On a rescan AddPlugin skips names it already has, so existing FPlugin objects
				// and their descriptors are kept.
				AddPlugin(DescriptorFile);
			}
		}
	}

	virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh) override
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		// The path is made absolute and normalized before the duplicate check, so different
		// spellings of one folder are not added twice.
		FString Path = FPaths::ConvertRelativePathToFull(ExtraDiscoveryPath);
		FPaths::NormalizeDirectoryName(Path);
		if (AdditionalSearchPaths.Contains(Path) || Path == DefaultSearchPath)
		{
			// A known path returns false without rescanning, even when bRefresh is true.
			return false;
		}
		AdditionalSearchPaths.Add(Path);
		if (bRefresh)
		{
			RefreshPluginsList();
		}
		return true;
	}

	virtual const TArray<FString>& GetAdditionalPluginSearchPaths() const override { return AdditionalSearchPaths; }

	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) override
	{
		// The loop runs over the copied array from GetEnabledPlugins, so the lock is not held
		// while modules load.
		for (const TSharedRef<IPlugin>& Plugin : GetEnabledPlugins())
		{
			TMap<FName, EModuleLoadResult> ModuleLoadErrors;
			FModuleDescriptor::LoadModulesForPhase(LoadingPhase, Plugin->GetDescriptor().Modules, ModuleLoadErrors);
			if (ModuleLoadErrors.Num() > 0)
			{
				for (const auto& Error : ModuleLoadErrors)
				{
					UE_LOG(LogPluginManager, Error,
						TEXT("Plugin '%s' failed to load because module '%s' could not be loaded."), *Plugin->GetName(),
						*Error.Key.ToString());
				}
				// The first plug-in with a failure stops the phase; plug-ins after it load
				// nothing, but all of its own failed modules are logged.
				return false;
			}
		}
		return true;
	}

	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		for (const TSharedRef<FPlugin>& Plugin : Plugins)
		{
			if (Plugin->GetName() == Name)
			{
				return Plugin;
			}
		}
		// Null when no plug-in has that name.
		return nullptr;
	}

	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
	{
		return Collect([](const FPlugin& Plugin) {
			return Plugin.IsEnabled();
		});
	}

	virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const override
	{
		return Collect([](const FPlugin& Plugin) {
			return Plugin.IsEnabled() && Plugin.CanContainContent();
		});
	}

	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() override
	{
		return Collect([](const FPlugin&) {
			return true;
		});
	}

private:
	template <typename PredicateType>
	TArray<TSharedRef<IPlugin>> Collect(PredicateType Predicate) const
	{
		// Returns shared references taken under the lock; the caller keeps them after the lock is
		// released.
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		TArray<TSharedRef<IPlugin>> Result;
		for (const TSharedRef<FPlugin>& Plugin : Plugins)
		{
			if (Predicate(*Plugin))
			{
				Result.Add(Plugin);
			}
		}
		return Result;
	}

	// A folder with .uplugin files is a plug-in's folder and is not searched
	// further; other folders are searched below, in name order.
	static void FindPluginDescriptors(const FString& Directory, TArray<FString>& OutFiles)
	{
		TArray<FString> Files;
		// FindFiles returns bare file names, so each one is joined to Directory below.
		IFileManager::Get().FindFiles(Files, *(Directory / TEXT("*.uplugin")), true, false);
		if (Files.Num() > 0)
		{
			// Sorting keeps Plugins order, and which duplicate wins, independent of the file
			// system's listing order.
			Files.Sort();
			for (const FString& File : Files)
			{
				OutFiles.Add(Directory / File);
			}
			// A plug-in folder's subfolders are not searched, so .uplugin files nested inside a
			// plug-in are not found.
			return;
		}
		TArray<FString> Subdirectories;
		IFileManager::Get().FindFiles(Subdirectories, *(Directory / TEXT("*")), false, true);
		Subdirectories.Sort();
		for (const FString& Subdirectory : Subdirectories)
		{
			// Folders whose names start with '.' are skipped.
			if (!Subdirectory.StartsWith(TEXT(".")))
			{
				FindPluginDescriptors(Directory / Subdirectory, OutFiles);
			}
		}
	}

	void AddPlugin(const FString& DescriptorFile)
	{
		// Called only from RefreshPluginsList, which holds the lock.
		const FString Name = FPaths::GetBaseFilename(DescriptorFile);
		for (const TSharedRef<FPlugin>& Existing : Plugins)
		{
			if (Existing->GetName() == Name)
			{
				// The same file found again on a rescan is skipped quietly; a different file with
				// the same name is logged and dropped.
				if (!FPaths::IsSamePath(Existing->GetDescriptorFileName(), DescriptorFile))
				{
					UE_LOG(LogPluginManager, Warning, TEXT("Plugin '%s' found again at '%s'; keeping '%s'"), *Name,
						*DescriptorFile, *Existing->GetDescriptorFileName());
				}
				return;
			}
		}
		FPluginDescriptor Descriptor;
		FText FailReason;
		// A descriptor that fails to load is not recorded, so each refresh tries it again and logs
		// it again.
		if (!Descriptor.Load(DescriptorFile, FailReason))
		{
			UE_LOG(
				LogPluginManager, Warning, TEXT("Plugin '%s' is ignored: %s"), *DescriptorFile, *FailReason.ToString());
			return;
		}
		// Appending keeps Plugins in discovery order.
		Plugins.Add(MakeShared<FPlugin>(DescriptorFile, Descriptor));
	}

	// Mutable so the const Collect can lock it.
	mutable std::recursive_mutex Mutex;
	FString DefaultSearchPath;
	TArray<FString> AdditionalSearchPaths;
	// In the order they were found.
	TArray<TSharedRef<FPlugin>> Plugins;
};
}

IPluginManager& IPluginManager::Get()
{
	// Lives until the process ends, like the engine's.
	static FPluginManager* Singleton = new FPluginManager();
	return *Singleton;
}
