// Copyright ZEV. All Rights Reserved.

#include "EditorHostAction.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "WindowActions.h"

namespace
{
// New actions go into this table (and into the default script when the demo should show them).
const FEditorHostActionKind ActionKinds[] = {
	{TEXT("open"), nullptr,
		TEXT("choose \"ZEV/DW Wefta Editor\" in the level editor's Window menu and wait for the link"),
		&MakeOpenWindowAction},
	{TEXT("print"), nullptr, TEXT("print the window: its tabs, its toolbar and the tree's rows"),
		&MakePrintWindowAction},
	{TEXT("update"), nullptr,
		TEXT("press Update, confirm the warning, wait for the garment and the avatar and print what came, "
			 "with the progress shown"),
		&MakeUpdateAction},
	{TEXT("unified-material"), nullptr, TEXT("choose \"Unified Material\" in the Update Options menu"),
		&MakeUnifiedMaterialAction},
	{TEXT("overlay"), nullptr, TEXT("print the viewport's statistics overlay"), &MakeOverlayAction},
	{TEXT("screenshot"), nullptr, TEXT("press F9 in the viewport and print where the screenshot went"),
		&MakeScreenshotAction},
	{TEXT("select"), TEXT("garment|avatar"),
		TEXT("click the object's row in the tree and check that the viewport's selection follows"),
		&MakeSelectRowAction},
	{TEXT("search"), TEXT("TEXT"), TEXT("type TEXT into the tree's search box (empty: clear it)"), &MakeSearchAction},
	{TEXT("filter"), TEXT("all|garment|avatar"), TEXT("choose the tree's object filter"), &MakeFilterAction},
	{TEXT("delete-row"), nullptr, TEXT("press Delete in the tree"), &MakeDeleteRowAction},
	{TEXT("click"), TEXT("garment|avatar|nothing"),
		TEXT("click the object (or empty space) in the viewport and check that the tree follows"), &MakeClickAction},
	{TEXT("focus"), nullptr, TEXT("press F in the viewport"), &MakeFocusAction},
	{TEXT("delete"), nullptr, TEXT("press Delete in the viewport"), &MakeDeleteInViewportAction},
	{TEXT("close-tab"), TEXT("tree|viewport|details|settings"), TEXT("close one of the window's tabs"),
		&MakeCloseTabAction},
	{TEXT("open-tab"), TEXT("tree|viewport|details|settings"), TEXT("open a closed tab of the window again"),
		&MakeOpenTabAction},
	{TEXT("save-menu"), nullptr,
		TEXT("open the Save menu and print its entries once the design application's scene status came"),
		&MakeSaveMenuAction},
	{TEXT("await-lost-link"), nullptr,
		TEXT("wait until the design application goes away and the window says the link is lost"),
		&MakeAwaitLostLinkAction},
	{TEXT("save"), TEXT("static|skeletal|geometry-cache|anim-sequence"),
		TEXT("choose \"as StaticMesh\", \"as SkeletalMesh\", \"as GeometryCache\" or \"as AnimSequence\" in the Save "
			 "menu "
			 "for the selection and wait until the save is done"),
		&MakeSaveAction},
	{TEXT("export"), TEXT("SEQUENCE[+MESH...]"),
		TEXT("open an animation editor on the saved animation sequence (the meshes as its additional preview "
			 "meshes), choose Wefta > As Wefta > Skeletal Mesh, press Export and print what went"),
		&MakeExportAction},
	{TEXT("asset-path"), TEXT("PATH"),
		TEXT("answer the asset-path dialogs from now on with PATH (/Game/Folder/Name); empty: cancel them, as "
			 "at the start"),
		&MakeAssetPathAction},
	{TEXT("await-dialog"), TEXT("KIND"),
		TEXT("wait until a dialog of that kind (as printed, e.g. PickAssetPath) has come in this run"),
		&MakeAwaitDialogAction},
	{TEXT("close"), nullptr, TEXT("close the window's tab, which closes its link"), &MakeCloseWindowAction},
};
}

