/*
 * Keeps a texture's source pixels in one byte array that holds every mip from the largest down.
 * Each mip is half the previous size per axis and never under one pixel. Init checks the layout
 * and sizes the array with CalcMipOffset. LockMip and LockMipReadOnly hand out a pointer into the
 * array for one mip at a time, and UnlockMip must release that mip before another lock or an Init.
 * UTexture builds its render resource from the source size and a mip count that is full only for
 * power-of-two sources.
 */
#include "Engine/Texture.h"

#include "TextureImportSettings.h"
#include "TextureResource.h"

namespace
{
// Size of one axis at a given mip, clamped to 1: 256 at mip 3 gives 32, and 5 at mip 3 gives 1.
int32 MipExtent(int32 TopExtent, int32 MipIndex)
{
	return FMath::Max(TopExtent >> MipIndex, 1);
}

// Counts mips from the larger side down to 1 pixel: for 300 x 10, FloorLog2(300) is 8, so there
// are 9 mips.
int32 FullMipChainLength(int32 SizeX, int32 SizeY)
{
	return static_cast<int32>(FMath::FloorLog2(static_cast<uint32>(FMath::Max(SizeX, SizeY)))) + 1;
}
} // namespace

void FTextureSource::Init(int32 NewSizeX, int32 NewSizeY, int32 NewNumSlices, int32 NewNumMips,
	ETextureSourceFormat NewFormat, const uint8* NewData)
{
	checkf(LockedMip == INDEX_NONE, TEXT("Init of a texture source whose mip %d is locked"), LockedMip);
	checkf(NewSizeX > 0 && NewSizeY > 0, TEXT("Texture source of %d x %d pixels"), NewSizeX, NewSizeY);
	checkf(NewNumSlices == 1, TEXT("The stand-in's texture sources have one slice, not %d"), NewNumSlices);
	checkf(NewFormat > TSF_Invalid && NewFormat < TSF_MAX, TEXT("Texture source format %d"),
		static_cast<int32>(NewFormat));
	checkf(NewNumMips >= 1 && NewNumMips <= FullMipChainLength(NewSizeX, NewSizeY),
		TEXT("%d mips for a texture source of %d x %d pixels"), NewNumMips, NewSizeX, NewSizeY);

	SizeX = NewSizeX;
	SizeY = NewSizeY;
	NumSlices = NewNumSlices;
	NumMips = NewNumMips;
	Format = NewFormat;
	// The offset past the last mip is the total size. For example, 4 x 4 BGRA8 with 3 mips is 64 +
	// 16 + 4 = 84 bytes; NewData, when given, must hold that many bytes.
	const int64 Size = CalcMipOffset(NumMips);
	if (NewData)
	{
		Bytes.assign(NewData, NewData + Size);
	}
	else
	{
		Bytes.assign(static_cast<size_t>(Size), 0);
	}
}

bool FTextureSource::IsPowerOfTwo() const
{
	return FMath::IsPowerOfTwo(SizeX) && FMath::IsPowerOfTwo(SizeY);
}

// Bytes per pixel for each source format; formats not listed give 0.
int32 FTextureSource::GetBytesPerPixel(ETextureSourceFormat Format)
{
	switch (Format)
	{
		case TSF_G8:
			return 1;
		case TSF_G16:
		case TSF_R16F:
			return 2;
		case TSF_BGRA8:
		case TSF_BGRE8:
		case TSF_R32F:
			return 4;
		case TSF_RGBA16:
		case TSF_RGBA16F:
			return 8;
		case TSF_RGBA32F:
			return 16;
		default:
			return 0;
	}
}

int64 FTextureSource::CalcMipSize(int32 MipIndex) const
{
	checkf(MipIndex >= 0 && MipIndex < NumMips, TEXT("Mip %d of a texture source of %d mips"), MipIndex, NumMips);
	return static_cast<int64>(MipExtent(SizeX, MipIndex)) * MipExtent(SizeY, MipIndex) * GetBytesPerPixel();
}

