/*
 * Defines a float colour in linear space and an 8-bit packed colour, with conversions between
 * them. FLinearColor arithmetic works channel by channel on all four channels and never clamps, so
 * values may leave [0, 1] until ToFColor or GetClamped. FColor keeps its bytes in a union with a
 * 32-bit word, so equality and hashing use the whole word. Each conversion fixes whether sRGB
 * coding applies: the implicit FColor-to-FLinearColor constructor decodes, ReinterpretAsLinear
 * does not, and ToFColor encodes only when asked.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Parse.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Misc/CoreMiscDefines.h"

// Declared ahead because FLinearColor converts to and from it before its definition.
struct FColor;

// A colour in linear space with float components. Converting from FColor
// treats the bytes as sRGB-encoded unless ReinterpretAsLinear is used.
struct FLinearColor
{
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	constexpr FLinearColor() = default;
	constexpr explicit FLinearColor(EForceInit) {}
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f)
		: R(InR)
		, G(InG)
		, B(InB)
		, A(InA)
	{
	}
	// Decodes sRGB bytes to linear; alpha is linear.
	CORE_API FLinearColor(const FColor& Color);
	explicit FLinearColor(const FVector3f& Vector);
	explicit FLinearColor(const FVector3d& Vector);
	explicit FLinearColor(const FVector4f& Vector);
	explicit FLinearColor(const FVector4d& Vector);

	static CORE_API FLinearColor FromSRGBColor(const FColor& Color);
	static CORE_API FLinearColor FromPow22Color(const FColor& Color);

	// Quantises to bytes, clamping to [0, 1] first; with bSRGB the colour
	// channels are encoded with the sRGB curve (alpha never is).
	CORE_API FColor ToFColor(const bool bSRGB) const;
	CORE_API FColor ToFColorSRGB() const;
	CORE_API FColor Quantize() const;
	CORE_API FColor QuantizeRound() const;

	// Indexes 0 to 3 as R, G, B, A by offset from R, which depends on the four floats being
	// contiguous; the index is not range-checked.
	float& Component(int32 Index) { return (&R)[Index]; }
	const float& Component(int32 Index) const { return (&R)[Index]; }

	FLinearColor operator+(const FLinearColor& Other) const
	{
		return FLinearColor(R + Other.R, G + Other.G, B + Other.B, A + Other.A);
	}
	FLinearColor& operator+=(const FLinearColor& Other)
	{
		R += Other.R;
		G += Other.G;
		B += Other.B;
		A += Other.A;
		return *this;
	}
	FLinearColor operator-(const FLinearColor& Other) const
	{
		return FLinearColor(R - Other.R, G - Other.G, B - Other.B, A - Other.A);
	}
	FLinearColor& operator-=(const FLinearColor& Other)
	{
		R -= Other.R;
		G -= Other.G;
		B -= Other.B;
		A -= Other.A;
		return *this;
	}
	// Alpha is multiplied too, so tinting by a colour whose A is 0.5 also halves the opacity.
	FLinearColor operator*(const FLinearColor& Other) const
	{
		return FLinearColor(R * Other.R, G * Other.G, B * Other.B, A * Other.A);
	}
	FLinearColor& operator*=(const FLinearColor& Other)
	{
		R *= Other.R;
		G *= Other.G;
		B *= Other.B;
		A *= Other.A;
		return *this;
	}
	FLinearColor operator*(float Scalar) const { return FLinearColor(R * Scalar, G * Scalar, B * Scalar, A * Scalar); }
	FLinearColor& operator*=(float Scalar)
	{
		R *= Scalar;
		G *= Scalar;
		B *= Scalar;
		A *= Scalar;
		return *this;
	}
	FLinearColor operator/(const FLinearColor& Other) const
	{
		return FLinearColor(R / Other.R, G / Other.G, B / Other.B, A / Other.A);
	}
	FLinearColor operator/(float Scalar) const
	{
		// Multiplies by the reciprocal so only one division is done; a Scalar of 0 gives infinity
		// or NaN in every channel.
		const float InvScalar = 1.0f / Scalar;
		return FLinearColor(R * InvScalar, G * InvScalar, B * InvScalar, A * InvScalar);
	}
	FLinearColor& operator/=(float Scalar)
	{
		*this = *this / Scalar;
		return *this;
	}

	bool operator==(const FLinearColor& Other) const
	{
		return R == Other.R && G == Other.G && B == Other.B && A == Other.A;
	}
	bool operator!=(const FLinearColor& Other) const { return !(*this == Other); }

	// The test is strict, so a difference exactly equal to Tolerance counts as unequal; alpha is
	// compared as well.
	bool Equals(const FLinearColor& Other, float Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(R - Other.R) < Tolerance && FMath::Abs(G - Other.G) < Tolerance &&
			FMath::Abs(B - Other.B) < Tolerance && FMath::Abs(A - Other.A) < Tolerance;
	}

	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
			FMath::Clamp(A, InMin, InMax));
	}

	FLinearColor CopyWithNewOpacity(float NewOpacity) const
	{
		FLinearColor Result = *this;
		Result.A = NewOpacity;
		return Result;
	}

	// Rec. 709 luminance of the colour channels.
	float GetLuminance() const { return R * 0.2126f + G * 0.7152f + B * 0.0722f; }
	// Alpha takes part, so GetMax of (0.2,0.2,0.2,1) is 1.
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	float GetMin() const { return FMath::Min(FMath::Min(FMath::Min(R, G), B), A); }
	// Ignores alpha and squares each channel, so small negative values also count as black.
	bool IsAlmostBlack() const
	{
		return FMath::Square(R) < UE_DELTA && FMath::Square(G) < UE_DELTA && FMath::Square(B) < UE_DELTA;
	}

	FString ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }
	// Reads "(R=..,G=..,B=..,A=..)"; A is optional and then 1.
	bool InitFromString(const FString& InSourceString)
	{
		// Reset first so that missing fields do not keep old values. The && stops parsing at the
		// first missing colour channel and leaves later ones at 0, while A is always read.
		R = G = B = 0.f;
		A = 1.f;
		const bool bSuccessful = FParse::Value(*InSourceString, TEXT("R="), R) &&
			FParse::Value(*InSourceString, TEXT("G="), G) && FParse::Value(*InSourceString, TEXT("B="), B);
		FParse::Value(*InSourceString, TEXT("A="), A);
		return bSuccessful;
	}

	static CORE_API const FLinearColor White;
	static CORE_API const FLinearColor Gray;
	static CORE_API const FLinearColor Black;
	static CORE_API const FLinearColor Transparent;
	static CORE_API const FLinearColor Red;
	static CORE_API const FLinearColor Green;
	static CORE_API const FLinearColor Blue;
	static CORE_API const FLinearColor Yellow;
};

// Lets the scalar come first, as in 0.5f * Color.
inline FLinearColor operator*(float Scalar, const FLinearColor& Color)
{
	return Color * Scalar;
}

// An 8-bit colour, laid out B, G, R, A in memory as the engine's textures
// expect. Its bytes are usually sRGB-encoded.
struct FColor
{
	// B is the lowest-addressed byte, so on a little-endian machine Bits reads as 0xAARRGGBB; the
	// memory order decides this, not the constructor's argument order.
	union
	{
		struct
		{
			uint8 B, G, R, A;
		};
		uint32 Bits;
	};

	constexpr FColor()
		: B(0)
		, G(0)
		, R(0)
		, A(0)
	{
	}
	constexpr explicit FColor(EForceInit)
		: B(0)
		, G(0)
		, R(0)
		, A(0)
	{
	}
	// Arguments come in R, G, B order even though memory holds B, G, R, A; alpha defaults to fully
	// opaque.
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255)
		: B(InB)
		, G(InG)
		, R(InR)
		, A(InA)
	{
	}
	// The packed value with A in the high byte and B in the low byte.
	constexpr explicit FColor(uint32 InColor)
		: Bits(InColor)
	{
	}

	uint32& DWColor() { return Bits; }
	const uint32& DWColor() const { return Bits; }
	// Each packer builds the word from named channels with shifts, so the result does not depend
	// on byte order. Example: FColor(0x11,0x22,0x33,0x44).ToPackedARGB() is 0x44112233.
	uint32 ToPackedARGB() const { return ((uint32)A << 24) | ((uint32)R << 16) | ((uint32)G << 8) | (uint32)B; }
	uint32 ToPackedABGR() const { return ((uint32)A << 24) | ((uint32)B << 16) | ((uint32)G << 8) | (uint32)R; }
	uint32 ToPackedRGBA() const { return ((uint32)R << 24) | ((uint32)G << 16) | ((uint32)B << 8) | (uint32)A; }
	uint32 ToPackedBGRA() const { return ((uint32)B << 24) | ((uint32)G << 16) | ((uint32)R << 8) | (uint32)A; }

	// Compares all four bytes at once through the union, alpha included.
	bool operator==(const FColor& Other) const { return Bits == Other.Bits; }
	bool operator!=(const FColor& Other) const { return Bits != Other.Bits; }

	// Divides each byte by 255 without decoding sRGB.
	CORE_API FLinearColor ReinterpretAsLinear() const;

	FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }

	FString ToString() const
	{
		return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), (int32)R, (int32)G, (int32)B, (int32)A);
	}
	// "RRGGBBAA" in upper-case hexadecimal.
	FString ToHex() const
	{
		// Example: FColor(255,128,0) gives "FF8000FF", since alpha defaults to 255.
		return FString::Printf(TEXT("%02X%02X%02X%02X"), (uint32)R, (uint32)G, (uint32)B, (uint32)A);
	}
	// Reads "RGB", "RRGGBB" or "RRGGBBAA", with or without a leading '#'; anything else gives transparent black.
	static CORE_API FColor FromHex(const FString& HexString);
	// Works like FLinearColor::InitFromString, but values are read into bytes and the default
	// alpha is 255.
	bool InitFromString(const FString& InSourceString)
	{
		R = G = B = 0;
		A = 255;
		const bool bSuccessful = FParse::Value(*InSourceString, TEXT("R="), R) &&
			FParse::Value(*InSourceString, TEXT("G="), G) && FParse::Value(*InSourceString, TEXT("B="), B);
		FParse::Value(*InSourceString, TEXT("A="), A);
		return bSuccessful;
	}

	static CORE_API const FColor White;
	static CORE_API const FColor Black;
	static CORE_API const FColor Transparent;
	static CORE_API const FColor Red;
	static CORE_API const FColor Green;
	static CORE_API const FColor Blue;
	static CORE_API const FColor Yellow;
	static CORE_API const FColor Cyan;
	static CORE_API const FColor Magenta;
	static CORE_API const FColor Orange;
	static CORE_API const FColor Purple;
	static CORE_API const FColor Turquoise;
	static CORE_API const FColor Silver;
	static CORE_API const FColor Emerald;
};

// The packed word itself is the hash, so equal colours always hash equally.
inline uint32 GetTypeHash(const FColor& Color)
{
	return Color.Bits;
}
