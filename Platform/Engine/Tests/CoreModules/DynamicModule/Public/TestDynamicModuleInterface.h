#pragma once

#include "Modules/ModuleInterface.h"

// What the tests see of the module that is loaded by name only.
class ITestDynamicModule : public IModuleInterface
{
public:
	virtual int32 GetStartupCount() const = 0;
};
