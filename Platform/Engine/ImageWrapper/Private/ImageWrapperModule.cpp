// Copyright ZEV. All Rights Reserved.

#include "IImageWrapperModule.h"
#include "Modules/ModuleManager.h"
#include "PngImageWrapper.h"

#include <cstring>

namespace
{
// DetectImageFormat compares this byte for byte against the start of the data.
const uint8 PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

class FImageWrapperModule : public IImageWrapperModule
{
public:
	TSharedPtr<IImageWrapper> CreateImageWrapper(const EImageFormat InFormat) override
	{
		// Any other format stops here, and each call returns a new, independent PNG wrapper.
		checkf(InFormat == EImageFormat::PNG, TEXT("The image wrapper handles PNG only, not format %d"),
			static_cast<int32>(InFormat));
		return MakeShared<FPngImageWrapper>();
	}

	EImageFormat DetectImageFormat(const void* InCompressedData, int64 InCompressedSize) override
	{
		// Null data, or fewer bytes than the signature (for example a 4-byte input), gives Invalid
		// before memcmp could read past the buffer.
		if (InCompressedData != nullptr && InCompressedSize >= static_cast<int64>(sizeof(PngSignature)) &&
			std::memcmp(InCompressedData, PngSignature, sizeof(PngSignature)) == 0)
		{
			return EImageFormat::PNG;
		}
		return EImageFormat::Invalid;
	}
};

IMPLEMENT_MODULE(FImageWrapperModule, ImageWrapper)
