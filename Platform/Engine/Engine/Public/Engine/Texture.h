#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Engine/StreamableRenderAsset.h"
#include "Engine/TextureDefines.h"
#include "Templates/UniquePtr.h"

#include <vector>
#include "Texture.generated.h"

class FTextureResource;

// The editor's copy of a texture's pixels, from which the texture is built. The stand-in holds
// two-dimensional sources of one slice, one block and one layer, with any number of mips.
struct FTextureSource
{
	// Replaces the pixels by NewNumMips mips of the given size (each half the one before, at least
	// one pixel) in NewFormat. With NewData, that many bytes are copied from it (CalcMipSize of
	// every mip, one after the other); without, the pixels are zero. Sizes must be positive and the
	// mips no more than the full chain.
	ENGINE_API void Init(int32 NewSizeX, int32 NewSizeY, int32 NewNumSlices, int32 NewNumMips,
		ETextureSourceFormat NewFormat, const uint8* NewData = nullptr);

	bool IsValid() const { return Format != TSF_Invalid; }
	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	int32 GetNumSlices() const { return NumSlices; }
	int32 GetNumMips() const { return NumMips; }
	ETextureSourceFormat GetFormat() const { return Format; }
	// Whether both the width and the height are powers of two.
	ENGINE_API bool IsPowerOfTwo() const;
	int32 GetBytesPerPixel() const { return GetBytesPerPixel(Format); }
	ENGINE_API static int32 GetBytesPerPixel(ETextureSourceFormat Format);
	// The bytes of one mip.
	ENGINE_API int64 CalcMipSize(int32 MipIndex) const;

	// The bytes of a mip, to change until UnlockMip. One mip is locked at a time.
	ENGINE_API uint8* LockMip(int32 BlockIndex, int32 LayerIndex, int32 MipIndex);
	ENGINE_API const uint8* LockMipReadOnly(int32 BlockIndex, int32 LayerIndex, int32 MipIndex);
	ENGINE_API void UnlockMip(int32 BlockIndex, int32 LayerIndex, int32 MipIndex);

private:
	// Saves and loads the pixels with its package.
	friend class UTexture;

	uint8* LockMipChecked(int32 BlockIndex, int32 LayerIndex, int32 MipIndex);
	int64 CalcMipOffset(int32 MipIndex) const;

	std::vector<uint8> Bytes;
	int32 SizeX = 0;
	int32 SizeY = 0;
	int32 NumSlices = 0;
	int32 NumMips = 0;
	ETextureSourceFormat Format = TSF_Invalid;
	int32 LockedMip = INDEX_NONE;
};

// The base of every texture asset: its source pixels and the settings its platform data is built
// with.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UTexture : public UStreamableRenderAsset
{
	GENERATED_BODY()

public:
	ENGINE_API UTexture();
	ENGINE_API virtual ~UTexture() override;

	// The source pixels are saved as the package's bulk data: their layout and their bytes.
	ENGINE_API virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	// A source whose saved layout or size cannot be trusted is not loaded (a warning says so);
	// the texture is then left without source.
	ENGINE_API virtual void LoadBulkBlobs(const FBulkBlobReader& Reader) override;

#if WITH_EDITORONLY_DATA
	// Not a reflected property: the pixels are bulk data, saved beside the properties and duplicated as saved.
	FTextureSource Source;

	UPROPERTY(EditAnywhere, Category = "LevelOfDetail")
	TEnumAsByte<TextureMipGenSettings> MipGenSettings = TMGS_FromTextureGroup;
#endif

	UPROPERTY(EditAnywhere, Category = "Compression")
	TEnumAsByte<TextureCompressionSettings> CompressionSettings = TC_Default;

	UPROPERTY(EditAnywhere, Category = "LevelOfDetail")
	TEnumAsByte<TextureGroup> LODGroup = TEXTUREGROUP_World;

	// Whether the texels are colours in sRGB space.
	UPROPERTY(EditAnywhere, Category = "Texture")
	uint8 SRGB : 1;

	// Rebuilds the render resource from the source and the current settings.
	ENGINE_API virtual void UpdateResource();
	ENGINE_API void ReleaseResource();
	// Null until UpdateResource, and for a texture without source.
	FTextureResource* GetResource() const
	{
		return Resource.Get();
	}
	// The mips the render resource gets: a full chain when the settings ask for mips and both sides
	// are powers of two, else the top mip only.
	ENGINE_API int32 CalcResourceMipCount() const;

private:
	TUniquePtr<FTextureResource> Resource;
};
