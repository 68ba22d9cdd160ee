#pragma once

#include "CanvasTypes.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "SoftwareSceneRenderer.h"

class FViewport;
class HHitProxy;

// A key event as a viewport hands it to its client.
struct FInputKeyEventArgs
{
	FInputKeyEventArgs(FViewport* InViewport, FInputDeviceId InInputDevice, FKey InKey, EInputEvent InEvent)
		: Viewport(InViewport)
		, InputDevice(InInputDevice)
		, Key(InKey)
		, Event(InEvent)
	{
	}

	FViewport* Viewport;
	int32 ControllerId = 0;
	FInputDeviceId InputDevice;
	FKey Key;
	EInputEvent Event;
	float AmountDepressed = 1.0f;
	bool bIsTouchEvent = false;
};

// What fills a viewport: it draws into the viewport and takes the viewport's input.
class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;

	virtual void Draw(FViewport* Viewport, FCanvas* Canvas)
	{
		(void)Viewport;
		(void)Canvas;
	}
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs)
	{
		(void)EventArgs;
		return false;
	}
	virtual bool InputAxis(FViewport* Viewport, FInputDeviceId InputDevice, FKey Key, float Delta, float DeltaTime,
		int32 NumSamples = 1, bool bGamepad = false)
	{
		(void)Viewport;
		(void)InputDevice;
		(void)Key;
		(void)Delta;
		(void)DeltaTime;
		(void)NumSamples;
		(void)bGamepad;
		return false;
	}
};

// A screenshot asked for: the next viewport draw writes its colour buffer to the file as PNG.
class ENGINE_API FScreenshotRequest
{
public:
	// An empty name writes "ScreenShot.png" into the project's Saved/Screenshots folder; the suffix
	// makes the name the first "<name>NNNNN.png" that does not exist yet.
	static void RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix);
	static bool IsScreenshotRequested() { return bIsScreenshotRequested; }
	static const FString& GetFilename() { return Filename; }
	static void Reset();

private:
	static bool bIsScreenshotRequested;
	static FString Filename;
};

// A surface that a client draws into. Draw renders a frame: the client draws into the viewport's
// render target and canvas; a requested screenshot is then written. The stand-in's drivers (a
// Slate viewport widget or a test) feed it keys, axes and the mouse position; it keeps which keys
// are held down.
class ENGINE_API FViewport
{
public:
	FViewport(FViewportClient* InViewportClient, int32 InSizeX, int32 InSizeY);
	virtual ~FViewport() = default;
	FViewport(const FViewport&) = delete;
	FViewport& operator=(const FViewport&) = delete;

	FViewportClient* GetClient() const { return ViewportClient; }
	// Null leaves the viewport without client: it then draws nothing and takes no input.
	void SetViewportClient(FViewportClient* InViewportClient) { ViewportClient = InViewportClient; }

	FIntPoint GetSizeXY() const { return FIntPoint(SizeX, SizeY); }
	void SetViewportSize(int32 InSizeX, int32 InSizeY);

	// Renders a frame (also when nothing was invalidated) and writes a requested screenshot.
	void Draw(bool bShouldPresent = true);
	int32 GetDrawCount() const { return DrawCount; }

	// Asks for a redraw of the display and of the hit proxies.
	void Invalidate();
	void InvalidateDisplay() { bDisplayInvalid = true; }
	void InvalidateHitProxy() { bHitProxiesInvalid = true; }
	bool IsDisplayInvalid() const { return bDisplayInvalid; }
	int32 GetInvalidateCount() const { return InvalidateCount; }

	// The hit proxy drawn at the pixel; the frame is drawn first when the hit proxies are stale.
	HHitProxy* GetHitProxy(int32 X, int32 Y);

	const FViewportRenderTarget& GetRenderTarget() const { return RenderTarget; }
	FViewportRenderTarget& GetRenderTarget() { return RenderTarget; }
	// The canvas of the last frame, with what was drawn on it.
	const FCanvas& GetCanvas() const { return Canvas; }

	// Input, as the windowing layer reports it.
	bool InputKey(const FKey& Key, EInputEvent Event);
	bool InputAxis(const FKey& Key, float Delta, float DeltaTime);
	virtual bool KeyState(FKey Key) const { return PressedKeys.Contains(Key); }
	void SetMousePosition(int32 X, int32 Y)
	{
		MouseX = X;
		MouseY = Y;
	}
	int32 GetMouseX() const { return MouseX; }
	int32 GetMouseY() const { return MouseY; }

private:
	void WriteRequestedScreenshot();

	FViewportClient* ViewportClient;
	int32 SizeX;
	int32 SizeY;
	FViewportRenderTarget RenderTarget;
	FCanvas Canvas;
	TSet<FKey> PressedKeys;
	int32 MouseX = 0;
	int32 MouseY = 0;
	int32 DrawCount = 0;
	int32 InvalidateCount = 0;
	bool bDisplayInvalid = true;
	bool bHitProxiesInvalid = true;
};

// The input state when a tracking operation (a drag) starts.
class FInputEventState
{
public:
	FInputEventState(FViewport* InViewport, FKey InKey, EInputEvent InInputEvent)
		: Viewport(InViewport)
		, Key(InKey)
		, InputEvent(InInputEvent)
	{
	}

	FViewport* GetViewport() const { return Viewport; }
	const FKey& GetKey() const { return Key; }
	EInputEvent GetInputEvent() const { return InputEvent; }

private:
	FViewport* Viewport;
	FKey Key;
	EInputEvent InputEvent;
};
