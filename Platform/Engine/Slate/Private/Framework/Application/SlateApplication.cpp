// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/SlateApplication.h"

#include "Framework/Notifications/NotificationManager.h"
#include "Misc/App.h"
#include "Misc/ModalResponder.h"
#include "Widgets/SWidget.h"
#include "Widgets/SWindow.h"

namespace
{
// The function-local static holds the only application; Create fills it and Shutdown empties it.
TUniquePtr<FSlateApplication>& CurrentApplication()
{
	static TUniquePtr<FSlateApplication> Application;
	return Application;
}
}

FSlateApplication::FSlateApplication()
	: Renderer(MakeUnique<FSlateRenderer>())
{
}

void FSlateApplication::Create()
{
	checkf(!IsInitialized(), TEXT("The Slate application exists already"));
	CurrentApplication().Reset(new FSlateApplication());
}

void FSlateApplication::Shutdown()
{
	CurrentApplication().Reset();
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication().IsValid();
}

// Halts when called before Create or after Shutdown.
FSlateApplication& FSlateApplication::Get()
{
	checkf(IsInitialized(), TEXT("The Slate application is used before it was created"));
	return *CurrentApplication();
}

// Notifications tick before widgets. The pending list is moved out before the loop, so a tick
// request made during a widget's tick lands in the fresh list and the loop never sees its own
// array grow.
void FSlateApplication::Tick()
{
	checkf(IsInGameThread(), TEXT("The UI application ticks on the game thread"));
	FSlateNotificationManager::Get().Tick();
	// A widget's tick may ask for another one; that one waits for the next frame.
	TArray<TWeakPtr<SWidget>> Ticking = MoveTemp(WidgetsToTick);
	WidgetsToTick.Reset();
	for (const TWeakPtr<SWidget>& WeakWidget : Ticking)
	{
		// Widgets destroyed since they asked for a tick fail to pin and are skipped.
		if (const TSharedPtr<SWidget> Widget = WeakWidget.Pin())
		{
			Widget->Tick(FGeometry(), FApp::GetCurrentTime(), static_cast<float>(FApp::GetDeltaTime()));
		}
	}
}

// Several requests from one widget before the next Tick yield a single tick.
void FSlateApplication::RequestWidgetTick(const TSharedRef<SWidget>& Widget)
{
	const TWeakPtr<SWidget> WeakWidget = Widget;
	if (!WidgetsToTick.Contains(WeakWidget))
	{
		WidgetsToTick.Add(WeakWidget);
	}
}

// A null widget clears focus and returns false. A widget that cannot take focus, is hidden or is
// disabled returns false with focus unchanged; refocusing the current widget returns true without
// any focus events.
bool FSlateApplication::SetKeyboardFocus(
	const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	if (!OptionalWidgetToFocus.IsValid())
	{
		ClearKeyboardFocus(ReasonFocusIsChanging);
		return false;
	}
	if (!OptionalWidgetToFocus->SupportsKeyboardFocus() || !OptionalWidgetToFocus->IsShown() ||
		!OptionalWidgetToFocus->IsEnabled())
	{
		return false;
	}
	TSharedPtr<SWidget> Previous = FocusedWidget.Pin();
	if (Previous == OptionalWidgetToFocus)
	{
		return true;
	}
	// Focus is stored before the callbacks run, so OnFocusLost and OnFocusReceived already see the
	// new focused widget.
	FocusedWidget = OptionalWidgetToFocus;
	if (Previous.IsValid())
	{
		Previous->OnFocusLost();
	}
	OptionalWidgetToFocus->OnFocusReceived();
	return true;
}

void FSlateApplication::ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging)
{
	(void)ReasonFocusIsChanging;
	TSharedPtr<SWidget> Previous = FocusedWidget.Pin();
	FocusedWidget.Reset();
	if (Previous.IsValid())
	{
		Previous->OnFocusLost();
	}
}

