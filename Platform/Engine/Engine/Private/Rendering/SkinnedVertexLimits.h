#pragma once

#include "BoneIndices.h"
#include "CoreTypes.h"

namespace UE::Engine::Private
{
// The sum of a skinned vertex's 16-bit influence weights.
inline constexpr uint32 FullInfluenceWeight = 65535;
// The largest bone-map position an 8-bit bone index holds.
inline constexpr FBoneIndexType Largest8BitBoneIndex = 255;
} // namespace UE::Engine::Private
