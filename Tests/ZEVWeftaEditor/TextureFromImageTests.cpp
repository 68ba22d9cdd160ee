// Copyright ZEV. All Rights Reserved.

// One received picture becomes one texture: its pixels in the source's byte order, its size
// truncated, mips only for power-of-two sides, and the colour space, compression and group its use
// asks for. A picture that cannot be trusted gives no texture and one line in the log.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/StaticMesh.h"
#include "TextureResource.h"
#include "UObject/GCObject.h"

#include <cmath>
#include <limits>

#include "TextureTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Image;
using ZevWeftaCore::ImagePixelFormat;

// Uses the transient package with RF_Public | RF_Standalone and the name "T_Picture_1". The
// trailing true is the sRGB wish that CompressionDecidesGroupAndColourSpace varies.
UTexture2D* MakeTransientTexture(const Image& Img, TEnumAsByte<TextureCompressionSettings> Compression = TC_Default,
	const TCHAR* Name = TEXT("T_Picture_1"))
{
	return FZEVEditorUtilsTestAccess::CreateTexture2DFromZEVImage(
		GetTransientPackage(), Name, RF_Public | RF_Standalone, Compression, &Img, true);
}

TEST_F(FTextureTest, EightBitPixelsAreStoredAsBgra)
{
	Image Img = MakeRgba8(2, 1);
	// Two RGBA pixels, (10,20,30,40) and (1,2,3,4), are expected back as (30,20,10,40) and
	// (3,2,1,4): red and blue swap and alpha stays.
	Img.Pixels = {10, 20, 30, 40, 1, 2, 3, 4};
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->Source.GetFormat(), TSF_BGRA8);
	EXPECT_EQ(ReadSource(*Texture), (std::vector<uint8>{30, 20, 10, 40, 3, 2, 1, 4}));
}

TEST_F(FTextureTest, SixteenBitPixelsAreStoredUnchanged)
{
	// Three 16-bit RGBA pixels take 3 × 8 = 24 bytes, copied with no swap.
	const Image Img = MakeImage(ImagePixelFormat::Rgba16, 3.0f, 1.0f, 3 * 8);
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->Source.GetFormat(), TSF_RGBA16);
	EXPECT_EQ(ReadSource(*Texture), std::vector<uint8>(Img.Pixels.begin(), Img.Pixels.end()));
}

// The sender may send more bytes than the size needs; only the picture's own pixels are read, and
// a trailing part of a pixel is not touched.
TEST_F(FTextureTest, BytesBeyondThePictureAreIgnored)
{
	// A 1×2 RGBA8 picture needs 8 bytes; 15 are sent. MakeImage's ascending byte values show up in
	// the expected swizzle of the first 8 bytes and in Pixels[8] being 9.
	Image Img = MakeImage(ImagePixelFormat::Rgba8, 1.0f, 2.0f, 8 + 7);
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	// A size of 1 × 2 × 4 gives 8 bytes, so the extra seven never reach the source.
	EXPECT_EQ(Texture->Source.CalcMipSize(0), 8);
	EXPECT_EQ(ReadSource(*Texture), (std::vector<uint8>{3, 2, 1, 4, 7, 6, 5, 8}));
	EXPECT_EQ(Img.Pixels[8], 9) << "the received picture itself is left as it came";
}

TEST_F(FTextureTest, SidesAreTruncatedTowardsZero)
{
	// Width 255.9 becomes 255 and height 2.5 becomes 2, and 255 × 2 × 4 = 2040 bytes exactly fill
	// the truncated size.
	const Image Img = MakeImage(ImagePixelFormat::Rgba8, 255.9f, 2.5f, 255 * 2 * 4);
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->Source.GetSizeX(), 255);
	EXPECT_EQ(Texture->Source.GetSizeY(), 2);
	EXPECT_EQ(Texture->GetSizeX(), 255) << "the texture is built from its source";
}

