// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Widgets/Layout/SBox.h"

#include <gtest/gtest.h>

namespace
{
// Wraps a string literal as unlocalised FText.
FText Text(const TCHAR* String)
{
	return FText::FromString(String);
}

// Makes a menu extension that adds one entry labelled Label, with no tooltip, icon or action.
// Label is captured as a pointer, so it must outlive the delegate; string literals do.
FMenuExtensionDelegate AddEntry(const TCHAR* Label)
{
	return FMenuExtensionDelegate::CreateLambda([Label](FMenuBuilder& Builder) {
		Builder.AddMenuEntry(Text(Label), FText::GetEmpty(), FSlateIcon(), FUIAction());
	});
}

// Lists each block's label, with "--" for separators. A section heading shows up as a block
// labelled with the section's text.
TArray<FString> Labels(const FMultiBox& Box)
{
	TArray<FString> Result;
	for (const TSharedRef<const FMultiBlock>& Block : Box.GetBlocks())
	{
		Result.Add(Block->Type == EMultiBlockType::Separator ? FString(TEXT("--")) : Block->GetLabel().ToString());
	}
	return Result;
}

// Turns literals into an FString array for comparing with Labels.
TArray<FString> Strings(std::initializer_list<const TCHAR*> Items)
{
	TArray<FString> Result;
	for (const TCHAR* Item : Items)
	{
		Result.Add(Item);
	}
	return Result;
}

// A menu with section "Edit" (entry "Copy" on hook "CopyHook") and section "View".
TSharedRef<FMultiBox> BuildMenu(const TSharedPtr<FExtender>& Extender)
{
	// Extender may be null; the section names and the "CopyHook" entry hook are what extensions
	// attach to.
	FMenuBuilder Builder(true, nullptr, Extender);
	Builder.BeginSection(TEXT("Edit"), Text(TEXT("Edit")));
	Builder.AddMenuEntry(Text(TEXT("Copy")), FText::GetEmpty(), FSlateIcon(), FUIAction(), TEXT("CopyHook"));
	Builder.EndSection();
	Builder.BeginSection(TEXT("View"), Text(TEXT("View")));
	Builder.EndSection();
	return Builder.GetMultiBox();
}
}

// Hooks on the section name wrap it: Before goes ahead of its heading, First right after the
// heading, and After at the section's end. Hooks on an entry wrap that entry. Several After
// extensions on one hook keep the order in which they were added.
TEST(Extender, HooksApplyBeforeFirstAndAfterInTheOrderAdded)
{
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddMenuExtension(TEXT("Edit"), EExtensionHook::After, nullptr, AddEntry(TEXT("AfterEdit")));
	Extender->AddMenuExtension(TEXT("Edit"), EExtensionHook::First, nullptr, AddEntry(TEXT("FirstInEdit")));
	Extender->AddMenuExtension(TEXT("Edit"), EExtensionHook::Before, nullptr, AddEntry(TEXT("BeforeEdit")));
	Extender->AddMenuExtension(TEXT("CopyHook"), EExtensionHook::Before, nullptr, AddEntry(TEXT("BeforeCopy")));
	Extender->AddMenuExtension(TEXT("CopyHook"), EExtensionHook::After, nullptr, AddEntry(TEXT("AfterCopy1")));
	Extender->AddMenuExtension(TEXT("CopyHook"), EExtensionHook::After, nullptr, AddEntry(TEXT("AfterCopy2")));
	// A toolbar extension must be ignored by a menu builder; if it ran, the test would fail.
	Extender->AddToolBarExtension(
		TEXT("Edit"), EExtensionHook::After, nullptr, FToolBarExtensionDelegate::CreateLambda([](FToolBarBuilder&) {
			FAIL() << "a toolbar extension in a menu";
		}));

	EXPECT_EQ(Labels(*BuildMenu(Extender)),
		Strings({TEXT("BeforeEdit"), TEXT("Edit"), TEXT("FirstInEdit"), TEXT("BeforeCopy"), TEXT("Copy"),
			TEXT("AfterCopy1"), TEXT("AfterCopy2"), TEXT("AfterEdit")}));
}

TEST(Extender, EmptySectionShowsNoHeadingUntilSomethingIsAdded)
{
	// The empty "View" section contributes no heading and no separator.
	EXPECT_EQ(Labels(*BuildMenu(nullptr)), Strings({TEXT("Edit"), TEXT("Copy")}));

	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	// One extension at First in "View" brings the heading out, followed by its entry.
	Extender->AddMenuExtension(TEXT("View"), EExtensionHook::First, nullptr, AddEntry(TEXT("Grid")));
	EXPECT_EQ(Labels(*BuildMenu(Extender)), Strings({TEXT("Edit"), TEXT("Copy"), TEXT("View"), TEXT("Grid")}));
}

