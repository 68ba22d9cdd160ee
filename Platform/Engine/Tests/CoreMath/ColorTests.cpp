/*
 * Checks how 8-bit colours convert to and from linear floating-point colours. Constructing
 * FLinearColor from FColor decodes RGB through the sRGB curve, while alpha is only scaled by
 * 1/255. ToFColor(true) encodes back through sRGB; ToFColor(false) and ReinterpretAsLinear skip
 * the curve. The round-trip test requires every one of the 256 byte values to come back unchanged
 * on both paths. The remaining tests fix the in-memory byte order, the packed ARGB integer form
 * and the named constants.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

namespace
{

TEST(ColorTest, FColorDecodesAsSRGB)
{
	struct FCase
	{
		uint8 Byte;
		float Linear;
	};
	// Expected values follow the sRGB decode: 10/255 is below the curve's threshold and uses the
	// linear segment, 10/255/12.92 ≈ 0.0030353, while 11 and above use ((c/255+0.055)/1.055)^2.4.
	const FCase Cases[] = {
		{0, 0.0f}, {10, 0.0030353f}, {11, 0.0033465f}, {128, 0.2158605f}, {188, 0.5028865f}, {255, 1.0f}};
	for (const FCase& Case : Cases)
	{
		const FLinearColor Linear(FColor(Case.Byte, Case.Byte, Case.Byte, Case.Byte));
		// Streaming the byte into the message names the table row that failed.
		EXPECT_NEAR(Linear.R, Case.Linear, 1e-6f) << int32(Case.Byte);
		EXPECT_EQ(Linear.G, Linear.R);
		EXPECT_EQ(Linear.B, Linear.R);
		// Alpha is never gamma-encoded.
		EXPECT_NEAR(Linear.A, Case.Byte / 255.0f, 1e-7f);
	}
	// FromSRGBColor must match the converting constructor exactly.
	EXPECT_EQ(FLinearColor::FromSRGBColor(FColor(1, 2, 3)), FLinearColor(FColor(1, 2, 3)));
}

TEST(ColorTest, ToFColorEncodesAndQuantises)
{
	const FLinearColor Half(0.5f, 0.5f, 0.5f, 0.5f);
	// 0.5 encodes through sRGB to 188 for RGB, while alpha and the non-sRGB path turn 0.5*255 =
	// 127.5 into 127.
	EXPECT_EQ(Half.ToFColor(true), FColor(188, 188, 188, 127));
	EXPECT_EQ(Half.ToFColor(false), FColor(127, 127, 127, 127));
	EXPECT_EQ(Half.ToFColorSRGB(), Half.ToFColor(true));
	// Out-of-range values clamp.
	EXPECT_EQ(FLinearColor(2.0f, -1.0f, 1.0f, 3.0f).ToFColor(true), FColor(255, 0, 255, 255));
}

TEST(ColorTest, EveryByteSurvivesTheSRGBRoundTrip)
{
	for (int32 Value = 0; Value < 256; ++Value)
	{
		// The channels run in different directions, so a swapped or shared channel fails the
		// comparison.
		const FColor Original((uint8)Value, (uint8)(255 - Value), (uint8)(Value / 2), (uint8)Value);
		// Both paths must be exact inverses for every byte: sRGB decode then encode, and divide by
		// 255 then multiply back.
		EXPECT_EQ(FLinearColor(Original).ToFColor(true), Original) << Value;
		EXPECT_EQ(Original.ReinterpretAsLinear().ToFColor(false), Original) << Value;
	}
}

TEST(ColorTest, ReinterpretAsLinearDividesBy255)
{
	const FLinearColor Linear = FColor(255, 128, 0, 51).ReinterpretAsLinear();
	EXPECT_FLOAT_EQ(Linear.R, 1.0f);
	EXPECT_FLOAT_EQ(Linear.G, 128.0f / 255.0f);
	EXPECT_FLOAT_EQ(Linear.B, 0.0f);
	// 51/255 is exactly 0.2.
	EXPECT_FLOAT_EQ(Linear.A, 0.2f);
}

TEST(ColorTest, ByteLayoutIsBGRA)
{
	const FColor Color(0x11, 0x22, 0x33, 0x44);
	// Memory order is B, G, R, A, which on a little-endian machine reads as the 32-bit value with
	// A on top followed by R, G and B; the packed checks expect that value.
	const uint8* Bytes = reinterpret_cast<const uint8*>(&Color);
	EXPECT_EQ(Bytes[0], 0x33);
	EXPECT_EQ(Bytes[1], 0x22);
	EXPECT_EQ(Bytes[2], 0x11);
	EXPECT_EQ(Bytes[3], 0x44);
	EXPECT_EQ(Color.ToPackedARGB(), 0x44112233u);
	EXPECT_EQ(Color.DWColor(), 0x44112233u);
	EXPECT_EQ(FColor(0x44112233u), Color);
}

TEST(ColorTest, Constants)
{
	EXPECT_EQ(FLinearColor::White, FLinearColor(1, 1, 1, 1));
	EXPECT_EQ(FLinearColor::Transparent.A, 0.0f);
	EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
	EXPECT_EQ(FLinearColor::Black.ToFColor(true), FColor::Black);
	EXPECT_EQ(FColor::Transparent.A, 0);
	// 0 and 255 decode to exactly 0 and 1, so FColor::Red converted through sRGB equals
	// FLinearColor::Red.
	EXPECT_EQ(FLinearColor(FColor::Red), FLinearColor::Red);
}

}
