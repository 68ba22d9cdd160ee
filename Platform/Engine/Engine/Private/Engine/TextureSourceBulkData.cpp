#include "Engine/Texture.h"

#include "Serialization/BulkByteArchive.h"
#include "UObject/BulkBlobs.h"

// A texture's source is saved as two blobs: "SourceLayout", five little-endian 32-bit integers
// (width, height, slices, mips, ETextureSourceFormat), and "SourceMips", the bytes of every mip
// one after the other.

DEFINE_LOG_CATEGORY_STATIC(LogTexture, Log, All);

namespace
{
const TCHAR* const LayoutBlobName = TEXT("SourceLayout");
const TCHAR* const MipsBlobName = TEXT("SourceMips");
// The bytes of NumMips mips from SizeX x SizeY down, or -1 when the layout is not one a source
// holds or its pixels would be more than Limit bytes.
int64 ExpectedSourceSize(
	int32 SizeX, int32 SizeY, int32 NumSlices, int32 NumMips, ETextureSourceFormat Format, int64 Limit)
{
	const int32 BytesPerPixel = FTextureSource::GetBytesPerPixel(Format);
	if (SizeX <= 0 || SizeY <= 0 || NumSlices != 1 || NumMips < 1 || BytesPerPixel == 0)
	{
		return -1;
	}
	const int32 FullChain = static_cast<int32>(FMath::FloorLog2(static_cast<uint32>(FMath::Max(SizeX, SizeY)))) + 1;
	if (NumMips > FullChain)
	{
		return -1;
	}
	int64 Total = 0;
	for (int32 Mip = 0; Mip < NumMips; ++Mip)
	{
		const int64 MipX = FMath::Max(SizeX >> Mip, 1);
		const int64 MipY = FMath::Max(SizeY >> Mip, 1);
		// Each factor is below 2^31, so the check itself cannot overflow.
		if (MipX > (Limit - Total) / BytesPerPixel / MipY)
		{
			return -1;
		}
		Total += MipX * MipY * BytesPerPixel;
	}
	return Total;
}
} // namespace

void UTexture::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
#if WITH_EDITORONLY_DATA
	if (!Source.IsValid())
	{
		return;
	}
	checkf(Source.LockedMip == INDEX_NONE, TEXT("Texture '%s' is saved while its source mip %d is locked"),
		*GetPathName(), Source.LockedMip);
	FBulkByteWriter Layout;
	Layout.Write<int32>(Source.SizeX);
	Layout.Write<int32>(Source.SizeY);
	Layout.Write<int32>(Source.NumSlices);
	Layout.Write<int32>(Source.NumMips);
	Layout.Write<int32>(static_cast<int32>(Source.Format));
	Writer.Write(LayoutBlobName, Layout.GetBytes());
	Writer.Write(MipsBlobName, TArrayView<const uint8>(Source.Bytes.data(), static_cast<int32>(Source.Bytes.size())));
#endif
}

void UTexture::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
#if WITH_EDITORONLY_DATA
	TArray<uint8> Layout;
	TArray<uint8> Mips;
	const bool bHasLayout = Reader.Read(LayoutBlobName, Layout);
	const bool bHasMips = Reader.Read(MipsBlobName, Mips);
	if (!bHasLayout && !bHasMips)
	{
		return;
	}
	FBulkByteReader LayoutReader(Layout);
	int32 SizeX = 0;
	int32 SizeY = 0;
	int32 NumSlices = 0;
	int32 NumMips = 0;
	int32 FormatValue = 0;
	LayoutReader.Read(SizeX);
	LayoutReader.Read(SizeY);
	LayoutReader.Read(NumSlices);
	LayoutReader.Read(NumMips);
	LayoutReader.Read(FormatValue);
	if (!LayoutReader.IsCompleteAndValid())
	{
		UE_LOG(LogTexture, Warning,
			TEXT("Texture '%s': the saved source layout has %d bytes, not 20; no source loaded"), *GetPathName(),
			Layout.Num());
		return;
	}
	const ETextureSourceFormat Format = (FormatValue > TSF_Invalid && FormatValue < TSF_MAX)
		? static_cast<ETextureSourceFormat>(FormatValue)
		: TSF_Invalid;
	const int64 ExpectedSize = ExpectedSourceSize(SizeX, SizeY, NumSlices, NumMips, Format, Mips.Num());
	if (ExpectedSize != Mips.Num())
	{
		UE_LOG(LogTexture, Warning,
			TEXT("Texture '%s': the saved source (%d x %d, %d slices, %d mips, format %d) does not match its %d "
				 "bytes; no source loaded"),
			*GetPathName(), SizeX, SizeY, NumSlices, NumMips, FormatValue, Mips.Num());
		return;
	}
	Source.Init(SizeX, SizeY, NumSlices, NumMips, Format, Mips.GetData());
#endif
}
