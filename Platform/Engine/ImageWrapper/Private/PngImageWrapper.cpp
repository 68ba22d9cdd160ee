// Copyright ZEV. All Rights Reserved.

#include "PngImageWrapper.h"

#include <png.h>

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogImageWrapper, Log, All);

namespace
{
// The simplified interface's pixel layout for one of ours; only 8-bit layouts are supported.
png_uint_32 ToPngFormat(ERGBFormat InFormat, int32 InBitDepth)
{
	checkf(InBitDepth == 8, TEXT("The PNG codec handles 8-bit channels only, not %d"), InBitDepth);
	switch (InFormat)
	{
		case ERGBFormat::RGBA:
			return PNG_FORMAT_RGBA;
		case ERGBFormat::BGRA:
			return PNG_FORMAT_BGRA;
		case ERGBFormat::Gray:
			return PNG_FORMAT_GRAY;
		default:
			checkf(false, TEXT("The PNG codec handles RGBA, BGRA and Gray layouts only, not %d"),
				static_cast<int32>(InFormat));
			return 0;
	}
}

// At 8 bits Gray has one byte per pixel, and RGBA and BGRA have four.
int32 ChannelCount(ERGBFormat InFormat)
{
	return InFormat == ERGBFormat::Gray ? 1 : 4;
}
}

// Only the header is read here, for size, depth and layout; GetRaw decodes the pixels later from
// the kept bytes. All state is cleared first, so a failed call leaves an empty wrapper rather than
// the previous image.
bool FPngImageWrapper::SetCompressed(const void* InCompressedData, int64 InCompressedSize)
{
	RawData.Empty();
	CompressedData.Empty();
	Width = Height = 0;
	BitDepth = 0;
	Format = ERGBFormat::Invalid;

	png_image Image;
	// The simplified interface needs a zeroed png_image with its version set before any read.
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	if (InCompressedData == nullptr || InCompressedSize <= 0 ||
		!png_image_begin_read_from_memory(&Image, InCompressedData, static_cast<size_t>(InCompressedSize)))
	{
		UE_LOG(LogImageWrapper, Warning, TEXT("Not a PNG image: %s"), UTF8_TO_TCHAR(Image.message));
		// Freed on failure too, which releases whatever the begin call allocated.
		png_image_free(&Image);
		return false;
	}
	Width = Image.width;
	Height = Image.height;
	// Linear PNGs report depth 16 and others 8. Any colour PNG is reported as RGBA and anything
	// else as Gray, so BGRA is never reported.
	BitDepth = (Image.format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8;
	Format = (Image.format & PNG_FORMAT_FLAG_COLOR) ? ERGBFormat::RGBA : ERGBFormat::Gray;
	png_image_free(&Image);

	CompressedData.Append(static_cast<const uint8*>(InCompressedData), static_cast<int32>(InCompressedSize));
	return true;
}

bool FPngImageWrapper::SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight,
	const ERGBFormat InFormat, const int32 InBitDepth, const int32 InBytesPerRow)
{
	// Called only for its checks: an unsupported layout, or a depth other than 8, stops here
	// before any state changes.
	ToPngFormat(InFormat, InBitDepth);
	const int64 RowSize = static_cast<int64>(InWidth) * ChannelCount(InFormat);
	checkf(InBytesPerRow == 0 || InBytesPerRow == RowSize, TEXT("Padded rows are not supported"));
	// The rows must be filled exactly. A 100-pixel-wide RGBA image has 400 bytes a row, so 50 rows
	// need an InRawSize of 20000; a mismatch returns false and keeps the old state.
	if (InRawData == nullptr || InWidth <= 0 || InHeight <= 0 || InRawSize != RowSize * InHeight)
	{
		return false;
	}
	// Dropping the old compressed bytes makes the next GetCompressed encode these pixels.
	CompressedData.Empty();
	RawData.Empty();
	RawData.Append(static_cast<const uint8*>(InRawData), static_cast<int32>(InRawSize));
	Width = InWidth;
	Height = InHeight;
	BitDepth = InBitDepth;
	Format = InFormat;
	return true;
}

TArray<uint8> FPngImageWrapper::GetCompressed(int32 Quality)
{
	(void)Quality; // PNG is lossless; the engine ignores the quality for it too.
	// Cached bytes, whether read or already encoded, are returned as they are; with no data of
	// either kind the result is empty.
	if (CompressedData.Num() > 0 || RawData.Num() == 0)
	{
		return CompressedData;
	}
	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	Image.width = static_cast<png_uint_32>(Width);
	Image.height = static_cast<png_uint_32>(Height);
	Image.format = ToPngFormat(Format, BitDepth);

	png_alloc_size_t Size = 0;
	// The first call, with no buffer, only reports the size needed; the second call writes, and
	// SetNum trims the array to the size that call reports.
	verify(png_image_write_to_memory(&Image, nullptr, &Size, 0, RawData.GetData(), 0, nullptr));
	TArray<uint8> Result;
	Result.SetNumUninitialized(static_cast<int32>(Size));
	verify(png_image_write_to_memory(&Image, Result.GetData(), &Size, 0, RawData.GetData(), 0, nullptr));
	Result.SetNum(static_cast<int32>(Size));
	CompressedData = Result;
	return Result;
}

bool FPngImageWrapper::GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray<uint8>& OutRawData)
{
	const png_uint_32 PngFormat = ToPngFormat(InFormat, InBitDepth);
	if (CompressedData.Num() == 0)
	{
		// Without compressed bytes nothing is converted: raw pixels come back only in the layout
		// and depth that SetRaw stored.
		checkf(RawData.Num() > 0 && InFormat == Format && InBitDepth == BitDepth,
			TEXT("Raw pixels are given back only in the layout they were set in"));
		OutRawData = RawData;
		return true;
	}

	png_image Image;
	std::memset(&Image, 0, sizeof(Image));
	Image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&Image, CompressedData.GetData(), CompressedData.Num()))
	{
		png_image_free(&Image);
		return false;
	}
	// Asking for PngFormat makes libpng convert while decoding, so a grey PNG read as RGBA gives
	// four bytes per pixel.
	Image.format = PngFormat;
	// The size is width times height times the requested layout's bytes per pixel, so a 100 by 50
	// RGBA image needs 20000 bytes.
	OutRawData.SetNumUninitialized(static_cast<int32>(PNG_IMAGE_SIZE(Image)));
	if (!png_image_finish_read(&Image, nullptr, OutRawData.GetData(), 0, nullptr))
	{
		UE_LOG(LogImageWrapper, Warning, TEXT("PNG image could not be decoded: %s"), UTF8_TO_TCHAR(Image.message));
		png_image_free(&Image);
		// Emptied so that a failed decode hands back no partly filled buffer.
		OutRawData.Empty();
		return false;
	}
	return true;
}
