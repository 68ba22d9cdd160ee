// Copyright ZEV. All Rights Reserved.

#include "Editor.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Editor/ZEVWeftaEditorModule.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Engine/StaticMesh.h"
#include "Framework/Commands/GenericCommands.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Modules/ModuleManager.h"
#include "Styling/AppStyle.h"
#include "UObject/Package.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "ZEVWeftaClientComponent.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaEditor"

using namespace ZevWeftaCore;

// Registers the command set, then maps undo and redo to the editor's transactions and each window
// command to its handler.
void FZEVWeftaEditor::BindCommands()
{
	FZEVWeftaEditorCommands::Register();
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	const TSharedRef<FUICommandList>& CommandList = GetToolkitCommands();

	CommandList->MapAction(FGenericCommands::Get().Undo, FExecuteAction::CreateLambda([] {
		// Passing true allows the undone step to be redone.
		GEditor->UndoTransaction(true);
	}));
	CommandList->MapAction(FGenericCommands::Get().Redo, FExecuteAction::CreateLambda([] {
		GEditor->RedoTransaction();
	}));

	CommandList->MapAction(Commands.FocusCamera, FExecuteAction::CreateSP(this, &FZEVWeftaEditor::FocusViewports));
	// The checked state follows IsWeftaEnabled, so the button reflects the toggle.
	CommandList->MapAction(Commands.Wefta, FExecuteAction::CreateSP(this, &FZEVWeftaEditor::ToggleWeftaEnabled),
		FCanExecuteAction(), FIsActionChecked::CreateSP(this, &FZEVWeftaEditor::IsWeftaEnabled));
	CommandList->MapAction(Commands.SetUnifiedMaterial,
		FExecuteAction::CreateSP(this, &FZEVWeftaEditor::ToggleUnifiedMaterial), FCanExecuteAction(),
		FIsActionChecked::CreateSP(this, &FZEVWeftaEditor::IsUnifiedMaterial));
	CommandList->MapAction(Commands.Update, FExecuteAction::CreateSP(this, &FZEVWeftaEditor::RequestUpdate));
	// Each save command has its own can-execute check, which greys out its menu entry.
	CommandList->MapAction(Commands.SaveAsStaticMesh,
		FExecuteAction::CreateSP(this, &FZEVWeftaEditor::OnSaveAsStaticMesh),
		FCanExecuteAction::CreateSP(this, &FZEVWeftaEditor::CanSaveAsStaticMesh));
	CommandList->MapAction(Commands.SaveAsSkeletalMesh,
		FExecuteAction::CreateSP(this, &FZEVWeftaEditor::OnSaveAsSkeletalMesh),
		FCanExecuteAction::CreateSP(this, &FZEVWeftaEditor::CanSaveAsSkeletalMesh));
	CommandList->MapAction(Commands.SaveAsGeometryCache,
		FExecuteAction::CreateSP(this, &FZEVWeftaEditor::OnSaveAsGeometryCache),
		FCanExecuteAction::CreateSP(this, &FZEVWeftaEditor::CanSaveAsGeometryCache));
	CommandList->MapAction(Commands.SaveAsAnimSequence,
		FExecuteAction::CreateSP(this, &FZEVWeftaEditor::OnSaveAsAnimSequence),
		FCanExecuteAction::CreateSP(this, &FZEVWeftaEditor::CanSaveAsAnimSequence));
}

// Sets Invalid first, so every false return leaves Invalid in OutObjectType; true only for exactly
// one selected item.
bool FZEVWeftaEditor::HasOneSelectedItem(int32& OutObjectType) const
{
	OutObjectType = int32(WeftaObjectType::Invalid);
	if (!WeftaTreeWidget.IsValid())
	{
		return false;
	}
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = WeftaTreeWidget->GetSelectedItems();
	if (Selected.Num() != 1)
	{
		return false;
	}
	OutObjectType = int32(Selected[0]->GetObjectType());
	return true;
}

bool FZEVWeftaEditor::CanSaveAsStaticMesh() const
{
	int32 ObjectType = 0;
	return HasOneSelectedItem(ObjectType);
}

bool FZEVWeftaEditor::CanSaveAsSkeletalMesh() const
{
	int32 ObjectType = 0;
	// Needs a single selected avatar and a skeleton reported in the last scene status.
	return HasOneSelectedItem(ObjectType) && ObjectType == int32(WeftaObjectType::Avatar) &&
		LastSceneStatus.bHasAvatarSkeleton;
}

// A garment needs garment animation and an avatar needs avatar animation; any other type, or not
// exactly one item, gives false.
bool FZEVWeftaEditor::CanSaveAsGeometryCache() const
{
	int32 ObjectType = 0;
	if (!HasOneSelectedItem(ObjectType))
	{
		return false;
	}
	if (ObjectType == int32(WeftaObjectType::Garment))
	{
		return LastSceneStatus.bHasGarmentAnimation;
	}
	if (ObjectType == int32(WeftaObjectType::Avatar))
	{
		return LastSceneStatus.bHasAvatarAnimation;
	}
	return false;
}

bool FZEVWeftaEditor::CanSaveAsAnimSequence() const
{
	int32 ObjectType = 0;
	// Needs a single avatar with both a skeleton and animation in the last scene status.
	return HasOneSelectedItem(ObjectType) && ObjectType == int32(WeftaObjectType::Avatar) &&
		LastSceneStatus.bHasAvatarSkeleton && LastSceneStatus.bHasAvatarAnimation;
}

