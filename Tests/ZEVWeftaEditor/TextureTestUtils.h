// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "WeftaMeshTypes.h"

#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "ZEVEditorUtilsTestAccess.h"

namespace ZEVWeftaEditorTests
{
using ZevWeftaCoreTests::FLogCapture;

/** A picture of the given size whose pixel bytes count up from 1 (wrapping at 256). */
inline ZevWeftaCore::Image MakeImage(ZevWeftaCore::ImagePixelFormat Format, float Width, float Height, size_t NumBytes)
{
	ZevWeftaCore::Image Img;
	Img.Format = Format;
	Img.Width = Width;
	Img.Height = Height;
	Img.Pixels.resize(NumBytes);
	for (size_t Index = 0; Index < NumBytes; ++Index)
	{
		Img.Pixels[Index] = static_cast<uint8_t>(Index + 1);
	}
	return Img;
}

/** An 8-bit picture with exactly the bytes its size needs. */
inline ZevWeftaCore::Image MakeRgba8(int32 Width, int32 Height)
{
	return MakeImage(ZevWeftaCore::ImagePixelFormat::Rgba8, static_cast<float>(Width), static_cast<float>(Height),
		static_cast<size_t>(Width) * Height * 4);
}

/** The bytes of a texture's top source mip. */
inline std::vector<uint8> ReadSource(UTexture2D& Texture)
{
	const int64 Size = Texture.Source.CalcMipSize(0);
	const uint8* Bytes = Texture.Source.LockMipReadOnly(0, 0, 0);
	std::vector<uint8> Copy(Bytes, Bytes + Size);
	Texture.Source.UnlockMip(0, 0, 0);
	return Copy;
}

/** The object of that name in the transient package, if any. */
inline UObject* FindTransientObject(const TCHAR* Name)
{
	return StaticFindObject(UObject::StaticClass(), GetTransientPackage(), Name, false);
}

/** Collects what a test made in the transient package and under /Game/ZEVTextures. */
class FTextureTest : public testing::Test
{
protected:
	void TearDown() override
	{
		ForEachObjectWithOuter(GetTransientPackage(), [](UObject* Object) {
			if (Object->IsA<UTexture2D>())
			{
				Object->ClearFlags(RF_Standalone);
			}
		});
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			if (It->GetName().StartsWith(TEXT("/Game/ZEVTextures/")))
			{
				ForEachObjectWithOuter(*It, [](UObject* Object) {
					Object->ClearFlags(RF_Standalone);
				});
			}
		}
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	FLogCapture Log{TEXT("LogTemp")};
};
} // namespace ZEVWeftaEditorTests
