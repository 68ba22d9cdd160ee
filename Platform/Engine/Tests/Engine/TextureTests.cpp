/*
 * Exercises FTextureSource directly and through UTexture2D: storing and locking pixels, mip sizes,
 * bytes per pixel and power-of-two sizes. It also covers the Init and lock calls that must die.
 * Textures come from MakeTexture in the transient package. The UTexture2D tests check default
 * settings and that the settings are reflected properties. They also check that UpdateResource
 * builds a resource from the source and current settings, with a mip count set by MipGenSettings
 * and by whether both sides are powers of two. The last test checks GetDefaultSRGB against a table
 * of compression, format and wish.
 */
#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "TextureImportSettings.h"
#include "TextureResource.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstring>

// Textures keep the pixels they are given, report their layout, build a render resource with the
// mips their settings and size allow, and refuse a source they could not hold.

namespace
{
/** A texture in the transient package, collected with the next garbage collection. */
UTexture2D* MakeTexture()
{
	return NewObject<UTexture2D>(GetTransientPackage(), NAME_None, RF_Transient);
}

TArray<uint8> CountingBytes(int32 Num)
{
	TArray<uint8> Bytes;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// This is the low byte of Index * 7 + 1; the first byte is 1, so a zero-filled buffer
		// cannot pass a comparison with it.
		Bytes.Add(static_cast<uint8>(Index * 7 + 1));
	}
	return Bytes;
}
} // namespace

TEST(TextureSource, KeepsThePixelsItIsGivenAndReportsItsLayout)
{
	UTexture2D* Texture = MakeTexture();
	EXPECT_FALSE(Texture->Source.IsValid());
	const TArray<uint8> Pixels = CountingBytes(3 * 2 * 8);
	// 3 x 2 pixels at 8 bytes each is 48 bytes, exactly one mip.
	Texture->Source.Init(3, 2, 1, 1, TSF_RGBA16, Pixels.GetData());

	EXPECT_TRUE(Texture->Source.IsValid());
	EXPECT_EQ(Texture->Source.GetSizeX(), 3);
	EXPECT_EQ(Texture->Source.GetSizeY(), 2);
	EXPECT_EQ(Texture->Source.GetNumSlices(), 1);
	EXPECT_EQ(Texture->Source.GetNumMips(), 1);
	EXPECT_EQ(Texture->Source.GetFormat(), TSF_RGBA16);
	EXPECT_EQ(Texture->Source.GetBytesPerPixel(), 8);
	ASSERT_EQ(Texture->Source.CalcMipSize(0), Pixels.Num());
	const uint8* Stored = Texture->Source.LockMipReadOnly(0, 0, 0);
	// A different address shows Init copied the pixels rather than keeping the caller's pointer.
	EXPECT_NE(Stored, Pixels.GetData()) << "the source keeps a copy";
	EXPECT_EQ(std::memcmp(Stored, Pixels.GetData(), Pixels.Num()), 0);
	Texture->Source.UnlockMip(0, 0, 0);
}

TEST(TextureSource, ChangesThroughALockedMipStay)
{
	UTexture2D* Texture = MakeTexture();
	// 2 x 1 in BGRA8 is 8 bytes, indices 0 to 7.
	Texture->Source.Init(2, 1, 1, 1, TSF_BGRA8);
	uint8* Pixels = Texture->Source.LockMip(0, 0, 0);
	EXPECT_EQ(Pixels[0], 0) << "a source made without data is black";
	EXPECT_EQ(Pixels[7], 0);
	Pixels[5] = 200;
	Texture->Source.UnlockMip(0, 0, 0);
	// The write at index 5 survives the unlock and is seen by a later read-only lock.
	EXPECT_EQ(Texture->Source.LockMipReadOnly(0, 0, 0)[5], 200);
	Texture->Source.UnlockMip(0, 0, 0);
}

