// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaRuntimeModule.h"

void FZEVWeftaRuntimeModule::StartupModule()
{
	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaCore"));
}

void FZEVWeftaRuntimeModule::ShutdownModule() {}

IMPLEMENT_MODULE(FZEVWeftaRuntimeModule, ZEVWeftaRuntime)
