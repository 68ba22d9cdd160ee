// Copyright ZEV. All Rights Reserved.

// The window as a whole: opened from the level editor's Window menu, looked at, its toolbar's
// menus, the end of its link and its closing.

#include "WindowActions.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Framework/Application/HeadlessUI.h"
#include "ToolMenus.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "ZEVWeftaClientComponent.h"

#include <cstdlib>

#include <unistd.h>

namespace
{
// These are matched against the text and tooltips of widgets, so they must equal what the editor
// shows, exactly.
const TCHAR* const OpenCommandLabel = TEXT("ZEV/DW Wefta Editor");
const TCHAR* const UpdateOptionsToolTip = TEXT("Update Options");
const TCHAR* const SaveMenuToolTip = TEXT("Save Selected Object");

/**
 * Where the middleware's endpoints meet, by the middleware's own rule: the folder named by
 * ZEV_ECAL_RENDEZVOUS_DIR when that is absolute, else one per user under /tmp. A design
 * application the host cannot see is most often one that uses another folder.
 */
FString GetRendezvousFolder()
{
	// A value that is not an absolute path is ignored, as if the variable were not set.
	const char* Named = std::getenv("ZEV_ECAL_RENDEZVOUS_DIR");
	if (Named != nullptr && Named[0] == '/')
	{
		return UTF8_TO_TCHAR(Named);
	}
	// For example, effective user id 1000 gives /tmp/zevwefta-ecal-1000.
	return FString::Printf(TEXT("/tmp/zevwefta-ecal-%u"), unsigned(::geteuid()));
}

bool WaitForLink(FEditorHostSession& Session, FZEVWeftaEditor& Window)
{
	const double Timeout = Session.GetOptions().TimeoutSeconds;
	HostPrint(FString::Printf(TEXT("Waiting for the design application (at most %g s)"), Timeout));
	bool bConnected = false;
	UZEVWeftaClientComponent* Client = Window.GetClientComponent();
	// The lambda holds a reference to the local bConnected. The handle is removed before any
	// return, so the delegate never calls it after this frame is gone. A later disconnect event
	// sets the flag back to false.
	const FDelegateHandle Handle = Client->OnConnectionStateChanged.AddLambda([&bConnected](bool bNowConnected) {
		bConnected = bNowConnected;
	});
	const EEditorHostWait Wait = Session.RunUntil(
		[&bConnected] {
		return bConnected;
		},
		Timeout);
	Client->OnConnectionStateChanged.Remove(Handle);
	// Only a timeout prints an error. Other results that are not Done, such as Interrupted, fail
	// without one.
	if (Wait == EEditorHostWait::TimedOut)
	{
		HostError(FString::Printf(
			TEXT("no design application listens on the window's topic '%s' after %g s (looked in the rendezvous "
				 "folder %s)"),
			*FZEVWeftaEditor::WeftaTopic, Timeout, *GetRendezvousFolder()));
	}
	if (Wait != EEditorHostWait::Done)
	{
		return false;
	}
	HostPrint(TEXT("Connected to the design application"));
	return true;
}

bool OpenWindow(FEditorHostSession& Session)
{
	// Recorded before the click, to tell a window brought to the front from a new one.
	const bool bWasOpen = FindWeftaEditorWindow().IsValid();
	const TSharedRef<SWidget> Menu =
		UToolMenus::Get()->GenerateWidget(TEXT("LevelEditor.MainMenu.Window"), FToolMenuContext());
	const TArray<TSharedRef<SWidget>> Entries = FHeadlessUI::FindByText(Menu, OpenCommandLabel);
	// Exactly one entry must match and the click must succeed. No match, two matches and a refused
	// click all end here.
	if (Entries.Num() != 1 || !FHeadlessUI::Click(Entries[0]))
	{
		HostError(FString::Printf(
			TEXT("the Window menu has %d entries \"%s\" that can be chosen"), Entries.Num(), OpenCommandLabel));
		return false;
	}
	const TSharedPtr<FZEVWeftaEditor> Window = FindWeftaEditorWindow();
	if (!Window)
	{
		HostError(TEXT("choosing the Window menu's entry opened no Wefta editor window"));
		return false;
	}
	HostPrint(FString::Printf(TEXT("Window menu: \"%s\" %s"), OpenCommandLabel,
		bWasOpen ? TEXT("brought the open window to the front") : TEXT("opened the Wefta editor window")));
	// A window that was open already keeps its link; a new one opens its own.
	return bWasOpen || WaitForLink(Session, *Window);
}

void PrintLines(const TCHAR* Heading, const TArray<FString>& Lines)
{
	HostPrint(Heading);
	for (const FString& Line : Lines)
	{
		HostPrint(TEXT("    ") + Line);
	}
}

bool PrintWindow(const FString& Action)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	// The window's title, as its toolkit names it.
	HostPrint(FString::Printf(TEXT("Window \"%s\""), *Window->GetToolkitName().ToString()));
	HostPrint(TEXT("  tabs: ") + View.DescribeTabs());
	HostPrint(TEXT("  toolbar: ") + View.DescribeToolbar());
	const TArray<FString> Rows = View.DescribeTreeRows();
	// The heading names the empty case, so that an empty tree is still visible in the log.
	PrintLines(Rows.IsEmpty() ? TEXT("  tree: no rows") : TEXT("  tree:"), Rows);
	return true;
}

