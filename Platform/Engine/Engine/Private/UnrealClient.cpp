/*
 * Keeps one process-wide screenshot request and a viewport that renders into its own pixel buffer.
 * RequestScreenshot stores a file name and raises a flag, and the next Draw of any viewport writes
 * that file as a PNG and clears the request. Invalidate marks the display and hit proxies stale,
 * and GetHitProxy redraws first when they are, so hit tests read the current frame. Key and axis
 * input goes on to the viewport client.
 */
#include "UnrealClient.h"

#include "HAL/FileManager.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogViewport, Log, All);

bool FScreenshotRequest::bIsScreenshotRequested = false;
FString FScreenshotRequest::Filename;

void FScreenshotRequest::RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix)
{
	(void)bInShowUI;
	// An empty name falls back to Screenshots/ScreenShot.png under the project's saved directory.
	FString Requested = InFilename.IsEmpty()
		? FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Screenshots"), TEXT("ScreenShot.png"))
		: InFilename;
	if (FPaths::GetExtension(Requested).IsEmpty())
	{
		Requested += TEXT(".png");
	}
	// The suffix is the lowest five-digit number that has no file yet: Shot.png becomes
	// Shot00000.png, or Shot00001.png when that file exists, and the name ends in .png whatever
	// extension was asked for.
	if (bAddFilenameSuffix)
	{
		const FString Base = FPaths::Combine(FPaths::GetPath(Requested), FPaths::GetBaseFilename(Requested));
		for (int32 Suffix = 0;; ++Suffix)
		{
			const FString Candidate = FString::Printf(TEXT("%s%05d.png"), *Base, Suffix);
			if (!FPaths::FileExists(Candidate))
			{
				Requested = Candidate;
				break;
			}
		}
	}
	Filename = Requested;
	bIsScreenshotRequested = true;
}

void FScreenshotRequest::Reset()
{
	bIsScreenshotRequested = false;
	Filename.Reset();
}

FViewport::FViewport(FViewportClient* InViewportClient, int32 InSizeX, int32 InSizeY)
	: ViewportClient(InViewportClient)
	, SizeX(InSizeX)
	, SizeY(InSizeY)
	, Canvas(this)
{
	RenderTarget.Reset(SizeX, SizeY, FSoftwareSceneRenderer::BackgroundColor);
}

void FViewport::SetViewportSize(int32 InSizeX, int32 InSizeY)
{
	checkf(InSizeX > 0 && InSizeY > 0, TEXT("A viewport of %dx%d pixels"), InSizeX, InSizeY);
	SizeX = InSizeX;
	SizeY = InSizeY;
	Invalidate();
}

void FViewport::Draw(bool bShouldPresent)
{
	(void)bShouldPresent;
	// The buffer is cleared to the background colour before the client draws, so each frame starts
	// empty.
	RenderTarget.Reset(SizeX, SizeY, FSoftwareSceneRenderer::BackgroundColor);
	Canvas.Clear();
	if (ViewportClient)
	{
		ViewportClient->Draw(this, &Canvas);
	}
	++DrawCount;
	bDisplayInvalid = false;
	bHitProxiesInvalid = false;
	// The screenshot is taken after the client has drawn, so it holds this frame's pixels.
	if (FScreenshotRequest::IsScreenshotRequested())
	{
		WriteRequestedScreenshot();
	}
}

void FViewport::Invalidate()
{
	++InvalidateCount;
	bDisplayInvalid = true;
	bHitProxiesInvalid = true;
}

HHitProxy* FViewport::GetHitProxy(int32 X, int32 Y)
{
	if (bHitProxiesInvalid)
	{
		Draw();
	}
	return RenderTarget.GetHitProxy(X, Y);
}

bool FViewport::InputKey(const FKey& Key, EInputEvent Event)
{
	if (Event == IE_Pressed)
	{
		// Pressed keys are tracked even without a client; the answer is then false.
		PressedKeys.Add(Key);
	}
	else if (Event == IE_Released)
	{
		PressedKeys.Remove(Key);
	}
	return ViewportClient && ViewportClient->InputKey(FInputKeyEventArgs(this, FInputDeviceId(), Key, Event));
}

bool FViewport::InputAxis(const FKey& Key, float Delta, float DeltaTime)
{
	return ViewportClient && ViewportClient->InputAxis(this, FInputDeviceId(), Key, Delta, DeltaTime);
}

void FViewport::WriteRequestedScreenshot()
{
	const FString Path = FScreenshotRequest::GetFilename();
	// The request is cleared before encoding, so a failed write is not retried on the next draw.
	FScreenshotRequest::Reset();
	IImageWrapperModule& ImageWrapperModule =
		FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
	const TSharedPtr<IImageWrapper> Writer = ImageWrapperModule.CreateImageWrapper(EImageFormat::PNG);
	const TArray<FColor>& Pixels = RenderTarget.Colors;
	// Widened to 64 bits before multiplying, so a large buffer's byte count does not overflow
	// int32.
	const int64 ByteCount = static_cast<int64>(Pixels.Num()) * sizeof(FColor);
	if (!Writer || !Writer->SetRaw(Pixels.GetData(), ByteCount, SizeX, SizeY, ERGBFormat::BGRA, 8))
	{
		UE_LOG(LogViewport, Error, TEXT("Could not encode the screenshot for %s"), *Path);
		return;
	}
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
	if (!FFileHelper::SaveArrayToFile(Writer->GetCompressed(), *Path))
	{
		UE_LOG(LogViewport, Error, TEXT("Could not write the screenshot %s"), *Path);
		return;
	}
	UE_LOG(LogViewport, Log, TEXT("Screenshot written to %s"), *Path);
}
