#pragma once

#include "CoreTypes.h"
#include "RHIShaderPlatform.h"

// The highest shader platform the running editor compiles materials for.
extern RHI_API EShaderPlatform GMaxRHIShaderPlatform;
