/*
 * Saves a texture's source through a package and loads it back, checking size, format, mip count
 * and every mip's bytes. It also duplicates a texture and loads one that never had a source. The
 * last suite skips saving: it builds SourceLayout and SourceMips blobs by hand from a field list
 * and a byte count. It loads them into a fresh transient texture and expects no source and exactly
 * one LogTexture warning. FEnginePackageTest supplies Save and Unload, and each loaded texture has
 * RF_Standalone cleared at the end so garbage collection can take it.
 */
#include "CoreMinimal.h"
#include "EnginePackageTest.h"
#include "Engine/Texture2D.h"
#include "LogCapture.h"
#include "Misc/PackageName.h"
#include "TestDirectory.h"
#include "UObject/BulkBlobs.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

// A texture's source pixels go to its package's bulk data and come back unchanged; saved data
// that does not describe a source is not loaded.

namespace
{
TArray<uint8> PatternBytes(int64 Num)
{
	TArray<uint8> Bytes;
	for (int64 Index = 0; Index < Num; ++Index)
	{
		// Index * 31 + 7 alone repeats every 256 bytes; XOR with Index >> 8 changes each 256-byte
		// block, so a mip read from the wrong offset does not match. For example, index 0 gives 7
		// and index 256 gives 6.
		Bytes.Add(static_cast<uint8>((Index * 31 + 7) ^ (Index >> 8)));
	}
	return Bytes;
}
} // namespace

TEST_F(FEnginePackageTest, TheSourceComesBackWithItsSizeFormatMipsAndBytes)
{
	UPackage* Package = CreatePackage(TEXT("/EngineTest/Textures/T_Pattern"));
	UTexture2D* Texture = NewObject<UTexture2D>(Package, TEXT("T_Pattern"), RF_Public | RF_Standalone);
	// 16 x 4 in RGBA16: mips of 512, 128, 32, 16 and 8 bytes.
	const TArray<uint8> Pixels = PatternBytes(512 + 128 + 32 + 16 + 8);
	// Five mips is the full chain from 16 x 4 down to 1 x 1, and the pixel array holds them back
	// to back, largest first, 696 bytes in all.
	Texture->Source.Init(16, 4, 1, 5, TSF_RGBA16, Pixels.GetData());
	Texture->SRGB = false;
	ASSERT_TRUE(Save(Texture));
	// The texture is unloaded before LoadObject so that the checks run on what the load produced.
	Unload({Texture});

	UTexture2D* Loaded = LoadObject<UTexture2D>(nullptr, TEXT("/EngineTest/Textures/T_Pattern.T_Pattern"));
	ASSERT_NE(Loaded, nullptr);
	ASSERT_TRUE(Loaded->Source.IsValid());
	EXPECT_EQ(Loaded->Source.GetSizeX(), 16);
	EXPECT_EQ(Loaded->Source.GetSizeY(), 4);
	EXPECT_EQ(Loaded->Source.GetNumSlices(), 1);
	EXPECT_EQ(Loaded->Source.GetNumMips(), 5);
	EXPECT_EQ(Loaded->Source.GetFormat(), TSF_RGBA16);
	EXPECT_FALSE(Loaded->SRGB) << "the settings come back with the properties";
	int64 Offset = 0;
	// Offsets run 0, 512, 640, 672, 688; ending at 696 shows the mips cover the whole array with
	// no gap.
	for (int32 Mip = 0; Mip < 5; ++Mip)
	{
		const int64 MipSize = Loaded->Source.CalcMipSize(Mip);
		EXPECT_EQ(std::memcmp(Loaded->Source.LockMipReadOnly(0, 0, Mip), Pixels.GetData() + Offset, MipSize), 0)
			<< "mip " << Mip;
		Loaded->Source.UnlockMip(0, 0, Mip);
		Offset += MipSize;
	}
	EXPECT_EQ(Offset, Pixels.Num());
	// Without RF_Standalone the loaded texture can go with the next garbage collection.
	Loaded->ClearFlags(RF_Standalone);
}

TEST_F(FEnginePackageTest, ADuplicatedTextureKeepsItsPixels)
{
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), NAME_None, RF_Transient);
	const TArray<uint8> Pixels = PatternBytes(4 * 2 * 4);
	Texture->Source.Init(4, 2, 1, 1, TSF_BGRA8, Pixels.GetData());
	UPackage* Package = CreatePackage(TEXT("/EngineTest/T_Copy"));
	// The source texture is transient and the copy lands in a named package; 4 x 2 in BGRA8 is 32
	// bytes, one mip.
	UTexture2D* Copy = DuplicateObject(Texture, Package, TEXT("T_Copy"));
	ASSERT_TRUE(Copy->Source.IsValid());
	EXPECT_EQ(Copy->Source.GetSizeX(), 4);
	EXPECT_EQ(Copy->Source.GetFormat(), TSF_BGRA8);
	EXPECT_EQ(std::memcmp(Copy->Source.LockMipReadOnly(0, 0, 0), Pixels.GetData(), Pixels.Num()), 0);
	Copy->Source.UnlockMip(0, 0, 0);
}