namespace
{
// Offers the event to the widget and its parents in turn until one handles it.
template <typename HandlerType>
TSharedPtr<SWidget> Bubble(TSharedPtr<SWidget> Widget, HandlerType&& Handler)
{
	// Returns the widget that handled the event, or null once the root's parent is passed without
	// a handler.
	for (; Widget.IsValid(); Widget = Widget->GetParentWidget())
	{
		if (Handler(*Widget).IsEventHandled())
		{
			return Widget;
		}
	}
	return nullptr;
}
}

// With no focused widget nothing is offered and the result is false.
bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	return Bubble(FocusedWidget.Pin(), [&InKeyEvent](SWidget& Widget) {
		return Widget.OnKeyDown(FGeometry(), InKeyEvent);
	}).IsValid();
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	return Bubble(FocusedWidget.Pin(), [&InCharacterEvent](SWidget& Widget) {
		return Widget.OnKeyChar(FGeometry(), InCharacterEvent);
	}).IsValid();
}

bool FSlateApplication::ProcessClick(const TSharedRef<SWidget>& Widget)
{
	return ProcessClick(Widget, EKeys::LeftMouseButton, FModifierKeysState());
}

// A hidden widget halts; a disabled one returns false before focus moves. Focus goes to the
// nearest self-or-ancestor that takes keyboard focus, then the press bubbles up. The release
// starts at the widget that handled the press, or at the clicked widget when none did, and the
// result says whether the release was handled.
bool FSlateApplication::ProcessClick(
	const TSharedRef<SWidget>& Widget, const FKey& Button, const FModifierKeysState& Modifiers)
{
	checkf(Widget->IsShown(), TEXT("A %s that is not shown cannot be clicked"), *Widget->GetTypeAsString());
	if (!Widget->IsEnabled())
	{
		return false;
	}
	for (TSharedPtr<SWidget> Focusable = Widget; Focusable.IsValid(); Focusable = Focusable->GetParentWidget())
	{
		if (Focusable->SupportsKeyboardFocus())
		{
			SetKeyboardFocus(Focusable, EFocusCause::Mouse);
			break;
		}
	}
	const FPointerEvent Press(Button, Modifiers);
	TSharedPtr<SWidget> Handler = Bubble(Widget, [&Press](SWidget& Target) {
		return Target.OnMouseButtonDown(FGeometry(), Press);
	});
	if (!Handler.IsValid())
	{
		Handler = Widget;
	}
	return Bubble(Handler, [&Press](SWidget& Target) {
		return Target.OnMouseButtonUp(FGeometry(), Press);
	}).IsValid();
}

// Returns the nearest self-or-ancestor whose type name is SWindow, matched by name before the
// static cast.
TSharedPtr<SWindow> FSlateApplication::FindWidgetWindow(TSharedRef<const SWidget> InWidget) const
{
	for (TSharedPtr<SWidget> Widget = ConstCastSharedRef<SWidget>(InWidget); Widget; Widget = Widget->GetParentWidget())
	{
		if (Widget->GetType() == FName(TEXT("SWindow")))
		{
			return StaticCastSharedPtr<SWindow>(Widget);
		}
	}
	return nullptr;
}

// The window is on the stack while the responder answers, so GetActiveModalWindow returns it then;
// afterwards it is asked to close and taken off. The parent widget and slow-task flag play no
// part.
void FSlateApplication::AddModalWindow(
	TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget> InParentWidget, bool bSlowTaskWindow)
{
	(void)InParentWidget;
	(void)bSlowTaskWindow;
	checkf(IsInGameThread(), TEXT("Modal windows run on the game thread"));
	ModalWindowStack.Add(InSlateWindow);
	FModalRequest Request;
	Request.Kind = FName(TEXT("ModalWindow"));
	Request.Title = InSlateWindow->GetTitle().ToString();
	Request.MessageType = EAppMsgType::Ok;
	FModalResponder::Ask(Request);
	InSlateWindow->RequestDestroyWindow();
	ModalWindowStack.RemoveSingle(InSlateWindow);
}

// The most recently added modal window that is still open counts as active.
TSharedPtr<SWindow> FSlateApplication::GetActiveModalWindow() const
{
	return ModalWindowStack.Num() > 0 ? TSharedPtr<SWindow>(ModalWindowStack.Last()) : TSharedPtr<SWindow>();
}
