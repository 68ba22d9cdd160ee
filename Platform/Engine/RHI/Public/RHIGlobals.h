#pragma once

#include "CoreTypes.h"
#include "RHIDefinitions.h"
#include "RHIShaderPlatform.h"

// The highest shader platform the running editor compiles materials for.
extern RHI_API EShaderPlatform GMaxRHIShaderPlatform;
// The highest feature level the running editor renders at: the level new worlds start with and
// the one the editor's preview platform falls back to when no preview is active.
extern RHI_API ERHIFeatureLevel::Type GMaxRHIFeatureLevel;
