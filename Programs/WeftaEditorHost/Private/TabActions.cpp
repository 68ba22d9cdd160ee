// Copyright ZEV. All Rights Reserved.

// The window's tabs closed and opened again as the user does.

#include "Editor/ZEVWeftaEditor.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "Framework/Docking/TabManager.h"
#include "WindowActions.h"
#include "Widgets/Docking/SDockTab.h"

namespace
{
// The accepted words are tree, viewport, details and settings. Any other word returns false and
// leaves OutTabId unchanged.
bool ParseTab(const FString& Word, FName& OutTabId)
{
	if (Word == TEXT("tree"))
	{
		OutTabId = FZEVWeftaEditor::WeftaTreeTabId;
	}
	else if (Word == TEXT("viewport"))
	{
		OutTabId = FZEVWeftaEditor::ViewportTabId;
	}
	else if (Word == TEXT("details"))
	{
		OutTabId = FZEVWeftaEditor::PropertiesTabId;
	}
	else if (Word == TEXT("settings"))
	{
		OutTabId = FZEVWeftaEditor::PreviewSceneSettingsTabId;
	}
	else
	{
		return false;
	}
	return true;
}

bool CloseOrOpenTab(FEditorHostSession& Session, const FString& Word, FName TabId, bool bOpen)
{
	// The action name given to RequireWindow follows the direction, so its message names the
	// action actually run.
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(bOpen ? TEXT("open-tab") : TEXT("close-tab"));
	if (!Window)
	{
		return false;
	}
	const TSharedRef<FTabManager> Tabs = Window->GetTabManager().ToSharedRef();
	const TSharedPtr<SDockTab> Live = Tabs->FindExistingLiveTab(TabId);
	// Opening a tab that is live, or closing one that is not, is an error rather than a quiet
	// no-op.
	if (bOpen ? Live.IsValid() : !Live.IsValid())
	{
		HostError(FString::Printf(TEXT("the %s tab is %s already"), *Word, bOpen ? TEXT("open") : TEXT("closed")));
		return false;
	}
	// Opening succeeds when the tab manager hands back a tab. Closing succeeds when the live tab
	// agrees to the close request.
	const bool bDone = bOpen ? Tabs->TryInvokeTab(FTabId(TabId)).IsValid() : Live->RequestCloseTab();
	if (!bDone)
	{
		HostError(FString::Printf(TEXT("the %s tab did not %s"), *Word, bOpen ? TEXT("open") : TEXT("close")));
		return false;
	}
	// A zero-length run gives the session one pass, so the tab change has taken effect before the
	// open tabs are listed.
	Session.RunFor(0.0);
	const FEditorHostWindowView View(Window.ToSharedRef());
	HostPrint(FString::Printf(TEXT("Tabs: %s the %s tab; open now: %s"), bOpen ? TEXT("opened") : TEXT("closed"), *Word,
		*View.DescribeTabs()));
	return true;
}

// The word is parsed once, when the action is made. A bad word fails then, and the step captures
// the id together with the word for its messages.
TUniquePtr<IEditorHostAction> MakeTabAction(const FString& Argument, FString& OutError, bool bOpen)
{
	FName TabId;
	if (!ParseTab(Argument, TabId))
	{
		OutError = TEXT("the argument is tree, viewport, details or settings");
		return nullptr;
	}
	// The step is named after the direction and the word, for example "close-tab=details".
	return MakeUnique<FEditorHostStep>(FString(bOpen ? TEXT("open-tab=") : TEXT("close-tab=")) + Argument,
		[Argument, TabId, bOpen](FEditorHostSession& Session) {
		return CloseOrOpenTab(Session, Argument, TabId, bOpen);
	});
}
} // namespace

TUniquePtr<IEditorHostAction> MakeCloseTabAction(const FString& Argument, FString& OutError)
{
	return MakeTabAction(Argument, OutError, false);
}

TUniquePtr<IEditorHostAction> MakeOpenTabAction(const FString& Argument, FString& OutError)
{
	return MakeTabAction(Argument, OutError, true);
}
