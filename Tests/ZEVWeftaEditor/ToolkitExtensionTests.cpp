// Copyright ZEV. All Rights Reserved.

#include "Editor.h"
#include "Editor/ZEVEditorToolkitHost.h"
#include "Engine/StaticMesh.h"
#include "Framework/Docking/LayoutExtender.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "StatusBarSubsystem.h"
#include "ToolkitTestFixture.h"
#include "UObject/Package.h"
#include "WidgetDrawerConfig.h"

namespace
{
// The id the layout extender inserts. The spawner in RegisterExtraTab labels the tab with this
// same name, so it appears in DescribeTabs strings as "ZEVTestEditor_Extra".
const FName ExtraTabId(TEXT("ZEVTestEditor_Extra"));

// Captures GLog output for as long as the object lives: the constructor adds it as an output
// device and the destructor removes it. Only Error-verbosity lines are kept.
class FErrorCapture : public FOutputDevice
{
public:
	FErrorCapture() { GLog->AddOutputDevice(this); }
	~FErrorCapture() override { GLog->RemoveOutputDevice(this); }
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		(void)Category;
		if (Verbosity == ELogVerbosity::Error)
		{
			Lines.Add(V);
		}
	}
	// True when any captured error line contains Text as a substring.
	bool Mentions(const TCHAR* Text) const
	{
		return Lines.ContainsByPredicate([Text](const FString& Line) {
			return Line.Contains(Text);
		});
	}
	TArray<FString> Lines;
};

// Gives the toolkit's tab manager a spawner for ExtraTabId. Without one, a restore that places the
// extended tab has nothing to create it from.
void RegisterExtraTab(const TSharedRef<FTestEditorToolkit>& Toolkit)
{
	Toolkit->GetTabManager()->RegisterTabSpawner(ExtraTabId, FOnSpawnTab::CreateLambda([](const FSpawnTabArgs&) {
		return SNew(SDockTab).Label(FText::FromName(ExtraTabId));
	}));
}

// One row of the layout table. The extra tab goes at Position relative to PredicateTabId, and
// ExpectedTabs is the DescribeTabs string after each restore. Name labels the case in gtest.
struct FLayoutExtensionCase
{
	const char* Name;
	FName PredicateTabId;
	ELayoutExtensionPosition Position;
	const char* ExpectedTabs;
};

// Shown in the test list instead of the case's bytes.
void PrintTo(const FLayoutExtensionCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Combines the toolkit environment with one FLayoutExtensionCase per instantiated case.
class LayoutExtenderTest : public ToolkitTest, public ::testing::WithParamInterface<FLayoutExtensionCase>
{
};
}

TEST_P(LayoutExtenderTest, RestoringTheLayoutPlacesTheExtendedTabOnceBesideItsPredicate)
{
	const FLayoutExtensionCase& Case = GetParam();
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	RegisterExtraTab(Toolkit);
	TSharedRef<FLayoutExtender> Extender = MakeShared<FLayoutExtender>();
	Extender->ExtendLayout(
		FTabId(Case.PredicateTabId), Case.Position, FTabManager::FTab(FTabId(ExtraTabId), ETabState::OpenedTab));
	// The extender must be in the toolkit's list before RestoreFromLayout, because restoring is
	// the step that applies it.
	Toolkit->GetLayoutExtendersForTest().Add(Extender);

	Toolkit->RestoreFromLayout(FTestEditorToolkit::DefaultLayout());
	EXPECT_EQ(DescribeTabs(Toolkit->GetHost().ToSharedRef()), Case.ExpectedTabs);

	// The layout saved by this restore already holds the tab; extending it again adds nothing.
	Toolkit->RestoreFromLayout(FTestEditorToolkit::DefaultLayout());
	EXPECT_EQ(DescribeTabs(Toolkit->GetHost().ToSharedRef()), Case.ExpectedTabs);
	Toolkit->CloseWindow();
}

