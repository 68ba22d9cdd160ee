#pragma once

#include "CoreTypes.h"

// The interface every module's main class implements. The module manager
// creates the object when the module is loaded, calls StartupModule once and
// ShutdownModule when the module is unloaded or the engine shuts down.
class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}

	virtual void StartupModule() {}

	// Called on every module before any is shut down at engine exit.
	virtual void PreUnloadCallback() {}

	virtual void PostLoadCallback() {}

	virtual void ShutdownModule() {}

	virtual bool SupportsDynamicReloading() { return true; }

	// Modules that return false are left alone by UnloadModulesAtShutdown.
	virtual bool SupportsAutomaticShutdown() { return true; }

	virtual bool IsGameModule() const { return false; }
};