// Steps run left to right, so order matters: each select comes before the save that acts on the
// selection, and each asset-path comes before the save whose picker it confirms, since the picker
// is cancelled while no path is set. main checks that this text parses, so every name and argument
// here must be one the table accepts.
const TCHAR* const DefaultScriptText =
	TEXT("open,print,update,print,overlay,select=avatar,focus,screenshot,asset-path=/Game/ZEVWefta/Avatar,"
		 "save=skeletal,select=garment,asset-path=/Game/ZEVWefta/Garment,save=static,"
		 "asset-path=/Game/ZEVWefta/GarmentAnimation,save=geometry-cache,select=avatar,"
		 "asset-path=/Game/ZEVWefta/AvatarAnimation,save=anim-sequence,"
		 "export=/Game/ZEVWefta/AvatarAnimation+/Game/ZEVWefta/Avatar,close");

// The view covers the whole static table in its written order; ParseScript searches it by name and
// the help lists it in this order.
TConstArrayView<FEditorHostActionKind> GetEditorHostActionKinds()
{
	return TConstArrayView<FEditorHostActionKind>(ActionKinds, UE_ARRAY_COUNT(ActionKinds));
}

// Each step becomes one action, made by its kind's Make. On failure the method returns at once,
// and OutScript keeps the actions made before the refused step.
bool ParseScript(const FString& Text, FEditorHostScript& OutScript, FString& OutError)
{
	OutScript.Reset();
	TArray<FString> Steps;
	// Empty pieces are kept rather than culled, so "open,,print" yields an empty step that is
	// reported as a missing action instead of being skipped.
	Text.ParseIntoArray(Steps, TEXT(","), false);
	for (const FString& Step : Steps)
	{
		// Name starts as the whole step, so it already holds the name when there is no "=".
		FString Name = Step;
		FString Argument;
		// Split cuts at the first "=", so "asset-path=/Game/A=B" gives the argument "/Game/A=B".
		// Only the name is trimmed, so "search= x" passes " x" with its leading blank.
		const bool bHasArgument = Step.Split(TEXT("="), &Name, &Argument);
		Name.TrimStartAndEndInline();
		const FEditorHostActionKind* Kind = nullptr;
		// The loop does not stop at the first match, so if two entries shared a name, the last one
		// would win.
		for (const FEditorHostActionKind& Candidate : GetEditorHostActionKinds())
		{
			if (Name == Candidate.Name)
			{
				Kind = &Candidate;
			}
		}
		if (!Kind)
		{
			// An empty name left after trimming comes from a blank step, such as in "open,
			// ,print".
			OutError = Name.IsEmpty() ? FString(TEXT("an action is missing between two commas"))
									  : FString::Printf(TEXT("'%s' is no action of the script"), *Name);
			return false;
		}
		// A step with "=" counts as having an argument even when nothing follows it. So "search="
		// is accepted and passes an empty text, while "print=" and a bare "search" are refused.
		if (bHasArgument != (Kind->Argument != nullptr))
		{
			OutError = Kind->Argument
				? FString::Printf(TEXT("%s needs an argument (%s=%s)"), *Name, *Name, Kind->Argument)
				: FString::Printf(TEXT("%s takes no argument"), *Name);
			return false;
		}
		FString Error;
		// Make checks the argument itself; Error is read only when Make returns null.
		TUniquePtr<IEditorHostAction> Action = Kind->Make(Argument, Error);
		if (!Action)
		{
			OutError = FString::Printf(TEXT("%s: %s"), *Name, *Error);
			return false;
		}
		OutScript.Add(MoveTemp(Action));
	}
	return true;
}

// The interruption flag is checked before each action, so a signal stops the script between
// actions, never inside a running one.
bool RunScript(FEditorHostSession& Session, const FEditorHostScript& Script)
{
	for (const TUniquePtr<IEditorHostAction>& Action : Script)
	{
		if (FEditorHostSession::bInterrupted)
		{
			return false;
		}
		UE_LOG(LogTemp, Log, TEXT("WeftaEditorHost: %s"), *Action->GetName());
		if (!Action->Run(Session))
		{
			return false;
		}
	}
	return true;
}