/** Opens a toolbar menu by its button's tooltip, runs Use on it while open and closes it. */
bool WithToolbarMenu(
	const FEditorHostWindowView& View, const TCHAR* ToolTip, TFunctionRef<bool(const TSharedRef<SWidget>&)> Use)
{
	// The button is found by its tooltip, because that is the text the toolbar shows for it.
	const TSharedPtr<SWidget> Combo = View.FindByToolTip(ToolTip);
	if (!Combo || !FHeadlessUI::Click(Combo.ToSharedRef()))
	{
		HostError(FString::Printf(TEXT("the window's toolbar has no menu button \"%s\""), ToolTip));
		return false;
	}
	// Use is given the button itself, and the callers search for menu entries starting from it.
	const bool bUsed = Use(Combo.ToSharedRef());
	// A menu still open after its use closes with a second click on its button.
	if (Combo->GetType() == TEXT("SComboButton") && StaticCastSharedPtr<SMenuAnchor>(Combo)->IsOpen())
	{
		// The result of the closing click is ignored; the action's result is only what Use
		// returned.
		FHeadlessUI::Click(Combo.ToSharedRef());
	}
	return bUsed;
}

bool ChooseUnifiedMaterial(const FString& Action)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	bool bChosen = false;
	// The return of WithToolbarMenu is ignored. A missing button (after its own toolbar error) and
	// a missing entry both leave bChosen false and reach the error below.
	WithToolbarMenu(View, UpdateOptionsToolTip, [&bChosen](const TSharedRef<SWidget>& Menu) {
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByText(Menu, TEXT("Unified Material"));
		bChosen = Labels.Num() == 1 && FHeadlessUI::Click(Labels[0]);
		return bChosen;
	});
	if (!bChosen)
	{
		HostError(TEXT("the Update Options menu offers no \"Unified Material\" to choose"));
		return false;
	}
	TArray<FString> Entries;
	// The menu is opened a second time to read its entries, so the listing shows the state after
	// the choice.
	WithToolbarMenu(View, UpdateOptionsToolTip, [&Entries](const TSharedRef<SWidget>& Menu) {
		Entries = FEditorHostWindowView::DescribeMenuEntries(Menu);
		return true;
	});
	HostPrint(
		TEXT("Update Options: chose \"Unified Material\"; the menu now shows ") + FString::Join(Entries, TEXT(", ")));
	return true;
}