// There are three placements. Before the viewport, the extra tab leads the viewport's stack. After
// the details, it trails the details stack. If the predicate is absent from the layout, the tab is
// not inserted anywhere and the stacks stay as in the plain default.
INSTANTIATE_TEST_SUITE_P(Positions, LayoutExtenderTest,
	::testing::Values(
		FLayoutExtensionCase{"BeforeTheViewport", FTestEditorToolkit::ViewportTabId, ELayoutExtensionPosition::Before,
			"[ZEVTestEditor_Extra ZEVTestEditor_Viewport] [ZEVTestEditor_Details]"},
		FLayoutExtensionCase{"AfterTheDetails", FTestEditorToolkit::DetailsTabId, ELayoutExtensionPosition::After,
			"[ZEVTestEditor_Viewport] [ZEVTestEditor_Details ZEVTestEditor_Extra]"},
		FLayoutExtensionCase{"BesideATabTheLayoutLacks", TEXT("ZEVTestEditor_Missing"), ELayoutExtensionPosition::After,
			"[ZEVTestEditor_Viewport] [ZEVTestEditor_Details]"}),
	[](const ::testing::TestParamInfo<FLayoutExtensionCase>& Info) {
	// Case names become the parameter suffix of each test name, e.g. .../BeforeTheViewport.
	return std::string(Info.param.Name);
});

// Output is registered with no slot, Content at slot 0 and Stats at slot 7. The expected
// status-bar order is Content, Output, Stats: Content goes before Output, and slot 7, past the two
// present, puts Stats last.
TEST_F(ToolkitTest, DrawersGoToTheMajorTabsStatusBarAtTheirSlot)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	Toolkit->RegisterDrawer(FWidgetDrawerConfig(TEXT("Output")));
	Toolkit->RegisterDrawer(FWidgetDrawerConfig(TEXT("Content")), 0);
	Toolkit->RegisterDrawer(FWidgetDrawerConfig(TEXT("Stats")), 7);

	const TArray<FName> Expected{TEXT("Content"), TEXT("Output"), TEXT("Stats")};
	EXPECT_EQ(GEditor->GetEditorSubsystem<UStatusBarSubsystem>()->GetDrawerIds(Toolkit->GetHost()->GetStatusBarName()),
		Expected);
	Toolkit->CloseWindow();
}

// The drawer is registered before Open creates the host, so it has no status bar to join. It is
// not added later either, so the host's status bar lists no drawers.
TEST_F(ToolkitTest, ADrawerBeforeTheHostExistsGoesNowhere)
{
	TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	Toolkit->RegisterDrawer(FWidgetDrawerConfig(TEXT("Output")));
	Toolkit->Open();
	EXPECT_TRUE(GEditor->GetEditorSubsystem<UStatusBarSubsystem>()
					->GetDrawerIds(Toolkit->GetHost()->GetStatusBarName())
					.IsEmpty());
	Toolkit->CloseWindow();
}

