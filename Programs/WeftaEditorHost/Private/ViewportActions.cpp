// Copyright ZEV. All Rights Reserved.

// The viewport tab as the user works it: its statistics overlay, F9 for a screenshot, clicks on
// the objects, F to frame the selection and Delete.

#include "Editor/Widgets/WeftaViewport/SZEVWeftaEditorViewport.h"
#include "Editor/Widgets/WeftaViewport/ZEVWeftaEditorViewportClient.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorHostOutput.h"
#include "Templates/Casts.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "HAL/FileManager.h"
#include "Components/PrimitiveComponent.h"
#include "HitProxies.h"
#include "InputCoreTypes.h"
#include "Misc/Paths.h"
#include "Slate/SceneViewport.h"
#include "WindowActions.h"

using namespace ZevWeftaCore;

namespace
{
/** What a viewport action works on: the window and its viewport. */
struct FViewportTarget
{
	// Both pointers are filled by RequireViewport, and the accessors below dereference Viewport
	// and what it hands back, so they are meant for use only after RequireViewport has returned
	// true.
	TSharedPtr<FZEVWeftaEditor> Window;
	TSharedPtr<SZEVWeftaEditorViewport> Viewport;

	FSceneViewport& GetSceneViewport() const { return *Viewport->GetSceneViewport(); }
	FZEVWeftaEditorViewportClient& GetClient() const { return *Viewport->GetWeftaViewportClient(); }
	FEditorHostWindowView GetView() const { return FEditorHostWindowView(Window.ToSharedRef()); }
};

// Fills Out in order: the window first, because the viewport is found through a view of it. Every
// failure has already printed its error (RequireWindow prints its own), so callers only need to
// return false.
bool RequireViewport(const FString& Action, FViewportTarget& Out)
{
	Out.Window = RequireWindow(Action);
	if (!Out.Window)
	{
		return false;
	}
	// GetView calls Window.ToSharedRef, which needs a window, so this lookup has to stay after the
	// null check above.
	Out.Viewport = Out.GetView().GetViewport();
	if (!Out.Viewport)
	{
		HostError(FString::Printf(TEXT("%s needs the window's viewport tab, which is closed"), *Action));
		return false;
	}
	return true;
}

/**
 * Plays the viewport's frames for that long, as the editor does while it is shown: the client
 * ticks (a camera glides to its focus) and the last frame is drawn.
 */
void PlayFrames(const FViewportTarget& Target, double Seconds)
{
	// For 0.5 s this gives 15 ticks of 1/30 s each, give or take one from the rounding of the
	// running sum.
	constexpr double FrameSeconds = 1.0 / 30.0;
	for (double Played = 0.0; Played < Seconds; Played += FrameSeconds)
	{
		// Each tick is given the same fixed step, whatever the wall time, so how far the camera
		// gets does not depend on how fast the host runs.
		Target.GetClient().Tick(float(FrameSeconds));
	}
	// Drawn only once, after all ticks, so the frame shows where the camera ended up.
	Target.GetSceneViewport().Draw();
}

void PressAndRelease(const FViewportTarget& Target, const FKey& Key)
{
	// A full key stroke: press, then release, with nothing run between the two.
	Target.GetSceneViewport().InputKey(Key, IE_Pressed);
	Target.GetSceneViewport().InputKey(Key, IE_Released);
}

FString DescribeVector(const FVector& Vector)
{
	// Rounded to whole units so that small differences from frame timing do not show; for example
	// (12.6, -0.4, 100.2) prints as (13, 0, 100).
	return FString::Printf(TEXT("(%d, %d, %d)"), FMath::RoundToInt32(Vector.X), FMath::RoundToInt32(Vector.Y),
		FMath::RoundToInt32(Vector.Z));
}

/** A pixel of the last frame that shows the component (or nothing, for null); false when none does. */
bool FindPixelShowing(const FViewportTarget& Target, const UPrimitiveComponent* Component, FIntPoint& OutPixel)
{
	FSceneViewport& SceneViewport = Target.GetSceneViewport();
	// The hit proxies come from the frame drawn last, so callers Draw before asking.
	const FIntPoint Size = SceneViewport.GetSizeXY();
	// From the middle outwards, so that a click lands well inside what it selects.
	for (int32 Radius = 0; Radius < FMath::Max(Size.X, Size.Y); Radius += 2)
	{
		for (const FIntPoint Offset : {FIntPoint(0, 0), FIntPoint(Radius, 0), FIntPoint(-Radius, 0),
				 FIntPoint(0, Radius), FIntPoint(0, -Radius), FIntPoint(Radius, Radius), FIntPoint(-Radius, -Radius),
				 FIntPoint(Radius, -Radius), FIntPoint(-Radius, Radius)})
		{
			// For example, at 800x600 with Radius 10 and offset (-10, 10) this is pixel (390,
			// 310).
			const FIntPoint Pixel(Size.X / 2 + Offset.X, Size.Y / 2 + Offset.Y);
			// Points that fall outside are skipped; the vertical and diagonal ones start doing so
			// once Radius passes half the shorter side.
			if (Pixel.X < 0 || Pixel.Y < 0 || Pixel.X >= Size.X || Pixel.Y >= Size.Y)
			{
				continue;
			}
			// A pixel whose proxy is not an actor's counts as showing nothing.
			const HActor* Proxy = HitProxyCast<HActor>(SceneViewport.GetHitProxy(Pixel.X, Pixel.Y));
			const UPrimitiveComponent* Shown = Proxy ? Proxy->PrimComponent : nullptr;
			// With Component null this matches a pixel that shows no actor, which is how a click
			// on empty space finds its spot.
			if (Shown == Component)
			{
				OutPixel = Pixel;
				return true;
			}
		}
	}
	return false;
}

bool PrintOverlay(const FString& Action)
{
	FViewportTarget Target;
	if (!RequireViewport(Action, Target))
	{
		return false;
	}
	HostPrint(TEXT("Viewport overlay:"));
	for (const FString& Line : Target.GetView().DrawAndReadOverlay())
	{
		HostPrint(TEXT("    ") + Line);
	}
	return true;
}

bool TakeScreenshot(const FString& Action)
{
	FViewportTarget Target;
	if (!RequireViewport(Action, Target))
	{
		return false;
	}
	// New files are found by listing the Saved/Screenshots folder before and after the key and
	// comparing names.
	const FString Folder = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Screenshots"));
	TArray<FString> Before;
	IFileManager::Get().FindFiles(Before, *Folder, TEXT("png"));
	PressAndRelease(Target, EKeys::F9);
	// Drawn once after the key, so that a capture the key asked for can happen before the folder
	// is listed again.
	Target.GetSceneViewport().Draw();
	TArray<FString> After;
	IFileManager::Get().FindFiles(After, *Folder, TEXT("png"));
	for (const FString& Name : After)
	{
		// The first new name wins. A shot that overwrote an existing file keeps its old name and
		// so is not found.
		if (!Before.Contains(Name))
		{
			FString Path = FPaths::Combine(Folder, Name);
			FPaths::NormalizeFilename(Path);
			HostPrint(TEXT("Viewport: pressed F9; screenshot saved as ") + Path);
			return true;
		}
	}
	HostError(TEXT("F9 in the viewport wrote no screenshot"));
	return false;
}

bool ClickInViewport(FEditorHostSession& Session, const FString& Action, int32 ObjectType)
{
	FViewportTarget Target;
	if (!RequireViewport(Action, Target))
	{
		return false;
	}
	// A negative type means empty space. It leaves Components empty and Wanted null, and that null
	// is what FindPixelShowing then looks for.
	const TArray<USceneComponent*> Components =
		ObjectType < 0 ? TArray<USceneComponent*>() : Target.Window->GetComponentsOfType(ObjectType);
	// Only the first component of the type is aimed at. If it is not a primitive component, Wanted
	// is null and the error below follows.
	const UPrimitiveComponent* Wanted = Components.IsEmpty() ? nullptr : Cast<UPrimitiveComponent>(Components[0]);
	if (ObjectType >= 0 && !Wanted)
	{
		HostError(FString::Printf(
			TEXT("the window shows no %s to click"), *FEditorHostWindowView::GetObjectTypeName(ObjectType)));
		return false;
	}
	// Drawn first so that the hit proxies match what is on screen now.
	Target.GetSceneViewport().Draw();
	FIntPoint Pixel;
	if (!FindPixelShowing(Target, Wanted, Pixel))
	{
		HostError(TEXT("no pixel of the viewport shows what is to be clicked"));
		return false;
	}
	// The cursor is placed before the button goes down, so the click lands on the pixel that was
	// found.
	Target.GetSceneViewport().SetMousePosition(Pixel.X, Pixel.Y);
	PressAndRelease(Target, EKeys::LeftMouseButton);
	// Runs the session for no time, so that work the click set going can run before the selection
	// is read.
	Session.RunFor(0.0);
	const FEditorHostWindowView View = Target.GetView();
	const TArray<USceneComponent*> Selected = Target.Window->GetSelectedComponents();
	HostPrint(FString::Printf(TEXT("Viewport: clicked %s at (%d, %d); selected: %s"),
		ObjectType < 0 ? TEXT("empty space") : *FEditorHostWindowView::GetObjectTypeName(ObjectType), Pixel.X, Pixel.Y,
		*View.DescribeComponents(Selected)));
	// Lists the tree rows marked "(selected)", which shows whether the tree followed the
	// viewport's selection.
	TArray<FString> SelectedRows;
	for (const FString& Row : View.DescribeTreeRows())
	{
		if (Row.Contains(TEXT("(selected)")))
		{
			SelectedRows.Add(Row.TrimStartAndEnd());
		}
	}
	HostPrint(TEXT("  tree rows selected: ") +
		(SelectedRows.IsEmpty() ? FString(TEXT("none")) : FString::Join(SelectedRows, TEXT("; "))));
	return true;
}

bool Focus(const FString& Action)
{
	FViewportTarget Target;
	if (!RequireViewport(Action, Target))
	{
		return false;
	}
	// Taken before F, to compare with the location after the frames played.
	const FVector Before = Target.GetClient().GetViewLocation();
	PressAndRelease(Target, EKeys::F);
	PlayFrames(Target, 0.5);
	HostPrint(FString::Printf(TEXT("Viewport: pressed F with %s selected; the camera moved from %s to %s"),
		*Target.GetView().DescribeComponents(Target.Window->GetSelectedComponents()), *DescribeVector(Before),
		*DescribeVector(Target.GetClient().GetViewLocation())));
	return true;
}

bool DeleteInViewport(FEditorHostSession& Session, const FString& Action)
{
	FViewportTarget Target;
	if (!RequireViewport(Action, Target))
	{
		return false;
	}
	// The selection is described before Delete, because afterwards its components may be gone.
	const FString Selected = Target.GetView().DescribeComponents(Target.Window->GetSelectedComponents());
	PressAndRelease(Target, EKeys::Delete);
	Session.RunFor(0.0);
	// The counts are read after Delete, so they show what is left.
	HostPrint(
		FString::Printf(TEXT("Viewport: pressed Delete with %s selected; the window shows %d garments and %d avatars"),
			*Selected, Target.Window->GetComponentsOfType(int32(WeftaObjectType::Garment)).Num(),
			Target.Window->GetComponentsOfType(int32(WeftaObjectType::Avatar)).Num()));
	return true;
}
} // namespace

