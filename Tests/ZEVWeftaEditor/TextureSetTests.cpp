// Copyright ZEV. All Rights Reserved.

// The texture set of a received mesh: one entry per image key, a texture named after the mesh and
// the key for each picture, compressed as a normal map when any material uses it as one, and a null
// entry for an empty or untrustworthy picture.

#include <limits>

#include "TextureTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::Image;
using ZevWeftaCore::ImagePixelFormat;
using ZevWeftaCore::MaterialChannel;
using ZevWeftaCore::SurfaceMesh;

// Points one channel of the material entry at MaterialId to an image key. That entry's Id is set
// to the same number so the material is identifiable.
void UseImage(SurfaceMesh& Mesh, int32 MaterialId, MaterialChannel Channel, int32 ImageKey)
{
	Mesh.Materials[MaterialId].Id = MaterialId;
	Mesh.Materials[MaterialId].Channels[Channel].ImageKey = ImageKey;
}

TEST_F(FTextureTest, EveryPictureBecomesATextureNamedAfterTheMeshAndTheKey)
{
	SurfaceMesh Mesh;
	// The keys are 12 and 3; texture names use the decimal key after "T_<mesh>_".
	Mesh.Images[12] = MakeRgba8(4, 4);
	Mesh.Images[3] = MakeImage(ImagePixelFormat::Rgba16, 2.0f, 2.0f, 2 * 2 * 8);
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("DynamicMesh"));

	ASSERT_EQ(Textures.Num(), 2);
	const TPair<uint32, const TCHAR*> Expected[] = {{3, TEXT("T_DynamicMesh_3")}, {12, TEXT("T_DynamicMesh_12")}};
	for (const auto& [Key, Name] : Expected)
	{
		ASSERT_TRUE(Textures.Contains(Key)) << Key;
		UTexture2D* Texture = Textures[Key];
		ASSERT_NE(Texture, nullptr) << Key;
		EXPECT_EQ(Texture->GetName(), Name);
		EXPECT_EQ(Texture->GetOuter(), GetTransientPackage());
		EXPECT_TRUE(Texture->HasAllFlags(RF_Public | RF_Standalone));
		// With no extra flags given, the textures are kept by RF_Standalone but not marked
		// transient.
		EXPECT_FALSE(Texture->HasAnyFlags(RF_Transient));
		EXPECT_EQ(Texture->CompressionSettings, TC_Default);
		EXPECT_TRUE(Texture->SRGB);
	}
	EXPECT_EQ(Textures[12]->Source.GetFormat(), TSF_BGRA8);
	EXPECT_EQ(Textures[3]->Source.GetFormat(), TSF_RGBA16);
	// Good pictures log nothing.
	EXPECT_TRUE(Log.GetLines().IsEmpty());
}

// A picture that is one material's normal map and another's base colour is a normal map for both.
TEST_F(FTextureTest, APictureThatAnyMaterialUsesAsItsNormalMapIsANormalMap)
{
	SurfaceMesh Mesh;
	for (const int32 Key : {1, 2, 3, 4})
	{
		Mesh.Images[Key] = MakeRgba8(2, 2);
	}
	// Key 1 is one material's normal and another's base colour, and key 2 is a normal in two
	// materials. Key 3 is only base colour and key 4 only roughness. Key 99 is a normal with no
	// image behind it.
	UseImage(Mesh, 10, MaterialChannel::Normal, 1);
	UseImage(Mesh, 11, MaterialChannel::BaseColor, 1);
	UseImage(Mesh, 11, MaterialChannel::Normal, 2);
	UseImage(Mesh, 12, MaterialChannel::Normal, 2);
	UseImage(Mesh, 12, MaterialChannel::BaseColor, 3);
	UseImage(Mesh, 13, MaterialChannel::Roughness, 4);
	UseImage(Mesh, 13, MaterialChannel::Normal, 99);
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("Shirt"));

	const TPair<uint32, TextureCompressionSettings> Expected[] = {
		{1, TC_Normalmap}, {2, TC_Normalmap}, {3, TC_Default}, {4, TC_Default}};
	for (const auto& [Key, Compression] : Expected)
	{
		ASSERT_NE(Textures.FindRef(Key), nullptr) << Key;
		UTexture2D* Texture = Textures[Key];
		EXPECT_EQ(Texture->CompressionSettings, Compression) << Key;
		const bool bNormalMap = Compression == TC_Normalmap;
		EXPECT_EQ(Texture->LODGroup, bNormalMap ? TEXTUREGROUP_WorldNormalMap : TEXTUREGROUP_World) << Key;
		EXPECT_EQ(static_cast<bool>(Texture->SRGB), !bNormalMap) << Key;
	}
	// Entries come from the images, not from channel references.
	EXPECT_EQ(Textures.Num(), 4) << "a normal-map key without an image adds no entry";
}

