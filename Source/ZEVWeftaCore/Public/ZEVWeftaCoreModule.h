// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

/**
 * The transport core's module. Loads the middleware's libraries from the plug-in folder and
 * initialises the middleware before any endpoint exists; finalises it at shut-down.
 */
class ZEVWEFTACORE_API FZEVWeftaCoreModule : public IModuleInterface
{
public:
	FZEVWeftaCoreModule() = default;
	FZEVWeftaCoreModule(const FZEVWeftaCoreModule&) = default;
	FZEVWeftaCoreModule(FZEVWeftaCoreModule&&) = default;
	/** The libraries stay loaded: the middleware may still be reached until the process ends. */
	virtual ~FZEVWeftaCoreModule() override = default;
	FZEVWeftaCoreModule& operator=(const FZEVWeftaCoreModule&) = default;
	FZEVWeftaCoreModule& operator=(FZEVWeftaCoreModule&&) = default;

	virtual void StartupModule() override;
	virtual void PreUnloadCallback() override;
	virtual void PostLoadCallback() override;
	virtual void ShutdownModule() override;
	virtual bool SupportsDynamicReloading() override;
	virtual bool SupportsAutomaticShutdown() override;
	virtual bool IsGameModule() const override;

private:
	/** Library name to the handle the platform's library loading returned (null when it failed). */
	TMap<FString, void*> LibraryHandles;
};