TEST(TextureSource, MipsFollowOneAnotherEachHalfTheSizeOfTheOneBefore)
{
	UTexture2D* Texture = MakeTexture();
	// 8 x 2 in BGRA8: 64, 16, 8 and 4 bytes.
	const TArray<uint8> Pixels = CountingBytes(64 + 16 + 8 + 4);
	Texture->Source.Init(8, 2, 1, 4, TSF_BGRA8, Pixels.GetData());
	const int64 Expected[] = {64, 16, 8, 4};
	int64 Offset = 0;
	for (int32 Mip = 0; Mip < 4; ++Mip)
	{
		EXPECT_EQ(Texture->Source.CalcMipSize(Mip), Expected[Mip]) << "mip " << Mip;
		// At offsets 0, 64, 80 and 88, the first byte of each mip is compared with the byte at its
		// offset in Pixels.
		EXPECT_EQ(*Texture->Source.LockMipReadOnly(0, 0, Mip), Pixels[Offset]) << "mip " << Mip;
		Texture->Source.UnlockMip(0, 0, Mip);
		Offset += Expected[Mip];
	}
}

TEST(TextureSource, BytesPerPixelAndPowersOfTwo)
{
	EXPECT_EQ(FTextureSource::GetBytesPerPixel(TSF_G8), 1);
	EXPECT_EQ(FTextureSource::GetBytesPerPixel(TSF_BGRA8), 4);
	EXPECT_EQ(FTextureSource::GetBytesPerPixel(TSF_RGBA16), 8);
	EXPECT_EQ(FTextureSource::GetBytesPerPixel(TSF_RGBA32F), 16);

	struct FCase
	{
		int32 SizeX;
		int32 SizeY;
		bool bPowerOfTwo;
	};
	// Both sides must be powers of two; 2048 x 64 shows they need not be equal, and 1 x 1 counts
	// as 2^0.
	const FCase Cases[] = {{512, 512, true}, {500, 512, false}, {512, 500, false}, {1, 1, true}, {2048, 64, true}};
	for (const FCase& Case : Cases)
	{
		FTextureSource Source;
		Source.Init(Case.SizeX, Case.SizeY, 1, 1, TSF_G8);
		EXPECT_EQ(Source.IsPowerOfTwo(), Case.bPowerOfTwo) << Case.SizeX << " x " << Case.SizeY;
	}
}

TEST(TextureSourceDeathTest, ASourceItCouldNotHoldFailsLoudly)
{
	FTextureSource Source;
	// Each EXPECT_DEATH runs its call in a child process, so a failed Init leaves this Source
	// untouched for the next check.
	EXPECT_DEATH(Source.Init(0, 4, 1, 1, TSF_BGRA8), "0 x 4");
	EXPECT_DEATH(Source.Init(4, -1, 1, 1, TSF_BGRA8), "4 x -1");
	EXPECT_DEATH(Source.Init(4, 4, 2, 1, TSF_BGRA8), "one slice");
	EXPECT_DEATH(Source.Init(4, 4, 1, 0, TSF_BGRA8), "0 mips");
	// 4 x 4 has a chain of three mips (4, 2, 1), so 4 is one too many.
	EXPECT_DEATH(Source.Init(4, 4, 1, 4, TSF_BGRA8), "4 mips");
	EXPECT_DEATH(Source.Init(4, 4, 1, 1, TSF_Invalid), "format");
	// This Source was never given pixels, so locking it dies.
	EXPECT_DEATH(Source.LockMip(0, 0, 0), "no pixels");
}

TEST(TextureSourceDeathTest, LocksAreSingleAndBalanced)
{
	FTextureSource Source;
	Source.Init(4, 4, 1, 3, TSF_BGRA8);
	// Mips 0 to 2 exist and block 1 does not; unlocking with nothing locked reports the locked mip
	// as -1.
	EXPECT_DEATH(Source.LockMip(0, 0, 3), "Mip 3");
	EXPECT_DEATH(Source.LockMip(1, 0, 0), "Block 1");
	EXPECT_DEATH(Source.UnlockMip(0, 0, 0), "locked is mip -1");
	// This lock happens in the test process itself, so the next two death checks see mip 1 locked;
	// the UnlockMip after them balances it.
	Source.LockMip(0, 0, 1);
	EXPECT_DEATH(Source.LockMip(0, 0, 0), "locked already");
	EXPECT_DEATH(Source.Init(4, 4, 1, 1, TSF_BGRA8), "locked");
	Source.UnlockMip(0, 0, 1);
}

