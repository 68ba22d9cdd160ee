// Copyright ZEV. All Rights Reserved.

#pragma once

#include "IImageWrapper.h"

// PNG through libpng's simplified interface, which expands palettes, grey and 16-bit channels
// to the layout asked for.
class FPngImageWrapper : public IImageWrapper
{
public:
	bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) override;
	bool SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight,
		const ERGBFormat InFormat, const int32 InBitDepth, const int32 InBytesPerRow = 0) override;
	TArray<uint8> GetCompressed(int32 Quality = 0) override;
	bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData) override;

	int64 GetWidth() const override { return Width; }
	int64 GetHeight() const override { return Height; }
	int32 GetBitDepth() const override { return BitDepth; }
	ERGBFormat GetFormat() const override { return Format; }

private:
	TArray<uint8> CompressedData;
	TArray<uint8> RawData;
	int64 Width = 0;
	int64 Height = 0;
	int32 BitDepth = 0;
	ERGBFormat Format = ERGBFormat::Invalid;
};
