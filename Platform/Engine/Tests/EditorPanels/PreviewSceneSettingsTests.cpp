// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "AdvancedPreviewSceneModule.h"
#include "AssetViewerSettings.h"
#include "Framework/Application/HeadlessUI.h"
#include "Modules/ModuleManager.h"
#include "Widgets/SWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Returns the module by reference. LoadModuleChecked fails hard instead of returning nothing if
// the module cannot be loaded, so callers never check for null.
FAdvancedPreviewSceneModule& SceneModule()
{
	return FModuleManager::LoadModuleChecked<FAdvancedPreviewSceneModule>(TEXT("AdvancedPreviewScene"));
}

// Converts the headless text rendering of the widget tree to UTF-8, so the tests can search it
// with std::string::find and print it when an expectation fails.
std::string Dump(const TSharedRef<SWidget>& Widget)
{
	return TCHAR_TO_UTF8(*FHeadlessUI::Dump(Widget));
}
}

TEST(PreviewSceneSettingsTest, ThePanelShowsTheScenesProfileAndFloor)
{
	// The floor offset 2.0 given here is what the dump is expected to show as "Floor Offset: 2".
	const TSharedRef<FAdvancedPreviewScene> Scene =
		MakeShared<FAdvancedPreviewScene>(FPreviewScene::ConstructionValues(), 2.0f);
	const TSharedRef<SWidget> Panel = SceneModule().CreateAdvancedPreviewSceneSettingsWidget(Scene);

	EXPECT_EQ(Panel->GetType(), FName(TEXT("SAdvancedPreviewDetailsTab")));
	// The expected name is read from the viewer settings at the index the scene itself reports, so
	// the check holds for whichever profile is current.
	const FString ProfileName = UAssetViewerSettings::Get()->Profiles[Scene->GetCurrentProfileIndex()].ProfileName;
	const std::string Text = Dump(Panel);
	EXPECT_NE(Text.find(TCHAR_TO_UTF8(*(TEXT("Profile: ") + ProfileName))), std::string::npos) << Text;
	EXPECT_NE(Text.find("Floor Offset: 2"), std::string::npos) << Text;
}

TEST(PreviewSceneSettingsTest, ThePanelFollowsTheSceneItIsToldAbout)
{
	FAdvancedPreviewSceneModule::FOnPreviewSceneChanged SceneChanged;
	FAdvancedPreviewSceneModule::FDetailDelegates Delegates;
	// The module receives the delegate's address, and the panel follows scene changes through it,
	// so SceneChanged must outlive the panel.
	Delegates.OnPreviewSceneChangedDelegate = &SceneChanged;
	const TSharedRef<FAdvancedPreviewScene> First =
		MakeShared<FAdvancedPreviewScene>(FPreviewScene::ConstructionValues(), 1.0f);
	const TSharedRef<FAdvancedPreviewScene> Second =
		MakeShared<FAdvancedPreviewScene>(FPreviewScene::ConstructionValues(), 5.0f);
	{
		const TSharedRef<SWidget> Panel =
			SceneModule().CreateAdvancedPreviewSceneSettingsWidget(First, nullptr, {}, {}, {Delegates});
		EXPECT_NE(Dump(Panel).find("Floor Offset: 1"), std::string::npos) << Dump(Panel);
		// After this broadcast the panel shows Second, with a floor offset of 5.
		SceneChanged.Broadcast(Second);
		EXPECT_NE(Dump(Panel).find("Floor Offset: 5"), std::string::npos) << Dump(Panel);
	}
	// This broadcast comes after the panel's scope has ended, so the test also covers firing the
	// delegate once the panel is gone.
	SceneChanged.Broadcast(First);
}
