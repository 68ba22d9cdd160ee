/*
 * Defines the highest shader platform and feature level, both SM5 by default.
 */
#include "RHIGlobals.h"

EShaderPlatform GMaxRHIShaderPlatform = SP_PCD3D_SM5;
ERHIFeatureLevel::Type GMaxRHIFeatureLevel = ERHIFeatureLevel::SM5;
