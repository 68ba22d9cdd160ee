// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorTextureConversion.h"

#include "WeftaMaterialTypes.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace UE::ZEVWeftaEditor::TextureConversion
{
namespace
{
/** The truncated side of a picture, or unset when the float is no usable side. */
TOptional<int32> ReadSide(float Side, const TCHAR* What, FString& OutProblem)
{
	// Compares before converting: a NaN, an infinity or a huge float must never reach the cast.
	if (!std::isfinite(Side) || Side < 1.0f || Side >= static_cast<float>(MaxTextureSize + 1))
	{
		OutProblem = FString::Printf(
			TEXT("%s %f is no number of pixels from 1 to %d"), What, static_cast<double>(Side), MaxTextureSize);
		return {};
	}
	return static_cast<int32>(Side);
}
} // namespace

TOptional<FSourceLayout> GetSourceLayout(const ZevWeftaCore::Image& Img, FString& OutProblem)
{
	FSourceLayout Layout;
	int32 BytesPerPixel = 0;
	switch (Img.Format)
	{
		case ZevWeftaCore::ImagePixelFormat::Rgba8:
			Layout.Format = TSF_BGRA8;
			BytesPerPixel = 4;
			break;
		case ZevWeftaCore::ImagePixelFormat::Rgba16:
			Layout.Format = TSF_RGBA16;
			BytesPerPixel = 8;
			break;
		default:
			OutProblem = FString::Printf(TEXT("pixel format %d is unknown"), static_cast<int32>(Img.Format));
			return {};
	}

	const TOptional<int32> Width = ReadSide(Img.Width, TEXT("width"), OutProblem);
	const TOptional<int32> Height = Width ? ReadSide(Img.Height, TEXT("height"), OutProblem) : TOptional<int32>();
	if (!Width || !Height)
	{
		return {};
	}
	Layout.Width = Width.GetValue();
	Layout.Height = Height.GetValue();
	Layout.NumBytes = static_cast<int64>(Layout.Width) * Layout.Height * BytesPerPixel;
	if (static_cast<uint64>(Img.Pixels.size()) < static_cast<uint64>(Layout.NumBytes))
	{
		OutProblem = FString::Printf(TEXT("%d x %d pixels need %lld bytes, the picture has %llu"), Layout.Width,
			Layout.Height, static_cast<long long>(Layout.NumBytes), static_cast<unsigned long long>(Img.Pixels.size()));
		return {};
	}
	return Layout;
}

void SwapRedAndBlue(uint8* Bytes, int64 NumBytes)
{
	static_assert(std::endian::native == std::endian::little, "the pixel words below are read little-endian");

	// Two pixels a word: bytes 1 and 3 of each pixel stay, bytes 0 and 2 trade places.
	constexpr uint64 KeptBytes = 0xFF00FF00FF00FF00ull;
	constexpr uint64 LowBytes = 0x000000FF000000FFull;
	const int64 NumPairs = NumBytes / 8;
	for (int64 Pair = 0; Pair < NumPairs; ++Pair)
	{
		uint64 Word;
		std::memcpy(&Word, Bytes + Pair * 8, sizeof(Word));
		Word = (Word & KeptBytes) | ((Word & LowBytes) << 16) | ((Word >> 16) & LowBytes);
		std::memcpy(Bytes + Pair * 8, &Word, sizeof(Word));
	}
	if (NumBytes - NumPairs * 8 >= 4)
	{
		uint8* Last = Bytes + NumPairs * 8;
		std::swap(Last[0], Last[2]);
	}
}
} // namespace UE::ZEVWeftaEditor::TextureConversion