// The argument is ignored and OutError is never set; the same holds for the screenshot, focus and
// delete factories.
TUniquePtr<IEditorHostAction> MakeOverlayAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("overlay"), [](FEditorHostSession&) {
		return PrintOverlay(TEXT("overlay"));
	});
}

TUniquePtr<IEditorHostAction> MakeScreenshotAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("screenshot"), [](FEditorHostSession&) {
		return TakeScreenshot(TEXT("screenshot"));
	});
}

TUniquePtr<IEditorHostAction> MakeClickAction(const FString& Argument, FString& OutError)
{
	// "nothing" maps to -1. Any other word goes through ParseObjectTypeWord, whose negative result
	// marks a word it does not know; "garment" gives its type, "chair" gives the error below.
	const int32 ObjectType = Argument == TEXT("nothing") ? -1 : ParseObjectTypeWord(Argument);
	if (ObjectType < 0 && Argument != TEXT("nothing"))
	{
		OutError = TEXT("the argument is garment, avatar or nothing");
		return nullptr;
	}
	// The type is parsed once, when the action is built, and captured by value; the step's name
	// keeps the word, as in "click=garment".
	return MakeUnique<FEditorHostStep>(TEXT("click=") + Argument, [ObjectType](FEditorHostSession& Session) {
		return ClickInViewport(Session, TEXT("click"), ObjectType);
	});
}

TUniquePtr<IEditorHostAction> MakeFocusAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("focus"), [](FEditorHostSession&) {
		return Focus(TEXT("focus"));
	});
}

TUniquePtr<IEditorHostAction> MakeDeleteInViewportAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("delete"), [](FEditorHostSession& Session) {
		return DeleteInViewport(Session, TEXT("delete"));
	});
}