TEST(Extender, CombineKeepsTheExtendersOrderAndSkipsEmptyOnes)
{
	TSharedRef<FExtender> First = MakeShared<FExtender>();
	First->AddMenuExtension(TEXT("View"), EExtensionHook::First, nullptr, AddEntry(TEXT("One")));
	TSharedRef<FExtender> Second = MakeShared<FExtender>();
	TSharedRef<const FExtensionBase> Removed =
		Second->AddMenuExtension(TEXT("View"), EExtensionHook::First, nullptr, AddEntry(TEXT("Removed")));
	Second->AddMenuExtension(TEXT("View"), EExtensionHook::First, nullptr, AddEntry(TEXT("Two")));
	// Removing an extension by the handle AddMenuExtension returned keeps it out of every later
	// build.
	Second->RemoveExtension(Removed);

	// The combined order follows the array (Second before First), a null entry is skipped, and the
	// removed extension stays absent.
	TSharedPtr<FExtender> Combined = FExtender::Combine({Second, nullptr, First});
	ASSERT_TRUE(Combined.IsValid());
	EXPECT_EQ(
		Labels(*BuildMenu(Combined)), Strings({TEXT("Edit"), TEXT("Copy"), TEXT("View"), TEXT("Two"), TEXT("One")}));

	TSharedPtr<FExtender> Nothing = FExtender::Combine({});
	ASSERT_TRUE(Nothing.IsValid()) << "no extenders combine into an extender that adds nothing";
	EXPECT_EQ(Nothing->NumExtensions(), 0);
}

TEST(Extender, ExtensionEntriesRunThroughTheExtensionsCommandList)
{
	// The context must be added to the binding manager before MakeCommandInfo can create a command
	// in it. It is removed by name at the end.
	TSharedRef<FBindingContext> Context =
		MakeShared<FBindingContext>(TEXT("ExtenderTest"), FText::GetEmpty(), NAME_None, NAME_None);
	FInputBindingManager::Get().AddContext(Context);
	TSharedPtr<FUICommandInfo> Command;
	FUICommandInfo::MakeCommandInfo(Context, Command, TEXT("Export"), Text(TEXT("Export")), Text(TEXT("Exports")),
		FSlateIcon(), EUserInterfaceActionType::Button, FInputChord());

	int32 Exports = 0;
	TSharedRef<FUICommandList> ExtensionCommands = MakeShared<FUICommandList>();
	ExtensionCommands->MapAction(Command, FExecuteAction::CreateLambda([&Exports]() {
		++Exports;
	}));
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddToolBarExtension(TEXT("Asset"), EExtensionHook::After, ExtensionCommands,
		FToolBarExtensionDelegate::CreateLambda([&Command](FToolBarBuilder& Builder) {
			Builder.AddToolBarButton(Command);
		}));

	// The builder's own command list is empty, so the button works only through the command list
	// the extension was registered with.
	FToolBarBuilder Builder(MakeShared<FUICommandList>(), Extender);
	Builder.BeginSection(TEXT("Asset"));
	Builder.EndSection();
	// The section adds no heading or separator block here, so the extension's button is the only
	// block.
	ASSERT_EQ(Builder.GetMultiBox()->GetBlocks().Num(), 1);
	const FMultiBlock& Button = *Builder.GetMultiBox()->GetBlocks()[0];
	// The label and tooltip come from the command info, not from the builder.
	EXPECT_EQ(Button.GetLabel().ToString(), TEXT("Export"));
	EXPECT_EQ(Button.GetToolTip().ToString(), TEXT("Exports"));
	EXPECT_TRUE(Button.Click());
	EXPECT_EQ(Exports, 1);
	FInputBindingManager::Get().RemoveContextByName(TEXT("ExtenderTest"));
}

