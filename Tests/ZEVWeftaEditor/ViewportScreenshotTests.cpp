// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "GroomComponent.h"
#include "HAL/FileManager.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "MaterialTestUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SceneView.h"
#include "Slate/SceneViewport.h"
#include "SoftwareSceneRenderer.h"
#include "Templates/Casts.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "ViewportTestSession.h"
#include "WeftaSampleScene.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVSkeletalMeshData.h"

#include <gtest/gtest.h>

using namespace ZEVWeftaEditorTests;

namespace
{
// A PNG file read back as rows of pixels.
struct FDecodedImage
{
	// Width and Height stay 0 unless ReadPng succeeds.
	int32 Width = 0;
	int32 Height = 0;
	// Rows are stored top to bottom, with four bytes per pixel in blue, green, red, alpha order.
	TArray<uint8> Bgra;

	FColor At(int32 X, int32 Y) const
	{
		// Row-major offset. For example, pixel (2,1) of an image 4 pixels wide starts at byte
		// (1*4+2)*4 = 24.
		const uint8* Pixel = &Bgra[(Y * Width + X) * 4];
		// Swaps the BGRA bytes into FColor's red, green, blue, alpha argument order.
		return FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3]);
	}
};

bool ReadPng(const FString& Path, FDecodedImage& Out)
{
	TArray<uint8> Compressed;
	if (!FFileHelper::LoadFileToArray(Compressed, *Path))
	{
		return false;
	}
	IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
	const TSharedPtr<IImageWrapper> Reader = Module.CreateImageWrapper(EImageFormat::PNG);
	// Fails when the image wrapper cannot be created, the file does not decode as PNG, or the raw
	// BGRA data at 8 bits cannot be produced. Width and Height are set only after all three
	// succeed.
	if (!Reader || !Reader->SetCompressed(Compressed.GetData(), Compressed.Num()) ||
		!Reader->GetRaw(ERGBFormat::BGRA, 8, Out.Bgra))
	{
		return false;
	}
	Out.Width = static_cast<int32>(Reader->GetWidth());
	Out.Height = static_cast<int32>(Reader->GetHeight());
	return true;
}

// Projects a world point through the client's current scene view and floors it to the pixel that
// contains it.
FIntPoint ToPixel(const FViewportTestSession& Session, const FVector& World)
{
	FSceneViewFamily Family;
	const FSceneView View = Session.GetClient().CalcSceneView(&Family);
	FVector2D Pixel;
	// Fails the running test when WorldToPixel reports that the point cannot be projected.
	EXPECT_TRUE(View.WorldToPixel(World, Pixel));
	return FIntPoint(FMath::FloorToInt32(Pixel.X), FMath::FloorToInt32(Pixel.Y));
}
}

TEST(ViewportScreenshotTest, F9WritesTheNextFrameAsAPngOfTheScene)
{
	FViewportTestSession Session;
	const FVector Centre =
		Session.GetClient().GetViewLocation() + Session.GetClient().GetViewRotation().Vector() * 300.0;
	// A red square straight ahead, facing the camera: its colour is drawn unshaded.
	Session.AddFacingSquare(Centre, 100.0, FViewportTestSession::MakeColorMaterial(FLinearColor(1.0f, 0.0f, 0.0f)));

	// Pressing F9 only requests the screenshot. The file is written by the Draw that follows.
	Session.GetSceneViewport().InputKey(EKeys::F9, IE_Pressed);
	Session.GetSceneViewport().InputKey(EKeys::F9, IE_Released);
	Session.Draw();

	const FString Expected =
		FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Screenshots"), TEXT("ScreenShot00000.png"));
	FDecodedImage Image;
	ASSERT_TRUE(ReadPng(Expected, Image)) << TCHAR_TO_UTF8(*Expected);
	EXPECT_EQ(Image.Width, FSceneViewport::DefaultSizeX);
	EXPECT_EQ(Image.Height, FSceneViewport::DefaultSizeY);
	// The top-left corner lies outside the square, so it shows the renderer's background colour.
	EXPECT_EQ(Image.At(0, 0), FSoftwareSceneRenderer::BackgroundColor);
	const FIntPoint Middle = ToPixel(Session, Centre);
	EXPECT_EQ(Image.At(Middle.X, Middle.Y), FColor(255, 0, 0, 255));
	// Only one screenshot was asked for: the next frame writes none.
	IFileManager::Get().Delete(*Expected);
	Session.Draw();
	EXPECT_FALSE(FPaths::FileExists(Expected));
}