TEST_F(FEnginePackageTest, ATextureWithoutSourceLoadsWithoutSource)
{
	UPackage* Package = CreatePackage(TEXT("/EngineTest/T_Empty"));
	// Source.Init is never called, so the texture is saved without a source.
	UTexture2D* Texture = NewObject<UTexture2D>(Package, TEXT("T_Empty"), RF_Public | RF_Standalone);
	ASSERT_TRUE(Save(Texture));
	Unload({Texture});

	UTexture2D* Loaded = LoadObject<UTexture2D>(nullptr, TEXT("/EngineTest/T_Empty.T_Empty"));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_FALSE(Loaded->Source.IsValid());
	Loaded->ClearFlags(RF_Standalone);
}

namespace
{
struct FCorruptSourceCase
{
	const char* Name;
	// Width, height, slices, mips, format; the bytes of the mips.
	TArray<int32> Layout;
	// Number of pattern bytes put in the SourceMips blob.
	int64 NumBytes;
};

// Cases print as their names.
void PrintTo(const FCorruptSourceCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class TextureCorruptSourceTest : public testing::TestWithParam<FCorruptSourceCase>
{
protected:
	// Collecting after each case removes the transient texture that case made.
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};

TArray<uint8> LayoutBytes(const TArray<int32>& Fields)
{
	TArray<uint8> Bytes;
	for (const int32 Field : Fields)
	{
		for (int32 Shift = 0; Shift < 32; Shift += 8)
		{
			// Each field goes out as four bytes, lowest first: 4 becomes 04 00 00 00 and -4
			// becomes FC FF FF FF.
			Bytes.Add(static_cast<uint8>(static_cast<uint32>(Field) >> Shift));
		}
	}
	return Bytes;
}
} // namespace

TEST_P(TextureCorruptSourceTest, LeavesTheTextureWithoutSourceAndSaysSo)
{
	const FCorruptSourceCase& Case = GetParam();
	FBulkBlobReader Reader;
	Reader.Add(TEXT("SourceLayout"), LayoutBytes(Case.Layout));
	Reader.Add(TEXT("SourceMips"), PatternBytes(Case.NumBytes));
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), NAME_None, RF_Transient);

	// The capture is made before LoadBulkBlobs so the warning from the load lands in it.
	const ZevWeftaCoreTests::FLogCapture Log(TEXT("LogTexture"));
	Texture->LoadBulkBlobs(Reader);
	EXPECT_FALSE(Texture->Source.IsValid());
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	// Exactly one line is expected, so a load that logged twice or not at all fails.
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Lines[0].Text.Contains(TEXT("no source loaded"))) << TCHAR_TO_UTF8(*Lines[0].Text);
}

// A 4 x 4 BGRA8 source needs 64 bytes, so 63 and 65 miss by one. LayoutCut leaves out the format
// field, and TwoSlices gives the 128 bytes two slices would need. A 4 x 4 chain has three mips
// (64, 16, 4 bytes), so a fourth of 4 bytes goes past it. 0x7FFFFFFF squared times 16 bytes per
// pixel is near 2^66, beyond 64 bits.
INSTANTIATE_TEST_SUITE_P(CorruptSources, TextureCorruptSourceTest,
	testing::Values(FCorruptSourceCase{"ByteShort", {4, 4, 1, 1, TSF_BGRA8}, 63},
		FCorruptSourceCase{"ByteOver", {4, 4, 1, 1, TSF_BGRA8}, 65}, FCorruptSourceCase{"LayoutCut", {4, 4, 1, 1}, 64},
		FCorruptSourceCase{"UnknownFormat", {4, 4, 1, 1, TSF_MAX}, 64},
		FCorruptSourceCase{"InvalidFormat", {4, 4, 1, 1, TSF_Invalid}, 64},
		FCorruptSourceCase{"NegativeWidth", {-4, 4, 1, 1, TSF_BGRA8}, 64},
		FCorruptSourceCase{"TwoSlices", {4, 4, 2, 1, TSF_BGRA8}, 128},
		FCorruptSourceCase{"MoreMipsThanTheChain", {4, 4, 1, 4, TSF_BGRA8}, 64 + 16 + 4 + 4},
		FCorruptSourceCase{"SizeOverflowingSixtyFourBits", {0x7FFFFFFF, 0x7FFFFFFF, 1, 1, TSF_RGBA32F}, 16}),
	[](const testing::TestParamInfo<FCorruptSourceCase>& Info) {
	return std::string(Info.param.Name);
});