namespace
{
// ModeBefore is the toolkit's mode before Switch runs. WrongModeCheck is the regex EXPECT_DEATH
// matches against the failed check; backslashes escape its parentheses.
struct FModeSwitchCase
{
	const char* Name;
	EToolkitMode::Type ModeBefore;
	void (*Switch)(TWeakPtr<FZEVEditorToolkit>);
	const char* WrongModeCheck;
};

void PrintTo(const FModeSwitchCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class ModeSwitchTest : public ToolkitTest, public ::testing::WithParamInterface<FModeSwitchCase>
{
};
}

// The strong reference lives only inside the inner block. After the block, only references held
// elsewhere keep the toolkit, and the switch is expected to release all of them.
TEST_P(ModeSwitchTest, SwitchingClosesTheToolkitAndOpensNothing)
{
	TWeakPtr<FTestEditorToolkit> WeakToolkit;
	{
		TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
		Toolkit->SetToolkitModeForTest(GetParam().ModeBefore);
		WeakToolkit = Toolkit;
	}
	ASSERT_TRUE(WeakToolkit.IsValid()) << "the toolkit manager keeps an open toolkit";
	// Capturing starts only here, so any error logged while opening does not count.
	FErrorCapture Errors;

	GetParam().Switch(WeakToolkit);
	EXPECT_FALSE(WeakToolkit.IsValid());
	EXPECT_TRUE(FGlobalTabmanager::Get()->GetLiveMajorTabs().IsEmpty()) << "no editor opens in the other mode";
	EXPECT_TRUE(Errors.Lines.IsEmpty());
}

// The toolkit is put in the opposite mode, so the switch's mode check fails. EXPECT_DEATH runs the
// switch in a child process and matches WrongModeCheck in its output.
TEST_P(ModeSwitchTest, SwitchingFromTheOtherModeStops)
{
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	Toolkit->SetToolkitModeForTest(
		GetParam().ModeBefore == EToolkitMode::WorldCentric ? EToolkitMode::Standalone : EToolkitMode::WorldCentric);
	EXPECT_DEATH(GetParam().Switch(Toolkit), GetParam().WrongModeCheck);
	// The death happened in the child process, so in this process the toolkit is still open and
	// must be closed.
	Toolkit->CloseWindow();
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSwitchTest,
	::testing::Values(
		FModeSwitchCase{"ToStandalone", EToolkitMode::WorldCentric,
			&FTestEditorToolkit::SwitchToStandaloneEditor_Execute, "ThisToolkit->IsWorldCentricAssetEditor\\(\\)"},
		FModeSwitchCase{"ToWorldCentric", EToolkitMode::Standalone,
			&FTestEditorToolkit::SwitchToWorldCentricEditor_Execute, "!ThisToolkit->IsWorldCentricAssetEditor\\(\\)"}),
	[](const ::testing::TestParamInfo<FModeSwitchCase>& Info) {
	return std::string(Info.param.Name);
});

// Both switches close through one call site, whose report comes once per process: one test only.
TEST_F(ToolkitTest, AToolkitKeptAliveElsewhereIsClosedByASwitchAndReported)
{
	// The local Toolkit reference stays alive through the switch. The switch still closes every
	// major tab and logs an error naming ThisToolkit.IsUnique().
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	Toolkit->SetToolkitModeForTest(EToolkitMode::WorldCentric);
	FErrorCapture Errors;

	FTestEditorToolkit::SwitchToStandaloneEditor_Execute(Toolkit);
	EXPECT_TRUE(FGlobalTabmanager::Get()->GetLiveMajorTabs().IsEmpty());
	EXPECT_TRUE(Errors.Mentions(TEXT("ThisToolkit.IsUnique()")));
}

TEST_F(ToolkitTest, AnAssetIsLabelledByItsNameAndToolTippedAsAnAsset)
{
	// Created transient in the transient package, so it belongs to no saved package.
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("SM_Coat"), RF_Transient);
	EXPECT_EQ(Readable(FZEVEditorToolkit::GetLabelForObject(Mesh).ToString()), "SM_Coat");
	EXPECT_EQ(Readable(FZEVEditorToolkit::GetToolTipTextForObject(Mesh).ToString()), "Asset: SM_Coat");
}

namespace
{
// A toolkit whose editor-wide answer to the restore prompt is false, used to show that the
// per-asset answer follows it.
class FNoRestoreToolkit : public FTestEditorToolkit
{
public:
	bool IncludeAssetInRestoreOpenAssetsPrompt() const override { return false; }
};
}

TEST_F(ToolkitTest, AssetEditorDefaultsFollowTheEditorsOwnAnswers)
{
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("SM_Coat"), RF_Transient);
	TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
	TSharedRef<FNoRestoreToolkit> NoRestore = MakeShared<FNoRestoreToolkit>();
	// Calls go through IAssetEditorInstance references. FNoRestoreToolkit's own same-named
	// declaration would hide the one-argument overload from lookup on the derived type.
	const IAssetEditorInstance& Default = *Toolkit;
	const IAssetEditorInstance& Refusing = *NoRestore;

	EXPECT_TRUE(Default.IncludeAssetInRestoreOpenAssetsPrompt(Mesh));
	EXPECT_FALSE(Refusing.IncludeAssetInRestoreOpenAssetsPrompt(Mesh)) << "the per-asset answer asks the editor";
	// Without overrides, there is no toolbar tab id and no asset type name, and the open method is
	// Edit.
	EXPECT_EQ(Default.GetToolbarTabId(), NAME_None);
	EXPECT_EQ(Default.GetEditingAssetTypeName(), NAME_None);
	EXPECT_EQ(Default.GetOpenMethod(), EAssetOpenMethod::Edit);
}