TEST_F(FTextureTest, OnlyPowerOfTwoSidesGetMips)
{
	struct FCase
	{
		int32 Width;
		int32 Height;
		TextureMipGenSettings ExpectedMipGen;
		int32 ExpectedResourceMips;
	};
	// A 512×512 picture gets the full chain 512 to 1, which is 10 mips. A 256×64 picture follows
	// the longer side, 256 to 1, which is 9. A side of 500 in either direction means no mips, one
	// level.
	const FCase Cases[] = {
		{512, 512, TMGS_FromTextureGroup, 10},
		{500, 512, TMGS_NoMipmaps, 1},
		{512, 500, TMGS_NoMipmaps, 1},
		{256, 64, TMGS_FromTextureGroup, 9},
	};
	for (const FCase& Case : Cases)
	{
		const Image Img = MakeRgba8(Case.Width, Case.Height);
		UTexture2D* Texture = MakeTransientTexture(Img);
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->MipGenSettings, Case.ExpectedMipGen) << Case.Width << " x " << Case.Height;
		ASSERT_NE(Texture->GetResource(), nullptr) << "the render resource is built";
		EXPECT_EQ(Texture->GetResource()->GetCurrentMipCount(), Case.ExpectedResourceMips);
	}
}

TEST_F(FTextureTest, CompressionDecidesGroupAndColourSpace)
{
	struct FCase
	{
		TextureCompressionSettings Compression;
		bool bWish;
		TextureGroup ExpectedGroup;
		bool bExpectedSRGB;
	};
	// TC_Default follows the wish, on or off. A normal map goes linear in the normal-map group,
	// and masks go linear but stay in the world group.
	const FCase Cases[] = {
		{TC_Default, true, TEXTUREGROUP_World, true},
		{TC_Default, false, TEXTUREGROUP_World, false},
		{TC_Normalmap, true, TEXTUREGROUP_WorldNormalMap, false},
		{TC_Masks, true, TEXTUREGROUP_World, false},
	};
	const Image Img = MakeRgba8(4, 4);
	for (const FCase& Case : Cases)
	{
		UTexture2D* Texture = FZEVEditorUtilsTestAccess::CreateTexture2DFromZEVImage(
			GetTransientPackage(), TEXT("T_Settings"), RF_Public, Case.Compression, &Img, Case.bWish);
		ASSERT_NE(Texture, nullptr);
		const FString What = FString::Printf(TEXT("compression %d"), static_cast<int32>(Case.Compression));
		EXPECT_EQ(Texture->CompressionSettings, Case.Compression) << TCHAR_TO_UTF8(*What);
		EXPECT_EQ(Texture->LODGroup, Case.ExpectedGroup) << TCHAR_TO_UTF8(*What);
		EXPECT_EQ(static_cast<bool>(Texture->SRGB), Case.bExpectedSRGB) << TCHAR_TO_UTF8(*What);
		// The built resource's sRGB matching the setting shows the resource was built after the
		// settings were applied.
		EXPECT_EQ(Texture->GetResource()->bSRGB, Case.bExpectedSRGB) << "the resource is built after the settings";
	}
}

TEST_F(FTextureTest, ASixteenBitPictureFollowsTheColourWish)
{
	const Image Img = MakeImage(ImagePixelFormat::Rgba16, 2.0f, 2.0f, 2 * 2 * 8);
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	// The 16-bit path obeys the same sRGB wish as the 8-bit one instead of being forced linear.
	EXPECT_TRUE(Texture->SRGB) << "16-bit integer texels are colours like 8-bit ones";
}

TEST_F(FTextureTest, TheTextureGetsItsNameFlagsAndOuterPackage)
{
	const Image Img = MakeRgba8(2, 2);
	// Only RF_Standalone | RF_Transient are passed, yet RF_Public is expected, so creation adds
	// it.
	UTexture2D* Texture = FZEVEditorUtilsTestAccess::CreateTexture2DFromZEVImage(
		GetTransientPackage(), TEXT("T_Shirt_3"), RF_Standalone | RF_Transient, TC_Default, &Img, true);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetName(), TEXT("T_Shirt_3"));
	EXPECT_EQ(Texture->GetOuter(), GetTransientPackage());
	EXPECT_TRUE(Texture->HasAllFlags(RF_Public | RF_Standalone | RF_Transient));
	EXPECT_EQ(FindTransientObject(TEXT("T_Shirt_3")), Texture);
}