TEST_F(FTextureTest, EmptyPicturesGetANullEntryQuietly)
{
	SurfaceMesh Mesh;
	// The format -1 picture, zero width, zero height and the all-empty picture count as empty: a
	// null entry and no log line. Passed directly to CreateTexture2DFromZEVImage, format -1 does
	// log (EmptyFormat), so the quiet treatment belongs to the set.
	Mesh.Images[1] = MakeImage(static_cast<ImagePixelFormat>(-1), 4.0f, 4.0f, 64);
	Mesh.Images[2] = MakeImage(ImagePixelFormat::Rgba8, 0.0f, 4.0f, 64);
	Mesh.Images[3] = MakeImage(ImagePixelFormat::Rgba8, 4.0f, 0.0f, 64);
	Mesh.Images[4] = MakeImage(static_cast<ImagePixelFormat>(-1), 0.0f, 0.0f, 0);
	Mesh.Images[5] = MakeRgba8(4, 4);
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("Empty"));

	// Null entries still count, so every image key appears exactly once.
	ASSERT_EQ(Textures.Num(), 5);
	for (const uint32 Key : {1u, 2u, 3u, 4u})
	{
		ASSERT_TRUE(Textures.Contains(Key)) << Key;
		EXPECT_EQ(Textures[Key], nullptr) << Key;
		EXPECT_EQ(FindTransientObject(*FString::Printf(TEXT("T_Empty_%u"), Key)), nullptr) << Key;
	}
	EXPECT_NE(Textures.FindRef(5), nullptr);
	EXPECT_TRUE(Log.GetLines().IsEmpty()) << "an empty picture is no error";
}

TEST_F(FTextureTest, UntrustworthyPicturesGetANullEntryAndOneLogLineEach)
{
	SurfaceMesh Mesh;
	// The five bad pictures are a short array, a negative width, a NaN width, a height of 1e30 and
	// format value 2; the sixth is good.
	Mesh.Images[1] = MakeImage(ImagePixelFormat::Rgba8, 4.0f, 4.0f, 4 * 4 * 4 - 1);
	Mesh.Images[2] = MakeImage(ImagePixelFormat::Rgba8, -4.0f, 4.0f, 64);
	Mesh.Images[3] = MakeImage(ImagePixelFormat::Rgba8, std::numeric_limits<float>::quiet_NaN(), 4.0f, 64);
	Mesh.Images[4] = MakeImage(ImagePixelFormat::Rgba8, 4.0f, 1.0e30f, 64);
	Mesh.Images[5] = MakeImage(static_cast<ImagePixelFormat>(2), 1.0f, 1.0f, 64);
	Mesh.Images[6] = MakeRgba8(1, 1);
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("Bad"));

	ASSERT_EQ(Textures.Num(), 6);
	for (const uint32 Key : {1u, 2u, 3u, 4u, 5u})
	{
		const FString Name = FString::Printf(TEXT("T_Bad_%u"), Key);
		ASSERT_TRUE(Textures.Contains(Key)) << Key;
		EXPECT_EQ(Textures[Key], nullptr) << Key;
		EXPECT_EQ(FindTransientObject(*Name), nullptr) << Key;
	}
	ASSERT_NE(Textures.FindRef(6), nullptr) << "the good picture still becomes a texture";

	const TArray<FLogCapture::FLine> Lines = Log.GetLines();
	// One line per bad picture, and line Index must name "T_Bad_<Index+1>". The test therefore
	// requires the lines in ascending key order.
	ASSERT_EQ(Lines.Num(), 5);
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		const FString Name = FString::Printf(TEXT("T_Bad_%d"), Index + 1);
		EXPECT_TRUE(Lines[Index].Text.Contains(Name)) << TCHAR_TO_UTF8(*Lines[Index].Text);
	}
}

// A second Update brings the same keys again: the textures are made anew under the same names.
TEST_F(FTextureTest, TheSetOfTheSameMeshAgainReplacesItsTexturesInPlace)
{
	SurfaceMesh Mesh;
	Mesh.Images[7] = MakeRgba8(2, 2);
	const TMap<uint32, TObjectPtr<UTexture2D>> First =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("Avatar"));
	ASSERT_NE(First.FindRef(7), nullptr);

	// The same key 7 with a 4×2 picture must reuse the first texture object and carry the new
	// width.
	Mesh.Images[7] = MakeRgba8(4, 2);
	const TMap<uint32, TObjectPtr<UTexture2D>> Second =
		FZEVEditorUtilsTestAccess::CreateTextureSet(Mesh, TEXT("Avatar"));
	ASSERT_EQ(Second.FindRef(7), First.FindRef(7));
	EXPECT_EQ(Second.FindRef(7)->Source.GetSizeX(), 4);
}
} // namespace
} // namespace ZEVWeftaEditorTests