namespace
{
// The window's preview of the peer's sample garment and avatar, built as the window builds them.
class FViewportSampleSceneTest : public FMaterialTest
{
protected:
	// The base material fixture is set up first. The session is built with false, so it does not
	// set the project path itself.
	void SetUp() override
	{
		FMaterialTest::SetUp();
		Session = MakeUnique<FViewportTestSession>(false);
	}
	void TearDown() override
	{
		// Teardown runs in the reverse order of SetUp.
		Session.Reset();
		FMaterialTest::TearDown();
	}

	TUniquePtr<FViewportTestSession> Session;
};
}

TEST_F(FViewportSampleSceneTest, TheSampleGarmentAndAvatarShowInTheScreenshot)
{
	FZEVDynamicMeshData GarmentData;
	ZEVEditorUtils::SurfaceMeshToDynamicMeshData(
		ZevWeftaSample::BuildSampleGarment(), TEXT("DynamicMesh"), &GarmentData);
	ASSERT_TRUE(GarmentData.DynamicMesh.IsValid());
	TArray<UMaterialInterface*> Materials;
	// Material pointers are taken from the converted data in slot order.
	for (const FZEVMaterialData& Material : GarmentData.Materials)
	{
		Materials.Add(Material.Material);
	}
	TArray<UGroomAsset*> Grooms;
	for (UGroomAsset* Groom : GarmentData.Grooms)
	{
		Grooms.Add(Groom);
	}
	UDynamicMeshComponent* Garment =
		Session->Viewport->AddDynamicMeshToScene(GarmentData.DynamicMesh.Get(), Materials, Grooms);

	FZEVSkeletalMeshData AvatarData;
	ASSERT_TRUE(ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(
		ZevWeftaSample::BuildSampleAvatar(), TEXT("SkeletalMesh"), &AvatarData));
	USkeletalMeshComponent* Avatar = Session->Viewport->AddSkeletalMeshToScene(AvatarData.SkeletalMesh);
	ASSERT_NE(Garment, nullptr);
	ASSERT_NE(Avatar, nullptr);

	// Frame both, as the window's focus does for a selection of the two.
	FBox Both = Garment->Bounds.GetBox() + Avatar->Bounds.GetBox();
	// Growing the box by 50 units on every side keeps both objects clear of the frame edges.
	Session->GetClient().FocusViewportOnBox(Both.ExpandBy(50.0), true);
	const FString Path = FPaths::Combine(
		FString(UTF8_TO_TCHAR(Session->Project.Path().string().c_str())), TEXT("SampleGarmentAndAvatar.png"));
	// The screenshot goes to an explicit path inside the session's temporary project and is
	// written by the next Draw.
	FScreenshotRequest::RequestScreenshot(Path, false, false);
	Session->Draw();

	FDecodedImage Image;
	ASSERT_TRUE(ReadPng(Path, Image));
	EXPECT_EQ(Image.At(0, 0), FSoftwareSceneRenderer::BackgroundColor);
	const int32 PixelCount = Image.Width * Image.Height;
	// CountPixelsOf reads the render target's hit proxies, not the PNG. Each object must cover
	// more than 1% of the frame, for example over 5000 pixels of a 1000×500 frame.
	EXPECT_GT(Session->CountPixelsOf(Garment), PixelCount / 100);
	EXPECT_GT(Session->CountPixelsOf(Avatar), PixelCount / 100);
	// The garment carries one child component per groom given.
	ASSERT_EQ(Garment->GetNumChildrenComponents(), Grooms.Num());
}
