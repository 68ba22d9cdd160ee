// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <map>

#include "WeftaTypes.h"

namespace ZevWeftaSample
{
using ZevWeftaCore::Image;
using ZevWeftaCore::Material;

// Material ids and image keys of the garment.
namespace GarmentIds
{
inline constexpr int32_t Cotton = 1;
inline constexpr int32_t Leather = 2;
inline constexpr int32_t Satin = 3;
inline constexpr int32_t Brass = 4;
inline constexpr int32_t Organza = 5;
inline constexpr int32_t Fur = 6;

inline constexpr int32_t CottonImage = 1;
inline constexpr int32_t LeatherRoughnessImage = 2;
inline constexpr int32_t CottonNormalImage = 3;
inline constexpr int32_t OrganzaOpacityImage = 4;
inline constexpr int32_t FurDensityImage = 5;
inline constexpr int32_t FurColorImage = 6;
} // namespace GarmentIds

// Material ids and image keys of the avatar.
namespace AvatarIds
{
inline constexpr int32_t Skin = 10;
inline constexpr int32_t Shorts = 11;

inline constexpr int32_t SkinImage = 10;
} // namespace AvatarIds

/** The garment's materials: Matte, Leather, Shiny, Metal, Glass and Fur. */
std::map<int32_t, Material> BuildGarmentMaterials();
std::map<int32_t, Image> BuildGarmentImages();

/** The avatar's materials: Skin and Matte. */
std::map<int32_t, Material> BuildAvatarMaterials();
std::map<int32_t, Image> BuildAvatarImages();
} // namespace ZevWeftaSample