// Beside a saved asset's package the texture is an asset of its own: recorded and waiting to be saved.
TEST_F(FTextureTest, BesideAPackageTheTextureIsARecordedDirtyAsset)
{
	// The texture does not go inside this package. Instead it gets a sibling package in the same
	// folder, named after the texture: ".../Garments/T_Shirt_1".
	UPackage* Outer = CreatePackage(TEXT("/Game/ZEVTextures/Garments/Shirt"));
	const Image Img = MakeRgba8(2, 2);
	UTexture2D* Texture = FZEVEditorUtilsTestAccess::CreateTexture2DFromZEVImage(
		Outer, TEXT("T_Shirt_1"), RF_Standalone, TC_Default, &Img, true);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetOutermost()->GetName(), TEXT("/Game/ZEVTextures/Garments/T_Shirt_1"));
	EXPECT_TRUE(Texture->GetOutermost()->IsDirty());
	const FAssetData Data = IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Texture));
	ASSERT_TRUE(Data.IsValid());
	EXPECT_EQ(Data.GetAsset(), Texture);
}

TEST_F(FTextureTest, TheSameNameAgainReplacesTheTextureInPlace)
{
	Image First = MakeRgba8(2, 2);
	// The first texture is a 2×2 8-bit normal map, the second a 3×1 16-bit default under the same
	// name. The same object must come back with format, size, pixels, compression and group all
	// replaced.
	UTexture2D* Texture = MakeTransientTexture(First, TC_Normalmap, TEXT("T_Shirt_3"));
	ASSERT_NE(Texture, nullptr);

	Image Second = MakeImage(ImagePixelFormat::Rgba16, 3.0f, 1.0f, 3 * 8);
	UTexture2D* Replaced = MakeTransientTexture(Second, TC_Default, TEXT("T_Shirt_3"));
	ASSERT_EQ(Replaced, Texture) << "the texture is made anew in the old one's place";
	EXPECT_EQ(Replaced->Source.GetFormat(), TSF_RGBA16);
	EXPECT_EQ(Replaced->Source.GetSizeX(), 3);
	EXPECT_EQ(ReadSource(*Replaced), std::vector<uint8>(Second.Pixels.begin(), Second.Pixels.end()));
	EXPECT_EQ(Replaced->CompressionSettings, TC_Default);
	EXPECT_EQ(Replaced->LODGroup, TEXTUREGROUP_World);
}

/** Something outside the object system that keeps an object alive, as an open editor does. */
class FObjectKeeper : public FGCObject
{
public:
	// Holds a raw pointer that the collector sees only through AddReferencedObjects.
	explicit FObjectKeeper(UObject* InObject)
		: Object(InObject)
	{
	}

	// Reports the object on every collection so that it survives even without RF_Standalone or
	// other referrers.
	virtual void AddReferencedObjects(FReferenceCollector& Collector) override
	{
		Collector.AddReferencedObject(Object);
	}
	virtual FString GetReferencerName() const override { return TEXT("FObjectKeeper"); }

	UObject* Object;
};

TEST_F(FTextureTest, ANameHeldByAnAssetInUseGivesNoTextureAndALogLine)
{
	UPackage* Outer = CreatePackage(TEXT("/Game/ZEVTextures/Held/Shirt"));
	// A static mesh sits at ".../Held/T_Held", the very package a texture named "T_Held" beside
	// Outer would take. A non-texture that is kept alive there makes creation refuse.
	UStaticMesh* Holder = NewObject<UStaticMesh>(
		CreatePackage(TEXT("/Game/ZEVTextures/Held/T_Held")), TEXT("T_Held"), RF_Public | RF_Standalone);
	const FObjectKeeper Keeper(Holder);

	const Image Img = MakeRgba8(2, 2);
	EXPECT_EQ(FZEVEditorUtilsTestAccess::CreateTexture2DFromZEVImage(
				  Outer, TEXT("T_Held"), RF_Standalone, TC_Default, &Img, true),
		nullptr);
	// Refusing leaves the holder intact rather than replacing or destroying it.
	EXPECT_TRUE(IsValid(Holder));
	const TArray<FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Text.Contains(TEXT("T_Held"))) << TCHAR_TO_UTF8(*Lines[0].Text);
}

