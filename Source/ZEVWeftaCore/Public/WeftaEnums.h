// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>

namespace ZevWeftaCore
{
/** Message id carried in the frame header; it selects the payload that follows. */
enum class WeftaMessage : int32_t
{
	WeftaState = 0,
	UpdateAll = 1,
	ObjectData = 2,
	SceneStatusUpdate = 3,
	ExportJointAnimation = 4,
	UsdUpdate = 5,
	UsdAvatarFilePath = 6,
	None = 7
};

/** Kind of scene object. The values are bits so that masks can combine them (30 = all four kinds). */
enum class WeftaObjectType : int32_t
{
	Garment = 2,
	Avatar = 4,
	Outfit = 8,
	Prop = 16,
	Invalid = 255
};

/** Body that follows an ObjectTypeInfo in an object message. */
enum class WeftaDataType : int32_t
{
	MeshAnimationData = 0,
	JointAnimationData = 1,
	SurfaceMeshData = 2
};

enum class MaterialType : int32_t
{
	Matte = 0,
	Shiny = 1,
	Metal = 2,
	Plastic = 3,
	Leather = 4,
	Silk = 5,
	Velvet = 6,
	Glass = 7,
	Fur = 8,
	Light = 9,
	Glitter = 10,
	Gem = 11,
	Skin = 12,
	Iridescence = 13,
	KnitWear = 14
};

/** Texture channel of a material. Channel 2 has no name: it is carried but not applied. */
enum class MaterialChannel : int32_t
{
	BaseColor = 0,
	Normal = 1,
	Roughness = 3,
	Metallic = 4,
	Specular = 5,
	Opacity = 6
};

/** Pixel layout of an Image; -1 marks an empty image. */
enum class ImagePixelFormat : int32_t
{
	Rgba8 = 0,
	Rgba16 = 1
};

/** Kind of surface as the design application classifies it; 5 marks a section of a skeletal mesh. Other values are carried unchanged. */
enum class SurfaceKind : int32_t
{
};

/** Any value other than Translucent asks for no blend override. */
enum class TransparencyType : int32_t
{
	Translucent = 1
};

/** Mode of a USD export; its values belong to the design application. Held in one byte, encoded as int32. */
enum class USDWeftaMode : uint8_t
{
};
} // namespace ZevWeftaCore
