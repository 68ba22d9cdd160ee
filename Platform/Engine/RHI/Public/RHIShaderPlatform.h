#pragma once

#include "CoreTypes.h"

// The shader formats materials are compiled for. The stand-in renders headless and compiles nothing;
// the platform only travels with material updates.
enum EShaderPlatform : uint16
{
	SP_PCD3D_SM5 = 0,
	SP_VULKAN_SM5 = 1,
	SP_PCD3D_SM6 = 2,
	SP_NumPlatforms,
};