/** A picture whose size, format or pixel count cannot be trusted. */
struct FMalformedCase
{
	const char* Name;
	ImagePixelFormat Format;
	float Width;
	float Height;
	size_t NumBytes;
	const TCHAR* LogMentions;
};

const FMalformedCase MalformedCases[] = {
	{"ShortEightBitArray", ImagePixelFormat::Rgba8, 4.0f, 4.0f, 4 * 4 * 4 - 1, TEXT("need 64 bytes")},
	{"EightBitArrayOfAHalfPicture", ImagePixelFormat::Rgba8, 4.0f, 4.0f, 4 * 2 * 4, TEXT("has 32")},
	{"SixteenBitArrayOfEightBitSize", ImagePixelFormat::Rgba16, 4.0f, 4.0f, 4 * 4 * 4, TEXT("need 128 bytes")},
	{"EmptyArray", ImagePixelFormat::Rgba8, 1.0f, 1.0f, 0, TEXT("has 0")},
	{"NegativeWidth", ImagePixelFormat::Rgba8, -4.0f, 4.0f, 64, TEXT("width")},
	{"NegativeHeight", ImagePixelFormat::Rgba8, 4.0f, -4.0f, 64, TEXT("height")},
	{"WidthBelowOnePixel", ImagePixelFormat::Rgba8, 0.5f, 4.0f, 64, TEXT("width")},
	{"NanWidth", ImagePixelFormat::Rgba8, std::numeric_limits<float>::quiet_NaN(), 4.0f, 64, TEXT("width")},
	{"InfiniteHeight", ImagePixelFormat::Rgba8, 4.0f, std::numeric_limits<float>::infinity(), 64, TEXT("height")},
	{"HugeWidth", ImagePixelFormat::Rgba8, 3.0e9f, 1.0f, 64, TEXT("width")},
	{"JustOverTheLargestTexture", ImagePixelFormat::Rgba8, 16385.0f, 1.0f, 16385 * 4, TEXT("16384")},
	{"UnknownFormat", static_cast<ImagePixelFormat>(7), 1.0f, 1.0f, 64, TEXT("format 7")},
	{"EmptyFormat", static_cast<ImagePixelFormat>(-1), 1.0f, 1.0f, 64, TEXT("format -1")},
};

// Keeps failure output to the case name instead of a raw byte dump of the struct.
void PrintTo(const FMalformedCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FMalformedPictureTest : public FTextureTest, public testing::WithParamInterface<FMalformedCase>
{
};

TEST_P(FMalformedPictureTest, GivesNoTextureAndOneLogLine)
{
	const FMalformedCase& Case = GetParam();
	const Image Img = MakeImage(Case.Format, Case.Width, Case.Height, Case.NumBytes);
	EXPECT_EQ(MakeTransientTexture(Img, TC_Default, TEXT("T_Bad_1")), nullptr);
	// Nothing may be left under the name, not even a half-made texture.
	EXPECT_EQ(FindTransientObject(TEXT("T_Bad_1")), nullptr);
	const TArray<FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Text.Contains(TEXT("T_Bad_1"))) << TCHAR_TO_UTF8(*Lines[0].Text);
	// The single line must name both the texture and the reason.
	EXPECT_TRUE(Lines[0].Text.Contains(Case.LogMentions)) << TCHAR_TO_UTF8(*Lines[0].Text);
}

INSTANTIATE_TEST_SUITE_P(Pictures, FMalformedPictureTest, testing::ValuesIn(MalformedCases),
	[](const testing::TestParamInfo<FMalformedCase>& Info) {
	// The test names come from the case names, which are valid identifiers.
	return std::string(Info.param.Name);
});

// The largest picture the engine takes is still accepted.
TEST_F(FTextureTest, TheLargestSideIsAccepted)
{
	// 16384 × 1 × 4 bytes, with both sides powers of two, so mips are still generated.
	const Image Img = MakeImage(ImagePixelFormat::Rgba8, 16384.0f, 1.0f, 16384 * 4);
	UTexture2D* Texture = MakeTransientTexture(Img);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->Source.GetSizeX(), 16384);
	EXPECT_EQ(Texture->MipGenSettings, TMGS_FromTextureGroup) << "1 and 16384 are both powers of two";
}
} // namespace
} // namespace ZEVWeftaEditorTests
