#pragma once

#include "CoreMinimal.h"

// What the renderer holds of a texture: its size, mip count and colour space, as the texture last
// built it (UTexture::UpdateResource). Headless, so there are no texels on a device.
class FTextureResource
{
public:
	FTextureResource(uint32 InSizeX, uint32 InSizeY, int32 InNumMips, bool bInSRGB)
		: bSRGB(bInSRGB)
		, SizeX(InSizeX)
		, SizeY(InSizeY)
		, NumMips(InNumMips)
	{
	}

	uint32 GetSizeX() const { return SizeX; }
	uint32 GetSizeY() const { return SizeY; }
	int32 GetCurrentMipCount() const { return NumMips; }

	// Whether sampling converts the texels from sRGB to linear.
	bool bSRGB;

private:
	uint32 SizeX;
	uint32 SizeY;
	int32 NumMips;
};
