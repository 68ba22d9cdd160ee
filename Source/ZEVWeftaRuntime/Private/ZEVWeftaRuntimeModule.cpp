// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaRuntimeModule.h"

#include "ZEVReceiveHandOff.h"

void FZEVWeftaRuntimeModule::StartupModule()
{
	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaCore"));
}

void FZEVWeftaRuntimeModule::ShutdownModule()
{
	// The game thread runs no more queued work: a link still open must not keep its receive thread
	// waiting for it, or the middleware's shut-down would wait for that thread forever.
	FZEVReceiveHandOff::CloseAll();
}

IMPLEMENT_MODULE(FZEVWeftaRuntimeModule, ZEVWeftaRuntime)
