// Copyright ZEV. All Rights Reserved.

#include "IImageWrapperModule.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
IImageWrapperModule& ImageWrapperModule()
{
	// Loads the module by name on each call; the Checked variant does not return a null module.
	return FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
}

// A 3 x 2 image whose pixels all differ, so that a swapped channel or row shows.
TArray<uint8> TestPixels()
{
	// Six RGBA pixels. Pixel i has red 10+i, green 100+i and blue 200+i, so the largest value is
	// 205. Alpha is 0 for pixel 0 and 255 otherwise, giving 24 bytes in all.
	TArray<uint8> Pixels;
	for (int32 Index = 0; Index < 3 * 2; ++Index)
	{
		Pixels.Add(static_cast<uint8>(10 + Index));
		Pixels.Add(static_cast<uint8>(100 + Index));
		Pixels.Add(static_cast<uint8>(200 + Index));
		Pixels.Add(static_cast<uint8>(Index == 0 ? 0 : 255));
	}
	return Pixels;
}

TArray<uint8> EncodeTestImage()
{
	const TArray<uint8> Pixels = TestPixels();
	TSharedPtr<IImageWrapper> Writer = ImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	// Width 3, height 2, RGBA, 8 bits per channel. EXPECT is used rather than ASSERT because
	// gtest's ASSERT needs a void function.
	EXPECT_TRUE(Writer->SetRaw(Pixels.GetData(), Pixels.Num(), 3, 2, ERGBFormat::RGBA, 8));
	return Writer->GetCompressed();
}
}

TEST(ImageWrapper, EncodedPngReadsBackWithItsSizeAndPixels)
{
	const TArray<uint8> Png = EncodeTestImage();
	EXPECT_EQ(ImageWrapperModule().DetectImageFormat(Png.GetData(), Png.Num()), EImageFormat::PNG);

	TSharedPtr<IImageWrapper> Reader = ImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Reader->SetCompressed(Png.GetData(), Png.Num()));
	EXPECT_EQ(Reader->GetWidth(), 3);
	EXPECT_EQ(Reader->GetHeight(), 2);
	EXPECT_EQ(Reader->GetBitDepth(), 8);
	EXPECT_EQ(Reader->GetFormat(), ERGBFormat::RGBA);

	TArray<uint8> Raw;
	ASSERT_TRUE(Reader->GetRaw(ERGBFormat::RGBA, 8, Raw));
	EXPECT_EQ(Raw, TestPixels());
}

TEST(ImageWrapper, BgraLayoutSwapsRedAndBlue)
{
	const TArray<uint8> Png = EncodeTestImage();
	TSharedPtr<IImageWrapper> Reader = ImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Reader->SetCompressed(Png.GetData(), Png.Num()));
	TArray<uint8> Raw;
	ASSERT_TRUE(Reader->GetRaw(ERGBFormat::BGRA, 8, Raw));
	ASSERT_EQ(Raw.Num(), 3 * 2 * 4);
	// Pixel 1 starts at byte 4. In BGRA its bytes are blue 201, green 101 and red 11.
	EXPECT_EQ(Raw[4], 200 + 1);
	EXPECT_EQ(Raw[5], 100 + 1);
	EXPECT_EQ(Raw[6], 10 + 1);
}

TEST(ImageWrapper, BytesThatAreNoPngAreRefused)
{
	// Twelve bytes starting with the GIF signature rather than PNG's. Format detection must give
	// Invalid.
	const uint8 Bytes[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
	EXPECT_EQ(ImageWrapperModule().DetectImageFormat(Bytes, sizeof(Bytes)), EImageFormat::Invalid);
	TSharedPtr<IImageWrapper> Reader = ImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	EXPECT_FALSE(Reader->SetCompressed(Bytes, sizeof(Bytes)));
	// After a refused SetCompressed, the reader reports width 0.
	EXPECT_EQ(Reader->GetWidth(), 0);

	TArray<uint8> Truncated = EncodeTestImage();
	// Dropping the last 20 bytes keeps the header, so SetCompressed still succeeds but decoding in
	// GetRaw fails.
	Truncated.SetNum(Truncated.Num() - 20);
	ASSERT_TRUE(Reader->SetCompressed(Truncated.GetData(), Truncated.Num())) << "the header is still whole";
	TArray<uint8> Raw;
	EXPECT_FALSE(Reader->GetRaw(ERGBFormat::RGBA, 8, Raw));
}

TEST(ImageWrapperDeathTest, OtherFormatsAndLayoutsStopLoudly)
{
	// A JPEG wrapper stops with "handles PNG only", and a float RGBAF layout stops in GetRaw.
	EXPECT_DEATH(ImageWrapperModule().CreateImageWrapper(EImageFormat::JPEG), "handles PNG only");
	const TArray<uint8> Png = EncodeTestImage();
	EXPECT_DEATH(
		{
			TSharedPtr<IImageWrapper> Reader = ImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
			Reader->SetCompressed(Png.GetData(), Png.Num());
			TArray<uint8> Raw;
			Reader->GetRaw(ERGBFormat::RGBAF, 8, Raw);
		},
		"RGBA, BGRA and Gray layouts only");
}