bool OpenSaveMenu(FEditorHostSession& Session, const FString& Action)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	bool bStatusArrived = false;
	UZEVWeftaClientComponent* Client = Window->GetClientComponent();
	// Bound before the menu opens, so that a status that arrives while the menu is open is not
	// missed.
	const FDelegateHandle Handle =
		Client->OnObjectInfoReceived.AddLambda([&bStatusArrived](const ZevWeftaCore::SceneStatus&) {
			bStatusArrived = true;
		});
	TArray<FString> Entries;
	const auto ReadEntries = [&Entries](const TSharedRef<SWidget>& Menu) {
		Entries = FEditorHostWindowView::DescribeMenuEntries(Menu);
		return true;
	};
	if (!WithToolbarMenu(View, SaveMenuToolTip, ReadEntries))
	{
		// The handler has to be removed on this path too, because the lambda refers to a local.
		Client->OnObjectInfoReceived.Remove(Handle);
		return false;
	}
	HostPrint(TEXT("Save menu: ") + FString::Join(Entries, TEXT(", ")));
	// With one object selected the menu asks the design application for its scene status, and
	// its entries follow the answer.
	const bool bAsked = Window->GetWeftaTree() && Window->GetWeftaTree()->GetSelectedItems().Num() == 1;
	// Without a single selected object nothing was asked, so there is nothing to wait for.
	const EEditorHostWait Wait = bAsked ? Session.RunUntil(
											  [&bStatusArrived] {
		return bStatusArrived;
											  },
											  Session.GetOptions().TimeoutSeconds)
		: EEditorHostWait::Done;
	// Removed right after the wait, before any of the returns below.
	Client->OnObjectInfoReceived.Remove(Handle);
	// With nothing asked, Wait is Done, so this returns true after only the first listing. A
	// timeout or an interruption returns false.
	if (!bAsked || Wait != EEditorHostWait::Done)
	{
		if (Wait == EEditorHostWait::TimedOut)
		{
			HostError(FString::Printf(
				TEXT("the design application sent no scene status within %g s"), Session.GetOptions().TimeoutSeconds));
		}
		return Wait != EEditorHostWait::TimedOut && Wait != EEditorHostWait::Interrupted;
	}
	// The status the window keeps from the answer; it is read by reference, so it is the window's
	// copy.
	const ZevWeftaCore::SceneStatus& Status = Window->GetLastSceneStatus();
	// Opened again so that the entries are listed as they stand after the answer.
	WithToolbarMenu(View, SaveMenuToolTip, ReadEntries);
	HostPrint(FString::Printf(TEXT("Save menu after the scene status (avatar skeleton %d, avatar animation %d, garment "
								   "animation %d, %d frames): %s"),
		int32(Status.bHasAvatarSkeleton), int32(Status.bHasAvatarAnimation), int32(Status.bHasGarmentAnimation),
		int32(Status.FrameCount), *FString::Join(Entries, TEXT(", "))));
	// What the window allows for the selection, whether or not an entry has its save bound yet.
	TArray<FString> Allowed;
	// Each of the four kinds of save, with whether the window allows it for the present selection.
	const TPair<const TCHAR*, bool> Saves[] = {{TEXT("as StaticMesh"), Window->CanSaveAsStaticMesh()},
		{TEXT("as SkeletalMesh"), Window->CanSaveAsSkeletalMesh()},
		{TEXT("as GeometryCache"), Window->CanSaveAsGeometryCache()},
		{TEXT("as AnimSequence"), Window->CanSaveAsAnimSequence()}};
	for (const TPair<const TCHAR*, bool>& Save : Saves)
	{
		if (Save.Value)
		{
			Allowed.Add(Save.Key);
		}
	}
	HostPrint(TEXT("  the selection may be saved ") +
		(Allowed.IsEmpty() ? FString(TEXT("in no way")) : FString::Join(Allowed, TEXT(", "))));
	return true;
}

bool AwaitLostLink(FEditorHostSession& Session)
{
	// Counted beforehand, so that a no-connection dialog asked earlier does not count. The wait
	// ends only when the count grows by at least one.
	const int32 Before = Session.GetDialogs().CountAsked(NoConnectionMessage);
	HostPrint(TEXT("Waiting for the design application to go away"));
	const EEditorHostWait Wait = Session.RunUntil(
		[&Session, Before] {
		return Session.GetDialogs().CountAsked(NoConnectionMessage) > Before;
		},
		Session.GetOptions().TimeoutSeconds);
	if (Wait == EEditorHostWait::TimedOut)
	{
		HostError(FString::Printf(
			TEXT("the design application was still there after %g s"), Session.GetOptions().TimeoutSeconds));
	}
	return Wait == EEditorHostWait::Done;
}

bool AwaitDialog(FEditorHostSession& Session, FName Kind)
{
	const EEditorHostWait Wait = Session.RunUntil(
		[&Session, Kind] {
		// Unlike the lost link, this counts every dialog of the kind ever asked, so one asked
		// before this step ends the wait at once.
		return Session.GetDialogs().CountAskedOfKind(Kind) > 0;
		},
		Session.GetOptions().TimeoutSeconds);
	if (Wait == EEditorHostWait::TimedOut)
	{
		HostError(FString::Printf(
			TEXT("no dialog %s came within %g s"), *Kind.ToString(), Session.GetOptions().TimeoutSeconds));
	}
	return Wait == EEditorHostWait::Done;
}

