// Copyright ZEV. All Rights Reserved.

#pragma once

// How a received picture maps onto a texture source. The pictures come from another process, so
// nothing about them is trusted before it is checked here.

#include "CoreMinimal.h"
#include "Engine/TextureDefines.h"
#include "Misc/Optional.h"

namespace ZevWeftaCore
{
struct Image;
} // namespace ZevWeftaCore

namespace UE::ZEVWeftaEditor::TextureConversion
{
/** The largest width or height a texture may have. */
inline constexpr int32 MaxTextureSize = 16384;

/** The texture source a received picture fills. */
struct FSourceLayout
{
	int32 Width = 0;
	int32 Height = 0;
	ETextureSourceFormat Format = TSF_Invalid;
	/** Width x height x bytes per pixel: what the picture's pixel array must hold at least. */
	int64 NumBytes = 0;
};

/**
 * The source layout of a picture: its width and height truncated towards zero, BGRA8 for 8-bit
 * and RGBA16 for 16-bit pictures. Unset, with the reason in OutProblem, for a format other than
 * these two, a width or height that is not a finite number from 1 to MaxTextureSize, or a pixel
 * array shorter than the size asks for.
 */
TOptional<FSourceLayout> GetSourceLayout(const ZevWeftaCore::Image& Img, FString& OutProblem);

/** Swaps the first and third byte of every whole 4-byte group (RGBA to BGRA); 1 to 3 trailing bytes stay. */
void SwapRedAndBlue(uint8* Bytes, int64 NumBytes);
} // namespace UE::ZEVWeftaEditor::TextureConversion
