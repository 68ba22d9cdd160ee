// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Rendering/SlateRenderer.h"

class SWidget;
class SWindow;

enum class EFocusCause : uint8
{
	Mouse,
	Navigation,
	SetDirectly,
	Cleared,
	OtherWidgetLostFocus,
	WindowActivate,
};

// The UI application: one per process, made by whoever starts the editor (the host, or a test)
// and shut down by it. It owns the headless renderer.
class SLATE_API FSlateApplication
{
public:
	static void Create();
	static void Shutdown();
	static bool IsInitialized();
	static FSlateApplication& Get();

	FSlateRenderer* GetRenderer() const { return Renderer.Get(); }

	// One frame of the UI, run by the engine loop: removes the notifications that have expired and
	// faded out by the application's clock.
	void Tick();

	// Gives keyboard focus to the widget if it takes focus and is shown and enabled; true when it has it.
	bool SetKeyboardFocus(
		const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return FocusedWidget.Pin(); }

	// Key input goes to the focused widget and up through its parents until one handles it.
	// False when nobody handled it (or nothing has focus).
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);

	// A click on the widget, as if the pointer were over it: the press goes to the widget and up
	// through its parents until one handles it, which also gets the release; the first widget on
	// the way that takes focus gets it. A widget that is not shown cannot be clicked (assertion);
	// a disabled one takes no click (false).
	bool ProcessClick(const TSharedRef<SWidget>& Widget);
	bool ProcessClick(const TSharedRef<SWidget>& Widget, const FKey& Button, const FModifierKeysState& Modifiers);

	// The window that contains the widget (the widget itself when it is one), found through its
	// parents; null for a widget in no window, such as a tab, which headless is never in one.
	TSharedPtr<SWindow> FindWidgetWindow(TSharedRef<const SWidget> InWidget) const;

	// Has the widget's Tick run by the next Tick of the application, once (the engine ticks widgets
	// every frame; headless, only those that asked, as the engine's active timers do).
	void RequestWidgetTick(const TSharedRef<SWidget>& Widget);

	// Shows the window modally and returns once it has closed. Headless, the modal loop is the
	// modal responder: it is asked with the kind "ModalWindow" and the window's title while the
	// window is the active modal window, and drives it (clicks its buttons). A window still open
	// when the responder returns is closed as by its title bar's close button.
	void AddModalWindow(TSharedRef<SWindow> InSlateWindow, const TSharedPtr<const SWidget> InParentWidget,
		bool bSlowTaskWindow = false);
	// The innermost modal window that is open; null when none is.
	TSharedPtr<SWindow> GetActiveModalWindow() const;

private:
	FSlateApplication();

	TUniquePtr<FSlateRenderer> Renderer;
	TWeakPtr<SWidget> FocusedWidget;
	TArray<TWeakPtr<SWidget>> WidgetsToTick;
	TArray<TSharedRef<SWindow>> ModalWindowStack;
};