bool CloseWindow(FEditorHostSession& Session, const FString& Action)
{
	// A weak pointer, and the strong one lives only inside the block. Otherwise the local would
	// keep the window alive, and the IsValid check below would report it still open.
	TWeakPtr<FZEVWeftaEditor> Closing;
	{
		const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
		if (!Window)
		{
			return false;
		}
		Closing = Window;
	}
	CloseWeftaEditorWindow();
	// Runs the session for no time, so that the close can take effect before the weak pointer is
	// checked.
	Session.RunFor(0.0);
	if (Closing.IsValid())
	{
		HostError(TEXT("the window is still open after its tab was closed"));
		return false;
	}
	HostPrint(TEXT("Window closed; its link to the design application is closed"));
	return true;
}

// The body is a template argument, so each instance is its own step. Name serves as both the
// step's name and the action named in its error messages.
template <bool (*Body)(const FString&)>
TUniquePtr<IEditorHostAction> MakeNamed(const TCHAR* Name)
{
	return MakeUnique<FEditorHostStep>(Name, [Name](FEditorHostSession&) {
		return Body(Name);
	});
}
} // namespace

TSharedPtr<FZEVWeftaEditor> RequireWindow(const FString& Action)
{
	TSharedPtr<FZEVWeftaEditor> Window = FindWeftaEditorWindow();
	if (!Window)
	{
		HostError(FString::Printf(TEXT("%s needs the Wefta editor window, which is not open"), *Action));
	}
	return Window;
}

TUniquePtr<IEditorHostAction> MakeOpenWindowAction(const FString&, FString&)
{
	// OpenWindow already takes the session, so it is passed as is.
	return MakeUnique<FEditorHostStep>(TEXT("open"), &OpenWindow);
}

TUniquePtr<IEditorHostAction> MakePrintWindowAction(const FString&, FString&)
{
	return MakeNamed<&PrintWindow>(TEXT("print"));
}

TUniquePtr<IEditorHostAction> MakeUnifiedMaterialAction(const FString&, FString&)
{
	return MakeNamed<&ChooseUnifiedMaterial>(TEXT("unified-material"));
}

TUniquePtr<IEditorHostAction> MakeSaveMenuAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("save-menu"), [](FEditorHostSession& Session) {
		return OpenSaveMenu(Session, TEXT("save-menu"));
	});
}

TUniquePtr<IEditorHostAction> MakeAwaitLostLinkAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("await-lost-link"), &AwaitLostLink);
}

TUniquePtr<IEditorHostAction> MakeAwaitDialogAction(const FString& Argument, FString& OutError)
{
	// An empty argument is refused, because a kind has to be named.
	if (Argument.IsEmpty())
	{
		OutError = TEXT("the argument is the dialog's kind, as the host prints it");
		return nullptr;
	}
	// The name is built once, when the action is made, and captured by value.
	const FName Kind(*Argument);
	return MakeUnique<FEditorHostStep>(TEXT("await-dialog=") + Argument, [Kind](FEditorHostSession& Session) {
		return AwaitDialog(Session, Kind);
	});
}

TUniquePtr<IEditorHostAction> MakeAssetPathAction(const FString& Argument, FString& OutError)
{
	// Empty is allowed and means cancel. Anything else must start with "/", so "Game/X" is
	// refused.
	if (!Argument.IsEmpty() && !Argument.StartsWith(TEXT("/")))
	{
		OutError = TEXT("the argument is a long package name such as /Game/ZEVWefta/Avatar, or nothing");
		return nullptr;
	}
	return MakeUnique<FEditorHostStep>(TEXT("asset-path=") + Argument, [Argument](FEditorHostSession& Session) {
		// Only stores the answer for asset-path dialogs that come later; the step itself always
		// succeeds.
		Session.GetDialogs().SetAssetPathAnswer(Argument);
		HostPrint(Argument.IsEmpty() ? FString(TEXT("Asset-path dialogs will be cancelled"))
									 : FString::Printf(TEXT("Asset-path dialogs will be answered with %s"), *Argument));
		return true;
	});
}

TUniquePtr<IEditorHostAction> MakeCloseWindowAction(const FString&, FString&)
{
	return MakeUnique<FEditorHostStep>(TEXT("close"), [](FEditorHostSession& Session) {
		return CloseWindow(Session, TEXT("close"));
	});
}