TEST(MultiBoxBuilder, EntriesShowOverridesAndRespectCanExecute)
{
	bool bCanRun = false;
	int32 Runs = 0;
	// No command list: the button carries its own FUIAction along with an override label, tooltip
	// and icon.
	FToolBarBuilder Builder(nullptr);
	Builder.AddToolBarButton(FUIAction(FExecuteAction::CreateLambda([&Runs]() {
		++Runs;
	}),
								 FCanExecuteAction::CreateLambda([&bCanRun]() {
									 return bCanRun;
								 })),
		NAME_None, Text(TEXT("Update")), Text(TEXT("Asks for the scene")), FSlateIcon(TEXT("S"), TEXT("S.Update")));
	Builder.AddComboButton(FUIAction(), AddEntry(TEXT("Save As Static Mesh")), Text(TEXT("Save")));

	const TArray<TSharedRef<const FMultiBlock>> Update = Builder.GetMultiBox()->FindBlocksByLabel(TEXT("Update"));
	ASSERT_EQ(Update.Num(), 1);
	EXPECT_EQ(Update[0]->GetIcon(), FSlateIcon(TEXT("S"), TEXT("S.Update")));
	// IsEnabled and Click both follow the can-execute delegate. Click returns false and does not
	// run while bCanRun is false.
	EXPECT_FALSE(Update[0]->IsEnabled());
	EXPECT_FALSE(Update[0]->Click());
	bCanRun = true;
	EXPECT_TRUE(Update[0]->Click());
	EXPECT_EQ(Runs, 1);

	// OpenMenu builds a combo button's menu by label. An unknown label gives an invalid pointer.
	TSharedPtr<FMultiBox> SaveMenu = Builder.GetMultiBox()->OpenMenu(TEXT("Save"));
	ASSERT_TRUE(SaveMenu.IsValid());
	EXPECT_EQ(Labels(*SaveMenu), Strings({TEXT("Save As Static Mesh")}));
	EXPECT_FALSE(Builder.GetMultiBox()->OpenMenu(TEXT("Missing")).IsValid());
}

// Every kind of toolbar entry takes the style override in force when it is added; a combo button
// keeps its own kind of menu generator.
TEST(MultiBoxBuilder, ToolbarEntriesTakeTheStyleOverrideInForce)
{
	const TSharedRef<SWidget> Settings = SNew(SBox);
	FToolBarBuilder Builder(nullptr);
	Builder.BeginStyleOverride(TEXT("Toolbar.BackplateLeft"));
	Builder.AddToolBarButton(FUIAction(), NAME_None, Text(TEXT("Update")));
	Builder.AddComboButton(FUIAction(), AddEntry(TEXT("Save As Static Mesh")), Text(TEXT("Save")));
	Builder.EndStyleOverride();
	Builder.BeginStyleOverride(TEXT("Toolbar.BackplateRightCombo"));
	// The content delegate captures Settings by value and returns that same widget, which the
	// identity check below relies on.
	Builder.AddComboButton(FUIAction(), FOnGetContent::CreateLambda([Settings]() {
		return Settings;
	}),
		Text(TEXT("Settings")));
	Builder.EndStyleOverride();
	// Added after EndStyleOverride, so it gets no style override (NAME_None).
	Builder.AddToolBarButton(FUIAction(), NAME_None, Text(TEXT("Plain")));

	const struct
	{
		const TCHAR* Label;
		FName Style;
	} Expected[] = {{TEXT("Update"), TEXT("Toolbar.BackplateLeft")}, {TEXT("Save"), TEXT("Toolbar.BackplateLeft")},
		{TEXT("Settings"), TEXT("Toolbar.BackplateRightCombo")}, {TEXT("Plain"), NAME_None}};
	for (const auto& Entry : Expected)
	{
		const TArray<TSharedRef<const FMultiBlock>> Blocks = Builder.GetMultiBox()->FindBlocksByLabel(Entry.Label);
		ASSERT_EQ(Blocks.Num(), 1) << TCHAR_TO_UTF8(Entry.Label);
		EXPECT_EQ(Blocks[0]->StyleOverride, Entry.Style) << TCHAR_TO_UTF8(Entry.Label);
	}

	const TSharedRef<const FMultiBlock> SettingsCombo = Builder.GetMultiBox()->FindBlocksByLabel(TEXT("Settings"))[0];
	EXPECT_EQ(SettingsCombo->Type, EMultiBlockType::ToolBarComboButton);
	EXPECT_EQ(&SettingsCombo->BuildMenuWidget().Get(), &Settings.Get());
	TSharedPtr<FMultiBox> SaveMenu = Builder.GetMultiBox()->OpenMenu(TEXT("Save"));
	ASSERT_TRUE(SaveMenu.IsValid());
	EXPECT_EQ(Labels(*SaveMenu), Strings({TEXT("Save As Static Mesh")}));
}

TEST(MultiBoxBuilderDeathTest, SectionsDoNotNest)
{
	FMenuBuilder Builder(true, nullptr);
	Builder.BeginSection(TEXT("Outer"));
	// A BeginSection before the previous EndSection stops with "begins inside another section".
	EXPECT_DEATH(Builder.BeginSection(TEXT("Inner")), "begins inside another section");
}
