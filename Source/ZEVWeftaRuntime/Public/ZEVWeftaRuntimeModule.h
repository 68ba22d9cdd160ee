// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

/** The runtime module: the link's client component, mesh data types and conversions. */
class ZEVWEFTARUNTIME_API FZEVWeftaRuntimeModule : public IModuleInterface
{
public:
	/** Makes sure the transport core has started (and with it the middleware) before any client component opens a link. */
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
