// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditorButtonCommands.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/UICommandList.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Styling/SlateStyleRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Module start-up's order: the style set, its textures, then the commands that name it.
class EditorStyleTest : public ::testing::Test
{
protected:
	// Each test runs the start-up order described above, so it sees a freshly registered style set
	// and command set. The Slate application is created first because the renderer test reads
	// textures from the application's renderer.
	void SetUp() override
	{
		FSlateApplication::Create();
		FZEVWeftaEditorStyle::Initialize();
		FZEVWeftaEditorStyle::ReloadTextures();
		FZEVWeftaEditorButtonCommands::Register();
	}
	// Undoes SetUp in reverse order. The commands name the style set, so they are unregistered
	// before the set shuts down, and the application goes last.
	void TearDown() override
	{
		FZEVWeftaEditorButtonCommands::Unregister();
		FZEVWeftaEditorStyle::Shutdown();
		FSlateApplication::Shutdown();
	}
};

// One row per brush the style set must hold: its style name, the base name of its PNG under the
// plug-in's Resources folder, and its square image size.
struct FExpectedBrush
{
	const TCHAR* Name;
	const TCHAR* File;
	float Size;
};

// The rows follow the order in which the set registers its brushes, and the first test compares by
// index. The tree icons use 40-pixel files but are shown at 16.
const FExpectedBrush ExpectedBrushes[] = {
	{TEXT("ZEVWeftaEditorButton.OpenPluginWindow"), TEXT("Icon40"), 40.0f},
	{TEXT("ZEVWeftaTreeItem.Icon_Garment"), TEXT("WeftaTree_Garment_Icon_None_40"), 16.0f},
	{TEXT("ZEVWeftaTreeItem.Icon_Avatar"), TEXT("WeftaTree_Avatar_Icon_None_40"), 16.0f},
	{TEXT("ZEVWeftaTreeItem.Icon_Prop"), TEXT("WeftaTree_SceneAndProps_Icon_None_40"), 16.0f},
	{TEXT("ZEVWeftaTreeItem.Icon_BlankBlack"), TEXT("Blank_Icon40"), 16.0f},
};
}

TEST_F(EditorStyleTest, RegistryFindsTheSetWithItsFiveBrushesFromThePluginResources)
{
	const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(TEXT("ZEVWeftaEditorButtonStyle"));
	ASSERT_NE(Style, nullptr);
	EXPECT_EQ(Style, &FZEVWeftaEditorStyle::Get());
	EXPECT_EQ(FZEVWeftaEditorStyle::GetStyleSetName(), FName(TEXT("ZEVWeftaEditorButtonStyle")));

	// Expected resource names are absolute paths built from the plug-in's base directory, so the
	// check holds wherever the plug-in is placed.
	const FString Resources = IPluginManager::Get().FindPlugin(TEXT("ZEVWefta"))->GetBaseDir() / TEXT("Resources");
	TArray<const FSlateBrush*> Brushes;
	Style->GetResources(Brushes);
	// This is an ASSERT because the loop reads ExpectedBrushes by the count of Brushes, which
	// would run past the table if the counts differed.
	ASSERT_EQ(Brushes.Num(), UE_ARRAY_COUNT(ExpectedBrushes));
	for (int32 Index = 0; Index < Brushes.Num(); ++Index)
	{
		const FExpectedBrush& Expected = ExpectedBrushes[Index];
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		const FSlateBrush* Brush = Style->GetOptionalBrush(Expected.Name);
		EXPECT_EQ(Brush, Brushes[Index]) << "the brushes are set in the table's order";
		// For the first row this is <base dir>/Resources/Icon40.png. The brush keeps the full file
		// path as its resource name.
		EXPECT_EQ(Brush->GetResourceName(), FName(*(Resources / Expected.File + TEXT(".png"))));
		EXPECT_EQ(Brush->GetImageSize(), FVector2f(Expected.Size, Expected.Size));
		EXPECT_EQ(Brush->TintColor.GetSpecifiedColor(), FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
		EXPECT_EQ(Brush->Tiling, ESlateBrushTileType::NoTile);
		EXPECT_EQ(Brush->ImageType, ESlateBrushImageType::FullColor);
	}
}

TEST_F(EditorStyleTest, TheIconFilesAreFortyPixelPngsTheRendererLoads)
{
	// Textures are looked up by the brush's resource name. A false return means the renderer holds
	// no loaded texture under that name.
	const FSlateRenderer& Renderer = *FSlateApplication::Get().GetRenderer();
	for (const FExpectedBrush& Expected : ExpectedBrushes)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		FIntPoint Size;
		ASSERT_TRUE(Renderer.GetLoadedTextureSize(
			FZEVWeftaEditorStyle::Get().GetBrush(Expected.Name)->GetResourceName(), Size));
		// Every file is 40 by 40, even where the brush displays at 16, so this checks the file's
		// size and not the brush's.
		EXPECT_EQ(Size, FIntPoint(40, 40));
	}
}

