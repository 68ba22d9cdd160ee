// Copyright ZEV. All Rights Reserved.

#pragma once

#include "EditorHostAction.h"

class FZEVWeftaEditor;

/** The open window, or null after saying that the action needs one. */
TSharedPtr<FZEVWeftaEditor> RequireWindow(const FString& Action);

// The window as a whole: opening it from the Window menu, looking at it, its toolbar's menus,
// the link's end, and closing it.
TUniquePtr<IEditorHostAction> MakeOpenWindowAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakePrintWindowAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeUnifiedMaterialAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeSaveMenuAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeAwaitLostLinkAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeAwaitDialogAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeAssetPathAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeCloseWindowAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeUpdateAction(const FString& Argument, FString& OutError);
// The Save menu.
TUniquePtr<IEditorHostAction> MakeSaveAction(const FString& Argument, FString& OutError);
// The animation editor's export.
TUniquePtr<IEditorHostAction> MakeExportAction(const FString& Argument, FString& OutError);
// The tree tab.
TUniquePtr<IEditorHostAction> MakeSelectRowAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeSearchAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeFilterAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeDeleteRowAction(const FString& Argument, FString& OutError);
// The viewport tab.
TUniquePtr<IEditorHostAction> MakeOverlayAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeScreenshotAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeClickAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeFocusAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeDeleteInViewportAction(const FString& Argument, FString& OutError);
// The window's tabs.
TUniquePtr<IEditorHostAction> MakeCloseTabAction(const FString& Argument, FString& OutError);
TUniquePtr<IEditorHostAction> MakeOpenTabAction(const FString& Argument, FString& OutError);
