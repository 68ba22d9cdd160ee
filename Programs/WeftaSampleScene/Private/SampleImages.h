// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>

#include "WeftaTypes.h"

namespace ZevWeftaSample
{
using ZevWeftaCore::Image;

/** Two-colour checker, 8 bits per channel: a woven-looking base colour. */
Image MakeCheckerImage(int32_t Width, int32_t Height, int32_t Cells);
/** Diagonal gradient, 16 bits per channel: a roughness map that needs the depth. */
Image MakeGradientImage16(int32_t Width, int32_t Height);
/** Tangent-space normal map of round bumps, 8 bits per channel. */
Image MakeBumpNormalMap(int32_t Width, int32_t Height, int32_t Bumps);
/** Horizontal stripes of alternating alpha, 8 bits per channel: an opacity mask. */
Image MakeStripeMask(int32_t Width, int32_t Height, int32_t Stripes);
/** Soft radial falloff in every channel, 8 bits per channel: a fur density or length map. */
Image MakeRadialMap(int32_t Width, int32_t Height);
} // namespace ZevWeftaSample