// Initialize must tolerate a second call. Both the singleton and the registry entry keep pointing
// at the first set instead of a replacement.
TEST_F(EditorStyleTest, ASecondInitializeKeepsTheFirstSet)
{
	const ISlateStyle* First = &FZEVWeftaEditorStyle::Get();
	FZEVWeftaEditorStyle::Initialize();
	EXPECT_EQ(&FZEVWeftaEditorStyle::Get(), First);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(FZEVWeftaEditorStyle::GetStyleSetName()), First);
}

TEST_F(EditorStyleTest, OpenPluginWindowShowsTheWindowIconWithItsTexts)
{
	const FZEVWeftaEditorButtonCommands& Commands = FZEVWeftaEditorButtonCommands::Get();
	EXPECT_EQ(Commands.GetContextName(), FName(TEXT("ZEVWeftaEditorButton")));
	EXPECT_EQ(Commands.GetContextDesc().ToString(), TEXT("ZEVWeftaEditor Plugin"));
	// Both the namespace and the key of the localized text are checked, so a text that only
	// displays the same string would still fail.
	EXPECT_EQ(FTextInspector::GetNamespace(Commands.GetContextDesc()).Get(TEXT("")), TEXT("Contexts"));
	EXPECT_EQ(FTextInspector::GetKey(Commands.GetContextDesc()).Get(TEXT("")), TEXT("ZEVWeftaEditorButton"));
	EXPECT_TRUE(Commands.GetContextParent().IsNone());
	EXPECT_EQ(Commands.GetStyleSetName(), FName(TEXT("ZEVWeftaEditorButtonStyle")));

	const FUICommandInfo& Command = *Commands.OpenPluginWindow;
	EXPECT_EQ(Command.GetLabel().ToString(), TEXT("ZEV/DW Wefta Editor"));
	EXPECT_EQ(FTextInspector::GetNamespace(Command.GetLabel()).Get(TEXT("")), TEXT("FZEVWeftaEditorModule"));
	EXPECT_EQ(FTextInspector::GetKey(Command.GetLabel()).Get(TEXT("")), TEXT("OpenPluginWindow"));
	EXPECT_EQ(Command.GetDescription().ToString(), TEXT("Open ZEV/DW Wefta Editor"));
	EXPECT_EQ(FTextInspector::GetKey(Command.GetDescription()).Get(TEXT("")), TEXT("OpenPluginWindow_ToolTip"));
	EXPECT_EQ(Command.GetUserInterfaceType(), EUserInterfaceActionType::Button);
	// Neither binding slot has a default chord, which is why the command-list test expects Enter
	// to go unhandled.
	EXPECT_FALSE(Command.GetDefaultChord(EMultipleKeyBindingIndex::Primary).IsValidChord());
	EXPECT_FALSE(Command.GetDefaultChord(EMultipleKeyBindingIndex::Secondary).IsValidChord());

	EXPECT_EQ(Command.GetIcon().GetStyleSetName(), FName(TEXT("ZEVWeftaEditorButtonStyle")));
	EXPECT_EQ(Command.GetIcon().GetStyleName(), FName(TEXT("ZEVWeftaEditorButton.OpenPluginWindow")));
	// The icon must resolve to the exact brush object in the style set, compared by pointer.
	EXPECT_EQ(
		Command.GetIcon().GetIcon(), FZEVWeftaEditorStyle::Get().GetBrush("ZEVWeftaEditorButton.OpenPluginWindow"));
}

TEST_F(EditorStyleTest, OpenPluginWindowRunsThroughAMappedCommandList)
{
	int32 Opened = 0;
	TSharedRef<FUICommandList> PluginCommands = MakeShared<FUICommandList>();
	PluginCommands->MapAction(FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow,
		FExecuteAction::CreateLambda([&Opened]() {
			++Opened;
		}),
		FCanExecuteAction());
	// This succeeds because an unbound FCanExecuteAction counts as always executable. The lambda
	// then raises Opened to 1.
	EXPECT_TRUE(PluginCommands->TryExecuteAction(FZEVWeftaEditorButtonCommands::Get().OpenPluginWindow.ToSharedRef()));
	EXPECT_EQ(Opened, 1);
	const FModifierKeysState NoModifiers;
	// The key event goes through the list's bindings. With no chord on the command, Enter matches
	// nothing, so the call returns false and Opened stays at 1.
	EXPECT_FALSE(PluginCommands->ProcessCommandBindings(FKeyEvent(EKeys::Enter, NoModifiers, 0, false, 0, 0)))
		<< "the command has no key chord";
	EXPECT_EQ(Opened, 1);
}

// This is a plain TEST without the fixture, so no Slate application exists. The style must still
// initialize, reload and shut down without creating one.
TEST(EditorStyleWithoutApplication, ReloadTexturesDoesNothingWithoutASlateApplication)
{
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	FZEVWeftaEditorStyle::Initialize();
	FZEVWeftaEditorStyle::ReloadTextures();
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	FZEVWeftaEditorStyle::Shutdown();
	// Shutdown unregisters the set, so a lookup by its name afterwards finds nothing.
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("ZEVWeftaEditorButtonStyle")), nullptr);
}
