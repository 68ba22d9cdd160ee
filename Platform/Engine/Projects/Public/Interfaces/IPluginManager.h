#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"
#include "PluginDescriptor.h"

enum class EPluginType
{
	Engine,
	Enterprise,
	Project,
	External,
	Mod,
};

enum class EPluginLoadedFrom
{
	Engine,
	Project,
};

// A plug-in the plug-in manager has found.
class IPlugin : public TSharedFromThis<IPlugin>
{
public:
	virtual ~IPlugin() = default;

	virtual const FString& GetName() const = 0;
	virtual const FString& GetFriendlyName() const = 0;
	// The path of the .uplugin file.
	virtual const FString& GetDescriptorFileName() const = 0;
	// The folder that holds the .uplugin file, without a trailing '/'.
	virtual FString GetBaseDir() const = 0;
	// The plug-in's Content folder.
	virtual FString GetContentDir() const = 0;
	// "/<Name>/": the root of the plug-in's content in package paths.
	virtual FString GetMountedAssetPath() const = 0;
	virtual EPluginType GetType() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual bool IsEnabledByDefault(bool bAllowEnginePluginsEnabledByDefault) const = 0;
	virtual bool IsMounted() const = 0;
	virtual bool CanContainContent() const = 0;
	virtual EPluginLoadedFrom GetLoadedFrom() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
};

// Finds plug-ins by their .uplugin files below the search paths and loads
// the modules of the enabled ones. The ZEVWefta plug-in's folder is searched
// by default.
class IPluginManager
{
public:
	virtual ~IPluginManager() = default;

	static PROJECTS_API IPluginManager& Get();

	// Looks for plug-ins again; plug-ins found before keep their objects.
	virtual void RefreshPluginsList() = 0;
	// Adds a folder to search (recursively); false when it was already known.
	virtual bool AddPluginSearchPath(const FString& ExtraDiscoveryPath, bool bRefresh = true) = 0;
	virtual const TArray<FString>& GetAdditionalPluginSearchPaths() const = 0;
	// Loads the modules of the phase of every enabled plug-in, in descriptor
	// order, as the editor loads them. False when a module failed to load.
	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) = 0;
	// Null when no plug-in of that name was found.
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const = 0;
	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() = 0;
};
