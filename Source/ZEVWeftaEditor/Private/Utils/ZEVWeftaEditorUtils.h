// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/TextureDefines.h"
#include "UObject/ObjectPtr.h"

class UTexture2D;

namespace ZevWeftaCore
{
struct Image;
struct SurfaceMesh;
} // namespace ZevWeftaCore

/** Static utilities of the editor module. Never instantiated. */
class ZEVWEFTAEDITOR_API ZEVEditorUtils
{
public:
	ZEVEditorUtils() = delete;

private:
	/** Lets the tests reach the private builders; defined by the tests alone. */
	friend struct FZEVEditorUtilsTestAccess;

	/**
	 * The texture set of a received mesh: one entry per key of its images, in ascending key order.
	 * Each picture becomes the texture "T_<MeshName>_<key>" in the transient package, compressed as
	 * a normal map when some material uses it as its normal map. The entry is null for an empty
	 * image and for one that cannot be read.
	 */
	static TMap<uint32, TObjectPtr<UTexture2D>> CreateTextureSet(
		const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName);

	/**
	 * Makes (or replaces in place) the texture Name beside Outer's package from a received picture:
	 * 8-bit pictures are stored as BGRA, 16-bit ones unchanged. Null, with a line in the log, when
	 * the picture's size, format or pixel count cannot be trusted, or when another asset that is
	 * still in use holds the name.
	 */
	static UTexture2D* CreateTexture2DFromZEVImage(UObject* Outer, const FString& Name, EObjectFlags Flags,
		TEnumAsByte<TextureCompressionSettings> Compression, const ZevWeftaCore::Image* Img, bool bSRGB);
};
