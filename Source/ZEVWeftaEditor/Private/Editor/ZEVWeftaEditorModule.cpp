// Copyright ZEV. All Rights Reserved.

#include "Modules/ModuleManager.h"

// The editor module has no start-up work of its own; the engine's default implementation lets the
// plug-in's editor phase load it.
IMPLEMENT_MODULE(FDefaultModuleImpl, ZEVWeftaEditor)
