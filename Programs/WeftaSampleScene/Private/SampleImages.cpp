// Copyright ZEV. All Rights Reserved.

#include "SampleImages.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "SampleMath.h"

namespace ZevWeftaSample
{
namespace
{
using ZevWeftaCore::ImagePixelFormat;

/** Fills an 8-bit RGBA image from a function of the pixel centre in [0, 1]^2 that returns channels in [0, 1]. */
Image MakeImage8(int32_t Width, int32_t Height, const std::function<Vec4(float, float)>& Pixel)
{
	// Width and Height are stored as floats; pixels are written row by row from Y = 0, four bytes
	// (R, G, B, A) each.
	Image Result;
	Result.Format = ImagePixelFormat::Rgba8;
	Result.Width = float(Width);
	Result.Height = float(Height);
	Result.Pixels.reserve(std::size_t(Width) * std::size_t(Height) * 4);
	for (int32_t Y = 0; Y < Height; ++Y)
	{
		for (int32_t X = 0; X < Width; ++X)
		{
			// Samples pixel centres: column 0 of 64 maps to U = 0.5 / 64, never exactly 0 or 1.
			const Vec4 Color = Pixel((float(X) + 0.5f) / float(Width), (float(Y) + 0.5f) / float(Height));
			for (const float Channel : {Color.X, Color.Y, Color.Z, Color.W})
			{
				// Each channel is clamped to [0, 1], then rounded to a byte; for example, 0.5
				// becomes 127.5 and rounds to 128.
				Result.Pixels.push_back(static_cast<uint8_t>(std::lround(std::clamp(Channel, 0.0f, 1.0f) * 255.0f)));
			}
		}
	}
	return Result;
}
} // namespace

Image MakeCheckerImage(int32_t Width, int32_t Height, int32_t Cells)
{
	return MakeImage8(Width, Height, [Cells](float U, float V) {
		// Truncating U·Cells picks the cell, so 64 pixels with 8 cells give 8-pixel squares
		// alternating in both directions.
		const bool bLight = (int32_t(U * float(Cells)) + int32_t(V * float(Cells))) % 2 == 0;
		return bLight ? Vec4{0.85f, 0.82f, 0.74f, 1.0f} : Vec4{0.32f, 0.40f, 0.58f, 1.0f};
	});
}

Image MakeGradientImage16(int32_t Width, int32_t Height)
{
	Image Result;
	Result.Format = ImagePixelFormat::Rgba16;
	Result.Width = float(Width);
	Result.Height = float(Height);
	// Eight bytes per pixel: four 16-bit channels.
	Result.Pixels.reserve(std::size_t(Width) * std::size_t(Height) * 8);
	for (int32_t Y = 0; Y < Height; ++Y)
	{
		for (int32_t X = 0; X < Width; ++X)
		{
			// T runs from 0 at pixel (0, 0) to 1 at the opposite corner, so Level spans 0.25 to
			// 0.75; for example, T = 0.5 gives 32767.5, which rounds to 32768.
			const float T = (float(X) + float(Y)) / float(Width + Height - 2);
			const uint16_t Level = static_cast<uint16_t>(std::lround((0.25f + 0.5f * T) * 65535.0f));
			for (const uint16_t Channel : {Level, Level, Level, uint16_t(65535)})
			{
				// Little-endian, like everything else on the link.
				Result.Pixels.push_back(static_cast<uint8_t>(Channel & 0xFF));
				// High byte second.
				Result.Pixels.push_back(static_cast<uint8_t>(Channel >> 8));
			}
		}
	}
	return Result;
}

Image MakeBumpNormalMap(int32_t Width, int32_t Height, int32_t Bumps)
{
	return MakeImage8(Width, Height, [Bumps](float U, float V) {
		// Offset from the centre of the bump cell, in [-1, 1].
		const float DX = (U * float(Bumps) - std::floor(U * float(Bumps))) * 2.0f - 1.0f;
		// At a cell centre DX = DY = 0, so the normal is (0, 0, 1), encoded as bytes 128, 128,
		// 255.
		const float DY = (V * float(Bumps) - std::floor(V * float(Bumps))) * 2.0f - 1.0f;
		const Vec3 Normal = Normalize(Vec3{DX * 0.4f, DY * 0.4f, 1.0f});
		return Vec4{Normal.X * 0.5f + 0.5f, Normal.Y * 0.5f + 0.5f, Normal.Z * 0.5f + 0.5f, 1.0f};
	});
}

Image MakeStripeMask(int32_t Width, int32_t Height, int32_t Stripes)
{
	return MakeImage8(Width, Height, [Stripes](float, float V) {
		// Depends on V only; 8 stripes over 32 rows make bands 4 rows tall.
		const float Alpha = int32_t(V * float(Stripes)) % 2 == 0 ? 0.9f : 0.3f;
		return Vec4{1.0f, 1.0f, 1.0f, Alpha};
	});
}

Image MakeRadialMap(int32_t Width, int32_t Height)
{
	return MakeImage8(Width, Height, [](float U, float V) {
		const float Distance = std::sqrt((U - 0.5f) * (U - 0.5f) + (V - 0.5f) * (V - 0.5f));
		// Level is 1 at the centre and drops 1.4 per unit of distance; the corners (about 0.707
		// away) would reach 0.01, so they clamp to 0.2.
		const float Level = std::clamp(1.0f - Distance * 1.4f, 0.2f, 1.0f);
		return Vec4{Level, Level, Level, 1.0f};
	});
}
} // namespace ZevWeftaSample
