// Copyright ZEV. All Rights Reserved.

#include "Engine/StaticMesh.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "ToolkitTestFixture.h"
#include "UObject/Package.h"

namespace
{
// This is the id of the nomad tab that stands in for the place where asset editors dock.
const FName DockedToolkitId(TEXT("DockedToolkit"));

// The place where the editor docks asset editors: a live tab of the placeholder's id.
class TabLocationTest : public ToolkitTest
{
protected:
	void SetUp() override
	{
		ToolkitTest::SetUp();
		// The placeholder spawner is registered and invoked before each test, so a docking toolkit
		// finds a live tab to sit beside. SetUp's ASSERT stops the test if the tab did not spawn.
		FGlobalTabmanager::Get()->RegisterNomadTabSpawner(
			DockedToolkitId, FOnSpawnTab::CreateLambda([](const FSpawnTabArgs&) {
				return SNew(SDockTab).TabRole(ETabRole::NomadTab);
			}));
		ASSERT_TRUE(FGlobalTabmanager::Get()->TryInvokeTab(FTabId(DockedToolkitId)).IsValid());
	}

	static bool IsDocked(const FTestEditorToolkit& Toolkit)
	{
		// A toolkit counts as docked when its owner tab is a sibling of the placeholder tab.
		TSharedPtr<SDockTab> MajorTab = const_cast<FTestEditorToolkit&>(Toolkit).GetTabManager()->GetOwnerTab();
		return MajorTab->HasSiblingTab(FTabId(DockedToolkitId), false);
	}
};

// Name becomes the test name suffix. A null Entry writes no config entry. ExpectedPlaceholder is
// the layout id the owner tab must report.
struct FRememberedLocationCase
{
	const char* Name;
	const TCHAR* Entry;
	FName ExpectedPlaceholder;
};

class RememberedLocationTest : public TabLocationTest, public ::testing::WithParamInterface<FRememberedLocationCase>
{
};
}

TEST_P(RememberedLocationTest, OpensAtThePlaceholderTheEntryNames)
{
	// A null entry leaves the config untouched, which covers the missing-entry case.
	if (GetParam().Entry)
	{
		GConfig->SetString(
			TEXT("ZEVEditorToolkitTabLocation"), TEXT("ZEVEditorToolkit"), GetParam().Entry, GEditorPerProjectIni);
	}
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	TSharedRef<SDockTab> MajorTab = Toolkit->GetTabManager()->GetOwnerTab().ToSharedRef();
	EXPECT_EQ(MajorTab->GetLayoutIdentifier(), FTabId(GetParam().ExpectedPlaceholder));
	EXPECT_EQ(IsDocked(*Toolkit), GetParam().ExpectedPlaceholder == DockedToolkitId);
	Toolkit->CloseWindow();
}

// Only "0" docks. "1", any other number, a non-number and a missing entry all open standalone.
INSTANTIATE_TEST_SUITE_P(Entries, RememberedLocationTest,
	::testing::Values(FRememberedLocationCase{"Missing", nullptr, TEXT("StandaloneToolkit")},
		FRememberedLocationCase{"Docked", TEXT("0"), TEXT("DockedToolkit")},
		FRememberedLocationCase{"Standalone", TEXT("1"), TEXT("StandaloneToolkit")},
		FRememberedLocationCase{"OtherNumber", TEXT("7"), TEXT("StandaloneToolkit")},
		FRememberedLocationCase{"NotANumber", TEXT("docked"), TEXT("StandaloneToolkit")}),
	[](const ::testing::TestParamInfo<FRememberedLocationCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(TabLocationTest, ClosingAnEditorOfNoObjectsWritesNothing)
{
	// The remembered location is set to docked beforehand. Closing must leave it at 0 and write no
	// per-object section.
	GConfig->SetInt(TEXT("ZEVEditorToolkitTabLocation"), TEXT("ZEVEditorToolkit"), 0, GEditorPerProjectIni);
	TSharedRef<FTestEditorToolkit> Toolkit = OpenToolkit();
	ASSERT_TRUE(IsDocked(*Toolkit));
	ASSERT_TRUE(Toolkit->GetTabManager()->GetOwnerTab()->RequestCloseTab());
	// An editor with no edited objects has no path to record a location under, so no section is
	// created.
	EXPECT_FALSE(GConfig->DoesSectionExist(TEXT("AssetEditorToolkitTabLocation"), GEditorPerProjectIni));
	EXPECT_EQ(GConfig->GetIntOrDefault(
				  TEXT("ZEVEditorToolkitTabLocation"), TEXT("ZEVEditorToolkit"), -1, GEditorPerProjectIni),
		0)
		<< "the remembered location is only ever set by hand";
}

TEST_F(TabLocationTest, ClosingRecordsTheLocationOfEachSavedObject)
{
	auto MakeMesh = [](const TCHAR* PackageName, bool bSave) {
		UPackage* Package = CreatePackage(PackageName);
		UStaticMesh* Mesh =
			NewObject<UStaticMesh>(Package, *FPackageName::GetShortName(PackageName), RF_Public | RF_Standalone);
		if (bSave)
		{
			const FString Filename =
				FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension());
			EXPECT_TRUE(UPackage::SavePackage(Package, Mesh, *Filename, FSavePackageArgs()));
		}
		return Mesh;
	};
	// One mesh is saved to disk and one stays only in memory.
	UStaticMesh* Saved = MakeMesh(TEXT("/Game/TabLocation/SM_Saved"), true);
	UStaticMesh* Unsaved = MakeMesh(TEXT("/Game/TabLocation/SM_Unsaved"), false);

	// Both locations are tried. Docked is recorded as 0, standalone as 1, and -1 is the default
	// that marks a missing entry.
	for (const bool bDocked : {true, false})
	{
		SCOPED_TRACE(bDocked ? "docked" : "standalone");
		GConfig->SetInt(
			TEXT("ZEVEditorToolkitTabLocation"), TEXT("ZEVEditorToolkit"), bDocked ? 0 : 1, GEditorPerProjectIni);
		TSharedRef<FTestEditorToolkit> Toolkit = MakeShared<FTestEditorToolkit>();
		// The edited objects are set before Open, so closing has them to record.
		Toolkit->GetEditingObjectsForTest() = {Saved, Unsaved};
		Toolkit->Open();
		ASSERT_EQ(IsDocked(*Toolkit), bDocked);
		ASSERT_TRUE(Toolkit->GetTabManager()->GetOwnerTab()->RequestCloseTab());

		EXPECT_EQ(GConfig->GetIntOrDefault(
					  TEXT("AssetEditorToolkitTabLocation"), *Saved->GetPathName(), -1, GEditorPerProjectIni),
			bDocked ? 0 : 1);
		// The unsaved mesh gets no entry in either location.
		EXPECT_EQ(GConfig->GetIntOrDefault(
					  TEXT("AssetEditorToolkitTabLocation"), *Unsaved->GetPathName(), -1, GEditorPerProjectIni),
			-1);
	}
}
