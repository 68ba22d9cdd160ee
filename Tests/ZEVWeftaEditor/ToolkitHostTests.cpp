// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVEditorToolkitHost.h"
#include "Editor/ZEVExtensibilityManager.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "ToolkitTestFixture.h"

namespace
{
// The widget in the host's toolbar row.
TSharedRef<SWidget> ToolbarRowOf(const TSharedRef<SZEVEditorToolkitHost>& Host)
{
	// Assumes the host's first child is a column whose first slot holds the toolbar row. Any
	// reordering of the host's widget tree changes what this returns.
	const TSharedRef<SWidget> Column = Host->GetChildren()->GetChildAt(0);
	return Column->GetChildren()->GetChildAt(0);
}

// Keeps only Warning-verbosity lines, each prefixed with its category, e.g. "LogInit: ...".
class FWarningCapture : public FOutputDevice
{
public:
	FWarningCapture() { GLog->AddOutputDevice(this); }
	~FWarningCapture() override { GLog->RemoveOutputDevice(this); }
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		if (Verbosity == ELogVerbosity::Warning)
		{
			Lines.Add(Category.ToString() + TEXT(": ") + V);
		}
	}
	TArray<FString> Lines;
};
}

// The viewport tab is closed first. The restore then brings back the layout saved under the
// default layout's name, which is the one just left, so the viewport stack comes back empty.
TEST_F(ToolkitTest, RestoringALayoutKeepsTheCurrentOneAndPrefersWhatIsSaved)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	Toolkit->GetTabManager()->FindExistingLiveTab(FTabId(FTestEditorToolkit::ViewportTabId))->RequestCloseTab();

	Toolkit->RestoreFromLayout(FTestEditorToolkit::DefaultLayout());
	EXPECT_EQ(DescribeTabs(Toolkit->GetHost().ToSharedRef()), "[] [ZEVTestEditor_Details]")
		<< "the layout saved under that name, which is the one just left";
	// Exactly one widget tagged with the status bar name shows that restoring did not add a second
	// status bar.
	EXPECT_EQ(
		FHeadlessUI::FindByTag(Toolkit->GetHost().ToSharedRef(), Toolkit->GetHost()->GetStatusBarName()).Num(), 1);
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, WithoutDefaultMenuOrToolbarNeitherIsEverBuilt)
{
	TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	// The two false arguments turn off the default menu and the default toolbar.
	Toolkit->Open(FTestEditorToolkit::DefaultLayout(), false, false);
	EXPECT_FALSE(Toolkit->GetTabManager()->GetMenuWidget().IsValid());
	EXPECT_EQ(ToolbarRowOf(Toolkit->GetHost().ToSharedRef()), SNullWidget::NullWidget);

	Toolkit->RegenerateMenusAndToolbars();
	EXPECT_FALSE(Toolkit->GetTabManager()->GetMenuWidget().IsValid()) << "regeneration never forces the menu";
	EXPECT_EQ(ToolbarRowOf(Toolkit->GetHost().ToSharedRef()), SNullWidget::NullWidget);
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, AnEmptyToolbarShowsTheNullWidget)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	ASSERT_NE(ToolbarRowOf(Toolkit->GetHost().ToSharedRef()), SNullWidget::NullWidget);
	// A null toolbar leaves the null widget in the toolbar row.
	Toolkit->GetHost()->SetToolbar(nullptr);
	EXPECT_EQ(ToolbarRowOf(Toolkit->GetHost().ToSharedRef()), SNullWidget::NullWidget);
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, MenuExtendersOfTheSharedManagerReachTheMainMenu)
{
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddMenuBarExtension(TEXT("Help"), EExtensionHook::After, nullptr,
		FMenuBarExtensionDelegate::CreateLambda([](FMenuBarBuilder& Builder) {
			Builder.AddPullDownMenu(FText::FromString(TEXT("Wefta")), FText::GetEmpty(), FMenuExtensionDelegate());
		}));
	FZEVEditorToolkit::GetSharedMenuExtensibilityManager()->AddExtender(Extender);
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	// The extender is removed from the shared manager right after opening. The menu still shows
	// "Wefta" because the host keeps its own copy in MenuExtenders, taken at open.
	FZEVEditorToolkit::GetSharedMenuExtensibilityManager()->RemoveExtender(Extender);

	const TSharedPtr<SWidget> MenuBar = Toolkit->GetTabManager()->GetMenuWidget();
	ASSERT_TRUE(MenuBar.IsValid());
	EXPECT_EQ(FHeadlessUI::FindByText(MenuBar.ToSharedRef(), TEXT("Wefta")).Num(), 1);
	EXPECT_EQ(Toolkit->GetHost()->MenuExtenders.Num(), 1);

	// Only removing the host's copy and then regenerating takes the entry out of the menu.
	Toolkit->RemoveMenuExtender(Toolkit->GetHost()->MenuExtenders[0]);
	Toolkit->RegenerateMenusAndToolbars();
	EXPECT_TRUE(
		FHeadlessUI::FindByText(Toolkit->GetTabManager()->GetMenuWidget().ToSharedRef(), TEXT("Wefta")).IsEmpty());
	Toolkit->CloseWindow();
}

TEST_F(ToolkitTest, AHostWithoutToolkitNamesItsMenuAfterItsApp)
{
	// This host has no tab manager and no toolkit, so the menu name is built from the app name:
	// "AssetEditor.LoneApp.MainMenu".
	TSharedRef<SZEVEditorToolkitHost> Host =
		SNew(SZEVEditorToolkitHost, TSharedPtr<FTabManager>(), FName(TEXT("LoneApp")));
	EXPECT_EQ(Host->GetMenuName(), FName(TEXT("AssetEditor.LoneApp.MainMenu")));

	// Capturing starts after construction, so the single expected warning is GetWorld's.
	FWarningCapture Warnings;
	EXPECT_EQ(Host->GetWorld(), nullptr);
	ASSERT_EQ(Warnings.Lines.Num(), 1);
	EXPECT_EQ(Readable(Warnings.Lines[0]),
		"LogInit: IToolkitHost::GetWorld() doesn't make sense in SStandaloneAssetEditorToolkitHost currently");
}
