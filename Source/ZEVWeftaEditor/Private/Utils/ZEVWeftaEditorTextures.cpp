// Copyright ZEV. All Rights Reserved.

#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/Texture2D.h"
#include "TextureImportSettings.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorTextureConversion.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"

namespace
{
using namespace UE::ZEVWeftaEditor;

/** The design application's way of sending "no picture here". */
bool IsEmptyImage(const ZevWeftaCore::Image& Img)
{
	// Any one mark is enough: format -1, or a width or height of exactly 0. A width of 0.5 is not
	// empty here, so GetSourceLayout refuses it later and it gets a log line instead of being
	// skipped quietly.
	return static_cast<int32>(Img.Format) == -1 || Img.Width == 0.0f || Img.Height == 0.0f;
}

/** The keys of the images that some material uses as its normal map. */
TSet<int32> FindNormalMapKeys(const ZevWeftaCore::SurfaceMesh& Mesh)
{
	TSet<int32> Keys;
	for (const auto& [MaterialId, Material] : Mesh.Materials)
	{
		const auto Normal = Material.Channels.find(ZevWeftaCore::MaterialChannel::Normal);
		// A normal channel whose key names no image adds nothing, and a key shared by several
		// materials is held once.
		if (Normal != Material.Channels.end() && Mesh.Images.contains(Normal->second.ImageKey))
		{
			Keys.Add(Normal->second.ImageKey);
		}
	}
	return Keys;
}

/** Fills the texture's source with the picture's pixels, in the source's byte order. */
void FillSource(UTexture2D& Texture, const TextureConversion::FSourceLayout& Layout, const ZevWeftaCore::Image& Img)
{
	// The source copies exactly Layout.NumBytes, which the picture was checked to hold.
	Texture.Source.Init(Layout.Width, Layout.Height, 1, 1, Layout.Format, Img.Pixels.data());
	// Only 8-bit layouts are reordered; 16-bit pictures keep the received byte order. The swap
	// works on the source's locked mip, so the received pixels stay as they are, and the mip is
	// unlocked before anything else reads the source.
	if (Layout.Format == TSF_BGRA8)
	{
		uint8* Pixels = Texture.Source.LockMip(0, 0, 0);
		TextureConversion::SwapRedAndBlue(Pixels, Layout.NumBytes);
		Texture.Source.UnlockMip(0, 0, 0);
	}
}
} // namespace

UTexture2D* ZEVEditorUtils::CreateTexture2DFromZEVImage(UObject* Outer, const FString& Name, EObjectFlags Flags,
	TEnumAsByte<TextureCompressionSettings> Compression, const ZevWeftaCore::Image* Img, bool bSRGB)
{
	check(Img);

	FString Problem;
	// The picture is checked before any asset is made or replaced, so a refused picture leaves the
	// name as it was.
	const TOptional<TextureConversion::FSourceLayout> Layout = TextureConversion::GetSourceLayout(*Img, Problem);
	if (!Layout)
	{
		UE_LOG(LogTemp, Warning, TEXT("Texture %s not made from the received picture: %s."), *Name, *Problem);
		return nullptr;
	}

	UTexture2D* Texture = AssetCreation::CreateOrReplaceAsset<UTexture2D>(Outer, Name, Flags);
	if (!Texture)
	{
		UE_LOG(
			LogTemp, Warning, TEXT("Texture %s not made: another asset that is still in use holds the name."), *Name);
		return nullptr;
	}

	FillSource(*Texture, Layout.GetValue(), *Img);
	Texture->SRGB = UE::TextureUtilitiesCommon::GetDefaultSRGB(Compression, Layout->Format, bSRGB);
	// The engine builds mips only for power-of-two sides.
	const bool bPowerOfTwo = FMath::IsPowerOfTwo(Layout->Width) && FMath::IsPowerOfTwo(Layout->Height);
	// For example, 1024 x 512 takes the texture group's mip setting, while 1000 x 1000 gets no
	// mips.
	Texture->MipGenSettings = bPowerOfTwo ? TMGS_FromTextureGroup : TMGS_NoMipmaps;
	Texture->CompressionSettings = Compression;
	Texture->LODGroup = Compression == TC_Normalmap ? TEXTUREGROUP_WorldNormalMap : TEXTUREGROUP_World;

	// All settings are written before the resource update and PostEditChange so that the built
	// texture uses them. The package is dirtied and the registry told only once the texture is
	// complete.
	Texture->UpdateResource();
	Texture->PostEditChange();
	Texture->MarkPackageDirty();
	FAssetRegistryModule::AssetCreated(Texture);
	return Texture;
}

TMap<uint32, TObjectPtr<UTexture2D>> ZEVEditorUtils::CreateTextureSet(
	const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName)
{
	return CreateTextureSet(Mesh, MeshName, GetTransientPackage());
}

TMap<uint32, TObjectPtr<UTexture2D>> ZEVEditorUtils::CreateTextureSet(
	const ZevWeftaCore::SurfaceMesh& Mesh, const FString& MeshName, UObject* Outer)
{
	const TSet<int32> NormalMapKeys = FindNormalMapKeys(Mesh);
	TMap<uint32, TObjectPtr<UTexture2D>> Textures;
	for (const auto& [Key, Img] : Mesh.Images)
	{
		UTexture2D* Texture = nullptr;
		// An empty image still gets an entry, holding null, so the set has one entry per image
		// key.
		if (!IsEmptyImage(Img))
		{
			const TEnumAsByte<TextureCompressionSettings> Compression =
				NormalMapKeys.Contains(Key) ? TC_Normalmap : TC_Default;
			// For a mesh "Shirt" and key 3, the texture is "T_Shirt_3".
			Texture = CreateTexture2DFromZEVImage(Outer, FString::Printf(TEXT("T_%s_%d"), *MeshName, Key),
				RF_Public | RF_Standalone, Compression, &Img, true);
		}
		Textures.Add(static_cast<uint32>(Key), Texture);
	}
	return Textures;
}