int64 FTextureSource::CalcMipOffset(int32 MipIndex) const
{
	int64 Offset = 0;
	for (int32 Index = 0; Index < MipIndex; ++Index)
	{
		Offset += CalcMipSize(Index);
	}
	return Offset;
}

uint8* FTextureSource::LockMip(int32 BlockIndex, int32 LayerIndex, int32 MipIndex)
{
	return LockMipChecked(BlockIndex, LayerIndex, MipIndex);
}

const uint8* FTextureSource::LockMipReadOnly(int32 BlockIndex, int32 LayerIndex, int32 MipIndex)
{
	return LockMipChecked(BlockIndex, LayerIndex, MipIndex);
}

uint8* FTextureSource::LockMipChecked(int32 BlockIndex, int32 LayerIndex, int32 MipIndex)
{
	checkf(IsValid(), TEXT("Lock of a texture source that has no pixels"));
	checkf(BlockIndex == 0 && LayerIndex == 0, TEXT("Block %d, layer %d of a texture source of one"), BlockIndex,
		LayerIndex);
	checkf(LockedMip == INDEX_NONE, TEXT("Mip %d of the texture source is locked already"), LockedMip);
	const int64 Offset = CalcMipOffset(MipIndex);
	(void)CalcMipSize(MipIndex);
	// Only one mip can be locked at a time. Another lock or an Init fails its check until
	// UnlockMip is called with this same mip.
	LockedMip = MipIndex;
	return Bytes.data() + Offset;
}

void FTextureSource::UnlockMip(int32 BlockIndex, int32 LayerIndex, int32 MipIndex)
{
	checkf(BlockIndex == 0 && LayerIndex == 0 && MipIndex == LockedMip,
		TEXT("Unlock of block %d, layer %d, mip %d; locked is mip %d"), BlockIndex, LayerIndex, MipIndex, LockedMip);
	LockedMip = INDEX_NONE;
}

UTexture::UTexture()
	: SRGB(true)
{
}

UTexture::~UTexture() = default;

void UTexture::UpdateResource()
{
	ReleaseResource();
	if (Source.IsValid())
	{
		Resource = MakeUnique<FTextureResource>(static_cast<uint32>(Source.GetSizeX()),
			static_cast<uint32>(Source.GetSizeY()), CalcResourceMipCount(), SRGB != 0);
	}
}

void UTexture::ReleaseResource()
{
	Resource.Reset();
}

int32 UTexture::CalcResourceMipCount() const
{
	// Sources without pixels, non-power-of-two sources and textures set to no mipmaps all get a
	// single mip.
	if (!Source.IsValid() || MipGenSettings == TMGS_NoMipmaps || !Source.IsPowerOfTwo())
	{
		return 1;
	}
	return FullMipChainLength(Source.GetSizeX(), Source.GetSizeY());
}

namespace UE::TextureUtilitiesCommon
{
// Linear-data compression settings and float source formats force false; in every other case the
// caller's bSRGB stands.
bool GetDefaultSRGB(TextureCompressionSettings CompressionSettings, ETextureSourceFormat SourceFormat, bool bSRGB)
{
	switch (CompressionSettings)
	{
		case TC_Normalmap:
		case TC_Masks:
		case TC_Grayscale:
		case TC_Displacementmap:
		case TC_VectorDisplacementmap:
		case TC_HDR:
		case TC_Alpha:
		case TC_DistanceFieldFont:
		case TC_HDR_Compressed:
		case TC_HalfFloat:
		case TC_EncodedReflectionCapture:
		case TC_SingleFloat:
		case TC_HDR_F32:
			return false;
		default:
			break;
	}
	switch (SourceFormat)
	{
		case TSF_RGBA16F:
		case TSF_RGBA32F:
		case TSF_R16F:
		case TSF_R32F:
			return false;
		default:
			return bSRGB;
	}
}
} // namespace UE::TextureUtilitiesCommon
