#include "RHIGlobals.h"

EShaderPlatform GMaxRHIShaderPlatform = SP_PCD3D_SM5;