TEST(Texture, StartsAsAColourTextureOfTheWorldGroupWithMips)
{
	UTexture2D* Texture = MakeTexture();
	EXPECT_TRUE(Texture->SRGB);
	EXPECT_EQ(Texture->CompressionSettings, TC_Default);
	EXPECT_EQ(Texture->LODGroup, TEXTUREGROUP_World);
	EXPECT_EQ(Texture->MipGenSettings, TMGS_FromTextureGroup);
	// No resource exists until UpdateResource is called.
	EXPECT_EQ(Texture->GetResource(), nullptr);
}

// Saving writes textures through their reflected properties.
TEST(Texture, SettingsAreReflectedProperties)
{
	UTexture2D* Texture = MakeTexture();
	Texture->SRGB = false;
	Texture->CompressionSettings = TC_Normalmap;
	Texture->LODGroup = TEXTUREGROUP_WorldNormalMap;
	Texture->MipGenSettings = TMGS_NoMipmaps;

	const FBoolProperty* SRGB = CastField<FBoolProperty>(UTexture2D::StaticClass()->FindPropertyByName(TEXT("SRGB")));
	ASSERT_NE(SRGB, nullptr);
	EXPECT_FALSE(SRGB->GetPropertyValue_InContainer(Texture));
	// Setting through the property reaches the same field the member names.
	SRGB->SetPropertyValue_InContainer(Texture, true);
	EXPECT_TRUE(Texture->SRGB);

	struct FCase
	{
		const TCHAR* Property;
		UEnum* Enum;
		const TCHAR* Value;
	};
	const FCase Cases[] = {
		{TEXT("CompressionSettings"), StaticEnum<TextureCompressionSettings>(), TEXT("TC_Normalmap")},
		{TEXT("LODGroup"), StaticEnum<TextureGroup>(), TEXT("TEXTUREGROUP_WorldNormalMap")},
		{TEXT("MipGenSettings"), StaticEnum<TextureMipGenSettings>(), TEXT("TMGS_NoMipmaps")},
	};
	for (const FCase& Case : Cases)
	{
		// The enum settings are byte properties tied to their UEnum, which is how their value
		// names are found.
		const FByteProperty* Property =
			CastField<FByteProperty>(UTexture2D::StaticClass()->FindPropertyByName(Case.Property));
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Case.Property);
		ASSERT_NE(Case.Enum, nullptr) << TCHAR_TO_UTF8(Case.Property);
		EXPECT_EQ(Property->Enum, Case.Enum) << TCHAR_TO_UTF8(Case.Property);
		// GetNameStringByValue turns the stored byte back into the enumerator name set at the top
		// of the test.
		EXPECT_EQ(Case.Enum->GetNameStringByValue(Property->GetPropertyValue_InContainer(Texture)), Case.Value);
	}
}

