/*
 * Converts between 8-bit colors and float linear colors and defines the named constants of both
 * types. Building a linear color from a byte color decodes RGB with the sRGB curve and scales
 * alpha linearly; ToFColor clamps to 0..1, optionally re-encodes RGB with the sRGB curve, then
 * floors to bytes. FromHex reads 3, 6 or 8 hex digits with an optional leading '#'.
 */
#include "Math/Color.h"

namespace
{
float SRGBToLinear(uint8 Value)
{
	const float C = (float)Value / 255.0f;
	// Piecewise sRGB decode: linear below 0.04045, power curve above; byte 128 gives C ≈ 0.502 and
	// about 0.216 linear.
	return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
}

float LinearToSRGB(float C)
{
	// Inverse of the decode above, with the linear segment below 0.0031308.
	return C <= 0.0031308f ? C * 12.92f : 1.055f * FMath::Pow(C, 1.0f / 2.4f) - 0.055f;
}

// Floors into 0..255 so that exactly 1.0 maps to 255 and every byte value
// has an interval of the same width.
uint8 FloorToByte(float C)
{
	return (uint8)FMath::Clamp(FMath::FloorToInt(C * 255.999f), 0, 255);
}

uint8 RoundToByte(float C)
{
	// Clamped after scaling, so out-of-range inputs saturate; 0.5 gives 127.5, which rounds to
	// 128, where FloorToByte gives 127.
	return (uint8)FMath::Clamp(FMath::RoundToInt(C * 255.0f), 0, 255);
}
}

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

FLinearColor::FLinearColor(const FColor& Color)
	: R(SRGBToLinear(Color.R))
	, G(SRGBToLinear(Color.G))
	, B(SRGBToLinear(Color.B))
	, A((float)Color.A / 255.0f)
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
	return FLinearColor(Color);
}

FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	// Uses a plain 2.2 power instead of the piecewise sRGB curve; alpha stays linear.
	return FLinearColor(FMath::Pow((float)Color.R / 255.0f, 2.2f), FMath::Pow((float)Color.G / 255.0f, 2.2f),
		FMath::Pow((float)Color.B / 255.0f, 2.2f), (float)Color.A / 255.0f);
}

FColor FLinearColor::ToFColor(const bool bSRGB) const
{
	// Clamping first keeps the power curve's input within 0..1; alpha is never curve-encoded.
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	return FColor(FloorToByte(FloatR), FloorToByte(FloatG), FloorToByte(FloatB), FloorToByte(FloatA));
}

FColor FLinearColor::ToFColorSRGB() const
{
	return ToFColor(true);
}

FColor FLinearColor::Quantize() const
{
	return FColor(FloorToByte(FMath::Clamp(R, 0.0f, 1.0f)), FloorToByte(FMath::Clamp(G, 0.0f, 1.0f)),
		FloorToByte(FMath::Clamp(B, 0.0f, 1.0f)), FloorToByte(FMath::Clamp(A, 0.0f, 1.0f)));
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(RoundToByte(R), RoundToByte(G), RoundToByte(B), RoundToByte(A));
}

FLinearColor FColor::ReinterpretAsLinear() const
{
	// No curve is applied: each byte is only divided by 255.
	return FLinearColor((float)R / 255.0f, (float)G / 255.0f, (float)B / 255.0f, (float)A / 255.0f);
}

FColor FColor::FromHex(const FString& HexString)
{
	// A single leading '#' is dropped before the digits are checked.
	const FString Digits = HexString.StartsWith(TEXT("#")) ? HexString.RightChop(1) : HexString;
	for (const TCHAR Char : Digits)
	{
		if (!FChar::IsHexDigit(Char))
		{
			// Any non-hex character gives transparent black, the same result as a wrong length or
			// an empty string.
			return FColor(0, 0, 0, 0);
		}
	}
	auto Nibble = [](TCHAR Char) -> uint8 {
		// Only called after the IsHexDigit check, so letters are always A to F in either case.
		return FChar::IsDigit(Char) ? (uint8)(Char - TEXT('0')) : (uint8)(FChar::ToUpper(Char) - TEXT('A') + 10);
	};
	if (Digits.Len() == 3)
	{
		// Three digits are each repeated, which times 17 does: "F80" gives 255, 136, 0 with opaque
		// alpha.
		return FColor(Nibble(Digits[0]) * 17, Nibble(Digits[1]) * 17, Nibble(Digits[2]) * 17, 255);
	}
	if (Digits.Len() == 6 || Digits.Len() == 8)
	{
		auto Byte = [&](int32 Index) {
			return (uint8)(Nibble(Digits[Index]) * 16 + Nibble(Digits[Index + 1]));
		};
		// Digits are read as RRGGBB or RRGGBBAA; "FF000080" is red with alpha 128, and six digits
		// give alpha 255.
		return FColor(Byte(0), Byte(2), Byte(4), Digits.Len() == 8 ? Byte(6) : 255);
	}
	return FColor(0, 0, 0, 0);
}
