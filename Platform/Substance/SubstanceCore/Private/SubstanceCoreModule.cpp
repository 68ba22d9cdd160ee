/*
 * Defines that log category and registers the module with the default implementation.
 */
#include "Modules/ModuleManager.h"
#include "SubstanceCoreLog.h"

DEFINE_LOG_CATEGORY(LogSubstanceCore);

IMPLEMENT_MODULE(FDefaultModuleImpl, SubstanceCore)
