// Copyright ZEV. All Rights Reserved.

#include "FurTestUtils.h"
#include "ZEVRuntimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace ZEVFurTest;

namespace
{
// One sample holds the UV to read, the translation, scale and yaw of the map's UV transform, and
// the expected pixel index, counted row by row in the 4 x 2 map.
struct FSampleCase
{
	const char* Name;
	FVector2f UV;
	FVector2f Translation;
	FVector2f Scale;
	float YawDegrees;
	int32 ExpectedPixel;
};

void PrintTo(const FSampleCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FurMapSampleTest : public testing::TestWithParam<FSampleCase>
{
};

// The rotation is a quaternion about Z carrying the sine and cosine of half the yaw, so 90 degrees
// gives (0, 0, 0.7071, 0.7071). Z scale stays 1 and Z translation 0, so only U and V move.
ZevWeftaCore::Transform MakeUVTransform(const FVector2f& Translation, const FVector2f& Scale, float YawDegrees)
{
	const float HalfYaw = FMath::DegreesToRadians(YawDegrees) * 0.5f;
	ZevWeftaCore::Transform Transform;
	Transform.Part1 = ZevWeftaCore::Vec3{Translation.X, Translation.Y, 0.0f};
	Transform.Part2 = ZevWeftaCore::Vec3{Scale.X, Scale.Y, 1.0f};
	Transform.Part3 = ZevWeftaCore::Vec4{0.0f, 0.0f, std::sin(HalfYaw), std::cos(HalfYaw)};
	return Transform;
}

// Each 16-bit channel is stored low byte first, so 0x1234 becomes the bytes 0x34 then 0x12. Width
// and height are held as floats.
ZevWeftaCore::Image MakeImage16(int32 Width, int32 Height, const std::vector<uint16_t>& Channels)
{
	ZevWeftaCore::Image Image;
	Image.Format = ZevWeftaCore::ImagePixelFormat::Rgba16;
	Image.Width = (float)Width;
	Image.Height = (float)Height;
	for (const uint16_t Channel : Channels)
	{
		Image.Pixels.push_back((uint8_t)(Channel & 0xFF));
		Image.Pixels.push_back((uint8_t)(Channel >> 8));
	}
	return Image;
}
} // namespace

// A 4 x 2 map whose pixel i has red i: the sample names the pixel that was read.
TEST_P(FurMapSampleTest, ReadsThePixelUnderTheMovedUV)
{
	const FSampleCase& Case = GetParam();
	const ZevWeftaCore::Image Image = MakeIndexImage(4, 2);
	const FTransform3f Transform =
		ZEVRuntimeUtils::ToFTransfrom3f(MakeUVTransform(Case.Translation, Case.Scale, Case.YawDegrees));

	// A U of -1e-9 wraps to just under 1, which rounds to 1 in float. The expected pixels 3 and 7
	// show the read stays on the last column of its own row rather than running into the next one.
	// A NaN UV reads pixel 0.
	const FVector4f Sample = SampleFurMap(Case.UV, Transform, Image);
	// Pixel i of the index map has red i, green 255 - i, blue 7 and alpha 255, so the red channel
	// names the pixel read.
	EXPECT_EQ(Sample.X, (float)Case.ExpectedPixel * (1.0f / 255.0f));
	EXPECT_EQ(Sample.Y, (float)(255 - Case.ExpectedPixel) * (1.0f / 255.0f));
	EXPECT_EQ(Sample.Z, 7.0f * (1.0f / 255.0f));
	EXPECT_EQ(Sample.W, 1.0f);
}

// With column floor(4u) and row floor(2v), Identity reads column 1, row 1, which is pixel 5.
// Moving U by -0.5 gives -0.25, which wraps to 0.75, pixel 7. Scaling by 2 gives (1.5, 0.6), which
// wraps to (0.5, 0.6), pixel 6. A quarter turn takes (0.25, 0.5) to (-0.5, 0.25), which wraps to
// pixel 2.
INSTANTIATE_TEST_SUITE_P(Transforms, FurMapSampleTest,
	testing::Values(FSampleCase{"Identity", {0.25f, 0.5f}, {0, 0}, {1, 1}, 0.0f, 5},
		FSampleCase{"MovedBelowZeroWrapsAround", {0.25f, 0.5f}, {-0.5f, 0}, {1, 1}, 0.0f, 7},
		FSampleCase{"ScaledPastOneWrapsAround", {0.75f, 0.3f}, {0, 0}, {2, 2}, 0.0f, 6},
		FSampleCase{"QuarterTurn", {0.25f, 0.5f}, {0, 0}, {1, 1}, 90.0f, 2},
		FSampleCase{"JustBelowZeroStaysInItsRow", {-1.0e-9f, 0.25f}, {0, 0}, {1, 1}, 0.0f, 3},
		FSampleCase{"JustBelowZeroOnTheLastRow", {-1.0e-9f, 0.75f}, {0, 0}, {1, 1}, 0.0f, 7},
		FSampleCase{"JustBelowZeroInV", {0.25f, -1.0e-9f}, {0, 0}, {1, 1}, 0.0f, 5},
		FSampleCase{"NotANumberReadsTheFirstPixel", {NAN, NAN}, {0, 0}, {1, 1}, 0.0f, 0}),
	[](const testing::TestParamInfo<FSampleCase>& Info) {
	return std::string(Info.param.Name);
});

TEST(FurMapTest, SixteenBitMapsReadSixteenBitChannels)
{
	// The image is two pixels of four 16-bit channels each. U 0.75 lands on the second pixel, and
	// each of its channels is divided by 65535.
	const ZevWeftaCore::Image Image = MakeImage16(2, 1, {0, 65535, 0, 0, 0x1234, 0x8000, 65535, 1});
	const FTransform3f Identity = ZEVRuntimeUtils::ToFTransfrom3f(IdentityUVTransform());

	const FVector4f Second = SampleFurMap(FVector2f(0.75f, 0.5f), Identity, Image);
	EXPECT_EQ(Second.X, (float)0x1234 * (1.0f / 65535.0f));
	EXPECT_EQ(Second.Y, (float)0x8000 * (1.0f / 65535.0f));
	EXPECT_EQ(Second.Z, 1.0f);
	EXPECT_EQ(Second.W, 1.0f / 65535.0f);

	const FVector4f First = SampleFurMap(FVector2f(0.25f, 0.5f), Identity, Image);
	// The first pixel's green of 65535 becomes exactly 1.
	EXPECT_EQ(First, FVector4f(0.0f, 1.0f, 0.0f, 0.0f));
}

TEST(FurMapTest, EightBitChannelsScaleByTheFloatReciprocal)
{
	const ZevWeftaCore::Image Image = MakeImage8(1, 1, {128, 1, 254, 255});
	const FVector4f Sample =
		SampleFurMap(FVector2f(0.5f, 0.5f), ZEVRuntimeUtils::ToFTransfrom3f(IdentityUVTransform()), Image);
	// Exact equality holds because each byte is multiplied by the float 1/255; dividing by 255 can
	// differ in the last bit.
	constexpr float ByteScale = 1.0f / 255.0f;
	EXPECT_EQ(Sample, FVector4f(128.0f * ByteScale, 1.0f * ByteScale, 254.0f * ByteScale, 1.0f));
}

TEST(FurMapTest, OnlyImagesThatHoldTheirPixelsAreUsable)
{
	// An image is usable when its format is one of the two known ones, its width and height are
	// positive whole numbers, and it holds width x height x 4 channels of its format's size.
	struct FUsableCase
	{
		const char* Name;
		ZevWeftaCore::Image Image;
		bool bUsable;
	};
	ZevWeftaCore::Image OneByteShort = MakeIndexImage(4, 2);
	OneByteShort.Pixels.pop_back();
	ZevWeftaCore::Image SixteenBitWithEightBitBytes = MakeIndexImage(4, 2);
	SixteenBitWithEightBitBytes.Format = ZevWeftaCore::ImagePixelFormat::Rgba16;
	ZevWeftaCore::Image ZeroWidth = MakeIndexImage(4, 2);
	ZeroWidth.Width = 0.0f;
	ZevWeftaCore::Image NegativeHeight = MakeIndexImage(4, 2);
	NegativeHeight.Height = -2.0f;
	ZevWeftaCore::Image FractionalWidth = MakeIndexImage(4, 2);
	FractionalWidth.Width = 3.5f;
	ZevWeftaCore::Image NotANumberWidth = MakeIndexImage(4, 2);
	NotANumberWidth.Width = NAN;
	ZevWeftaCore::Image EmptyFormat = MakeIndexImage(4, 2);
	EmptyFormat.Format = (ZevWeftaCore::ImagePixelFormat)-1;
	ZevWeftaCore::Image LongerThanNeeded = MakeIndexImage(4, 2);
	LongerThanNeeded.Height = 1.0f;

	// The 4 x 2 8-bit map needs 32 bytes. 31 bytes are too few, and 64 are needed once the format
	// is 16-bit. Height 1 needs only 16 bytes, so extra bytes are allowed.
	for (const FUsableCase& Case :
		{FUsableCase{"Rgba8", MakeIndexImage(4, 2), true}, FUsableCase{"Rgba16", MakeImage16(1, 1, {1, 2, 3, 4}), true},
			FUsableCase{"LongerThanNeeded", LongerThanNeeded, true}, FUsableCase{"OneByteShort", OneByteShort, false},
			FUsableCase{"SixteenBitWithEightBitBytes", SixteenBitWithEightBitBytes, false},
			FUsableCase{"ZeroWidth", ZeroWidth, false}, FUsableCase{"NegativeHeight", NegativeHeight, false},
			FUsableCase{"FractionalWidth", FractionalWidth, false},
			FUsableCase{"NotANumberWidth", NotANumberWidth, false}, FUsableCase{"EmptyFormat", EmptyFormat, false}})
	{
		EXPECT_EQ(IsUsableFurMap(Case.Image), Case.bUsable) << Case.Name;
	}
}

TEST(FurMapTest, ASlotWithoutAUsableImageIsNoMap)
{
	ZevWeftaCore::Image Short = MakeIndexImage(4, 2);
	Short.Pixels.resize(4);
	// Key 2 holds only 4 of the 32 bytes its 4 x 2 size needs.
	const FImageMap Images{{1, MakeIndexImage(4, 2)}, {2, Short}};

	ZevWeftaCore::FurMapSlot Slot;
	Slot.UVTransform = MakeUVTransform({0.5f, 0.0f}, {1, 1}, 0.0f);
	for (const int32 Key : {-1, 3, 2})
	{
		Slot.ImageKey = Key;
		// Missing keys (-1 and 3) and an unusable image (key 2) all resolve to no image.
		EXPECT_EQ(ResolveFurMap(Slot, Images).Image, nullptr) << Key;
	}
	Slot.ImageKey = 1;
	const FZEVFurMap Map = ResolveFurMap(Slot, Images);
	// The resolved map points at the image stored in Images, not at a copy, and carries the slot's
	// transform.
	EXPECT_EQ(Map.Image, &Images.at(1));
	EXPECT_EQ(Map.UVTransform.GetTranslation(), FVector3f(0.5f, 0.0f, 0.0f));
}

TEST(FurMapTest, MapsScaleTheStrandAndAShortMapCountsAsNone)
{
	// Red 255 in the colour map; red 51 (0.2) in the length map.
	ZevWeftaCore::Image ShortWidthMap = MakeImage8(64, 64, {0, 0, 0, 0});
	const FImageMap Images{
		{1, MakeImage8(1, 1, {255, 0, 0, 255})}, {2, MakeImage8(1, 1, {51, 0, 0, 255})}, {3, ShortWidthMap}};
	ZevWeftaCore::FurSettings Settings = PlainSettings(1.0f, 4.0f);
	Settings.Color = ZevWeftaCore::Vec4{0.5f, 0.5f, 0.5f, 1.0f};
	Settings.ColorMap.ImageKey = 1;
	Settings.LengthMap.ImageKey = 2;
	Settings.WidthMap.ImageKey = 3;

	FZEVFurTriangle Triangle;
	std::srand(2);
	const TArray<FurStrandRecord> Records = GenerateOn(1, Triangle, Settings, Images);
	ASSERT_EQ(Records.Num(), 1);
	// The colour is the settings' colour times the map: 0.5 x (1, 0, 0). The length is 0.2 times
	// the plain length of 2. The 64 x 64 width map holds one pixel's bytes, so it is ignored and
	// the width stays 0.5.
	EXPECT_EQ(Records[0].Color, FVector3f(0.5f, 0.0f, 0.0f));
	EXPECT_EQ(Records[0].FinalLength, 51.0f * (1.0f / 255.0f) * 2.0f);
	EXPECT_EQ(Records[0].FinalWidth, 0.5f);
}

TEST(FurMapTest, ADensityMapDropsTheCandidatesItsValueRulesOut)
{
	const FImageMap Images{{1, MakeImage8(1, 1, {0, 0, 0, 255})}, {2, MakeImage8(1, 1, {255, 0, 0, 255})}};
	ZevWeftaCore::FurSettings Settings = PlainSettings(1.0f, 4.0f);
	FZEVFurTriangle Triangle;

	// Texel 255 keeps every candidate; texel 0 keeps only a density draw of exactly 0.
	Settings.DensityMap.ImageKey = 2;
	// The seed is set again before each run so the draws can be replayed below.
	std::srand(8);
	EXPECT_EQ(GenerateOn(200, Triangle, Settings, Images).Num(), 200);

	Settings.DensityMap.ImageKey = 1;
	std::srand(8);
	int32 ZeroDraws = 0;
	// This replays the generator. Each candidate draws two corners and then its density value, and
	// only a kept candidate goes on to draw width and length. Texel 0 keeps a candidate only when
	// its 15-bit density draw is 0.
	for (int32 Candidate = 0; Candidate < 200; ++Candidate)
	{
		std::rand();
		std::rand();
		if ((std::rand() & 0x7FFF) == 0)
		{
			++ZeroDraws;
			std::rand();
			std::rand();
		}
	}
	std::srand(8);
	EXPECT_EQ(GenerateOn(200, Triangle, Settings, Images).Num(), ZeroDraws);
}

// Slots that share a UV transform and slots with their own: each reads the pixel its own transform names.
TEST(FurMapTest, EachSlotSamplesUnderItsOwnTransform)
{
	// One row of four pixels; red falls from 255 so that no candidate is dropped, green rises.
	const FImageMap Images{{1, MakeImage8(4, 1, {255, 10, 1, 255, 200, 20, 2, 255, 150, 30, 3, 255, 100, 40, 4, 255})}};
	ZevWeftaCore::FurSettings Settings = PlainSettings(1.0f, 4.0f);
	struct FSlotCase
	{
		ZevWeftaCore::FurMapSlot* Slot;
		float Shift;
	};
	// Shifts of 0, 0.25, 0.5 and 0.75 move U 0.1 to 0.1, 0.35, 0.6 and 0.85, which are pixels 0,
	// 1, 2 and 3 of the row.
	const FSlotCase Slots[] = {{&Settings.DensityMap, 0.0f}, {&Settings.ColorMap, 0.25f}, {&Settings.LengthMap, 0.0f},
		{&Settings.WidthMap, 0.5f}, {&Settings.CurlMap, 0.25f}, {&Settings.Map5, 0.75f}, {&Settings.Map6, 0.5f},
		{&Settings.Map7, 0.0f}, {&Settings.Map8, 0.75f}};
	for (const FSlotCase& Case : Slots)
	{
		Case.Slot->ImageKey = 1;
		Case.Slot->UVTransform = MakeUVTransform({Case.Shift, 0.0f}, {1, 1}, 0.0f);
	}
	FZEVFurTriangle Triangle;
	// Every corner has UV (0.1, 0.5), so the mixed UV is that point whatever weights are drawn.
	for (FVector2f& UV : Triangle.UVs)
	{
		UV = FVector2f(0.1f, 0.5f);
	}

	std::srand(3);
	const TArray<FurStrandRecord> Records = GenerateOn(1, Triangle, Settings, Images);
	ASSERT_EQ(Records.Num(), 1);
	const FurStrandRecord& Record = Records[0];
	// A shift of a quarter moves the UV one pixel on: pixel i's red, green and blue.
	const auto Pixel = [](int32 Pixel) {
		const float Reds[] = {255.0f, 200.0f, 150.0f, 100.0f};
		return FVector3f(Reds[Pixel], 10.0f * (Pixel + 1), (float)(Pixel + 1)) * (1.0f / 255.0f);
	};
	EXPECT_EQ(Record.Color, Pixel(1));
	// Length is the length map's red times 2, and width is the width map's red times 0.5. Curl and
	// Map5 keep only red, while Map7 and Map8 keep red, green and blue.
	EXPECT_EQ(Record.FinalLength, Pixel(0).X * 2.0f);
	EXPECT_EQ(Record.FinalWidth, Pixel(2).X * 0.5f);
	EXPECT_EQ(Record.CurlSample, Pixel(1).X);
	EXPECT_EQ(Record.Map5Sample, Pixel(3).X);
	EXPECT_EQ(Record.Map7Sample, Pixel(0));
	EXPECT_EQ(Record.Map8Sample, Pixel(3));
}