// Adds this window's buttons after the "ZEVEditor" hook, then asks the module's managers for
// extenders. The secondary extender is only stored for RebuildSecondaryToolbar.
void FZEVWeftaEditor::ExtendToolbar()
{
	const TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddToolBarExtension(TEXT("ZEVEditor"), EExtensionHook::After, GetToolkitCommands(),
		FToolBarExtensionDelegate::CreateSP(this, &FZEVWeftaEditor::FillToolbar));
	AddToolbarExtender(Extender);

	// A transient static mesh serves only as the context object handed to the extensibility
	// managers.
	UStaticMesh* Dummy = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("Dummy"), RF_Transient);
	const TArray<UObject*> ContextObjects = {Dummy};

	FZEVWeftaEditorModule& EditorModule =
		FModuleManager::LoadModuleChecked<FZEVWeftaEditorModule>(TEXT("ZEVWeftaEditor"));
	ToolbarExtender =
		EditorModule.GetToolBarExtensibilityManager()->GetAllExtenders(GetToolkitCommands(), ContextObjects);
	AddToolbarExtender(ToolbarExtender);
	SecondaryToolbarExtender =
		EditorModule.GetSecondaryToolBarExtensibilityManager()->GetAllExtenders(GetToolkitCommands(), ContextObjects);
}

// Adds the Update button with its options combo in one section, then the Save combo in another.
void FZEVWeftaEditor::FillToolbar(FToolBarBuilder& Builder)
{
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();

	Builder.BeginSection(TEXT("Command"));
	Builder.BeginStyleOverride(TEXT("Toolbar.BackplateLeft"));
	Builder.AddToolBarButton(Commands.Update, NAME_None, LOCTEXT("UpdateLabel", "Update"),
		LOCTEXT("UpdateToolTip", "Bring avatars and garments from ZEV or Drapewell"),
		FSlateIcon(FZEVWeftaEditorStyle::GetStyleSetName(), TEXT("ZEVWeftaEditorButton.OpenPluginWindow")));
	Builder.EndStyleOverride();
	Builder.BeginStyleOverride(TEXT("Toolbar.BackplateRightCombo"));
	// An empty action, so the combo only opens its menu.
	Builder.AddComboButton(FUIAction(), FOnGetContent::CreateSP(this, &FZEVWeftaEditor::UpdateOptionsMenu),
		FText::GetEmpty(), LOCTEXT("UpdateOptionsToolTip", "Update Options"), FSlateIcon(), false);
	Builder.EndStyleOverride();
	Builder.EndSection();

	Builder.BeginSection(TEXT("Save"));
	Builder.BeginStyleOverride(TEXT("CalloutToolbar"));
	Builder.AddComboButton(FUIAction(), FOnGetContent::CreateSP(this, &FZEVWeftaEditor::SaveMenu), FText::GetEmpty(),
		LOCTEXT("SaveToolTip", "Save Selected Object"),
		FSlateIcon(FAppStyle::GetAppStyleSetName(), TEXT("LevelEditor.Save")), false);
	Builder.EndStyleOverride();
	Builder.EndSection();
}

TSharedRef<SWidget> FZEVWeftaEditor::UpdateOptionsMenu()
{
	FMenuBuilder MenuBuilder(true, GetToolkitCommands());
	MenuBuilder.AddMenuEntry(FZEVWeftaEditorCommands::Get().SetUnifiedMaterial);
	return MenuBuilder.MakeWidget();
}

// With one item selected it asks for a fresh scene status, whose flags the save checks read
// through LastSceneStatus; the menu is built either way.
TSharedRef<SWidget> FZEVWeftaEditor::SaveMenu()
{
	int32 ObjectType = 0;
	if (HasOneSelectedItem(ObjectType))
	{
		ClientComponent->SendData(WeftaMessage::SceneStatusUpdate);
	}
	const FZEVWeftaEditorCommands& Commands = FZEVWeftaEditorCommands::Get();
	FMenuBuilder MenuBuilder(true, GetToolkitCommands());
	MenuBuilder.AddMenuEntry(Commands.SaveAsStaticMesh);
	MenuBuilder.AddMenuEntry(Commands.SaveAsSkeletalMesh);
	MenuBuilder.AddMenuEntry(Commands.SaveAsGeometryCache);
	MenuBuilder.AddMenuEntry(Commands.SaveAsAnimSequence);
	return MenuBuilder.MakeWidget();
}

// Builds the secondary toolbar only from the stored extender; with no extensions the old toolbar
// stays.
void FZEVWeftaEditor::RebuildSecondaryToolbar()
{
	const TSharedPtr<FExtender> Extender = FExtender::Combine({SecondaryToolbarExtender});
	if (!Extender || Extender->NumExtensions() == 0)
	{
		return;
	}
	FToolBarBuilder Builder(GetToolkitCommands(), Extender);
	// The section is empty; its content comes from the extender.
	Builder.BeginSection(TEXT("Extensions"));
	Builder.EndSection();
	SecondaryToolbar =
		SNew(SHorizontalBox) + SHorizontalBox::Slot()[SNew(SVerticalBox) + SVerticalBox::Slot()[Builder.MakeWidget()]];
	// If the toolbar tab has not spawned yet, SpawnTab_SecondaryToolbar places the toolbar later.
	if (SecondaryToolbarWidgetContent)
	{
		SecondaryToolbarWidgetContent->SetContent(SecondaryToolbar.ToSharedRef());
	}
}

#undef LOCTEXT_NAMESPACE