TEST(Texture, TheResourceHasMipsOnlyWhenAskedForAndBothSidesArePowersOfTwo)
{
	struct FCase
	{
		int32 SizeX;
		int32 SizeY;
		TextureMipGenSettings MipGen;
		int32 ExpectedMips;
	};
	// 512 x 512 gives 10 mips (512 down to 1), and 512 x 128 also gives 10, so the count follows
	// the larger side. 500 x 512 gets one because a side is not a power of two; NoMipmaps and a 1
	// x 1 source each give one.
	const FCase Cases[] = {
		{512, 512, TMGS_FromTextureGroup, 10},
		{512, 128, TMGS_FromTextureGroup, 10},
		{500, 512, TMGS_FromTextureGroup, 1},
		{512, 512, TMGS_NoMipmaps, 1},
		{1, 1, TMGS_FromTextureGroup, 1},
	};
	for (const FCase& Case : Cases)
	{
		UTexture2D* Texture = MakeTexture();
		// The source has one mip, so the resource's mip count comes from the settings and size,
		// not from the source.
		Texture->Source.Init(Case.SizeX, Case.SizeY, 1, 1, TSF_G8);
		Texture->MipGenSettings = Case.MipGen;
		Texture->UpdateResource();
		const FTextureResource* Resource = Texture->GetResource();
		ASSERT_NE(Resource, nullptr);
		EXPECT_EQ(Resource->GetSizeX(), static_cast<uint32>(Case.SizeX));
		EXPECT_EQ(Resource->GetSizeY(), static_cast<uint32>(Case.SizeY));
		EXPECT_EQ(Resource->GetCurrentMipCount(), Case.ExpectedMips) << Case.SizeX << " x " << Case.SizeY;
	}
}

TEST(Texture, UpdateResourceTakesTheCurrentSettings)
{
	UTexture2D* Texture = MakeTexture();
	Texture->UpdateResource();
	// Without a source, UpdateResource leaves the resource null.
	EXPECT_EQ(Texture->GetResource(), nullptr) << "nothing to render without a source";

	Texture->Source.Init(4, 2, 1, 1, TSF_BGRA8);
	// The texture's size reads 0 until UpdateResource builds a resource, and reads 0 again once it
	// is released.
	EXPECT_EQ(Texture->GetSizeX(), 0) << "not built yet";
	Texture->UpdateResource();
	ASSERT_NE(Texture->GetResource(), nullptr);
	EXPECT_TRUE(Texture->GetResource()->bSRGB);
	EXPECT_EQ(Texture->GetSizeX(), 4);
	EXPECT_EQ(Texture->GetSizeY(), 2);

	Texture->SRGB = false;
	// The resource keeps the sRGB value it was built with until the next UpdateResource.
	EXPECT_TRUE(Texture->GetResource()->bSRGB) << "the resource changes only when it is rebuilt";
	Texture->UpdateResource();
	EXPECT_FALSE(Texture->GetResource()->bSRGB);
	Texture->ReleaseResource();
	EXPECT_EQ(Texture->GetResource(), nullptr);
	EXPECT_EQ(Texture->GetSizeY(), 0);
}

TEST(TextureUtilitiesCommon, DefaultColourSpaceIsLinearForDataAndFloatTexels)
{
	struct FCase
	{
		TextureCompressionSettings Compression;
		ETextureSourceFormat Format;
		bool bWish;
		bool bExpected;
	};
	const FCase Cases[] = {
		{TC_Default, TSF_BGRA8, true, true},
		{TC_Default, TSF_BGRA8, false, false},
		{TC_Default, TSF_RGBA16, true, true},
		{TC_BC7, TSF_BGRA8, true, true},
		{TC_EditorIcon, TSF_BGRA8, true, true},
		{TC_Normalmap, TSF_BGRA8, true, false},
		{TC_Masks, TSF_BGRA8, true, false},
		{TC_Grayscale, TSF_G8, true, false},
		{TC_HDR, TSF_RGBA16F, true, false},
		{TC_Default, TSF_RGBA16F, true, false},
		{TC_Default, TSF_RGBA32F, true, false},
		{TC_Default, TSF_R16F, true, false},
	};
	for (const FCase& Case : Cases)
	{
		// In this table sRGB stays on only when wished and the compression is Default, BC7 or
		// EditorIcon with a non-float format; RGBA16 keeps it, while the float formats, Normalmap,
		// Masks, Grayscale and HDR turn it off.
		EXPECT_EQ(UE::TextureUtilitiesCommon::GetDefaultSRGB(Case.Compression, Case.Format, Case.bWish), Case.bExpected)
			<< "compression " << static_cast<int32>(Case.Compression) << ", format " << static_cast<int32>(Case.Format)
			<< ", wish " << Case.bWish;
	}
}
