/*
 * Counts its own start-ups so a test can check that loading it by name starts it exactly once.
 */
#include "Modules/ModuleManager.h"
#include "TestDynamicModuleInterface.h"

class FTestDynamicModule : public ITestDynamicModule
{
public:
	virtual void StartupModule() override { ++StartupCount; }
	virtual int32 GetStartupCount() const override { return StartupCount; }

private:
	int32 StartupCount = 0;
};

IMPLEMENT_MODULE(FTestDynamicModule, CoreModulesTestDynamic)
