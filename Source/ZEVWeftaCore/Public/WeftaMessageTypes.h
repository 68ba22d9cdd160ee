// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <string>

#include "WeftaEnums.h"

namespace ZevWeftaCore
{
/** Which object a message is about, and which body follows in an object message. */
struct ObjectTypeInfo
{
	WeftaObjectType ObjectType = WeftaObjectType::Invalid;
	WeftaDataType DataType = WeftaDataType::MeshAnimationData;

	bool operator==(const ObjectTypeInfo&) const = default;
};

// SceneStatus and USDWeftaOptions are declared with one-byte packing, as the design application
// declares them: no padding anywhere, so FrameCount follows the five flags directly. The encoding
// writes field by field and does not depend on it.
#pragma pack(push, 1)
/** What the design application's scene holds. */
struct SceneStatus
{
	bool bHasGarment = false;
	bool bHasGarmentAnimation = false;
	bool bHasAvatar = false;
	bool bHasAvatarAnimation = false;
	bool bHasAvatarSkeleton = false;
	int32_t FrameCount = 0;

	bool operator==(const SceneStatus&) const = default;
};
#pragma pack(pop)

/** How the design application packs the meshes it sends. */
struct PackingOptions
{
	bool bWeld = false;
	bool bUnifiedMaterial = false;

	bool operator==(const PackingOptions&) const = default;
};

#pragma pack(push, 1)
/** Options of a USD export in the design application. The meaning of the flags and of Mode belongs to it. */
struct USDWeftaOptions
{
	bool bMeshPathEnabled = true;
	std::string MeshPath = "/Mesh";
	bool bMaterialPathEnabled = true;
	std::string MaterialPath = "/Material";
	bool bFlag1 = true;
	bool bFlag2 = true;
	bool bFlag3 = true;
	bool bFlag4 = false;
	bool bFlag5 = false;
	bool bFlag6 = false;
	bool bFlag7 = true;
	bool bFlag8 = true;
	USDWeftaMode Mode = {};
	/** The design application gives it no default; false here so that no value is indeterminate. */
	bool bFlag9 = false;

	bool operator==(const USDWeftaOptions&) const = default;
};
#pragma pack(pop)
} // namespace ZevWeftaCore
